/*
 * Fetches the letter file, maps it under the letter rules, publishes the table and then passes the
 * row IDs to the save; a failed fetch or mapping ends the routine before either init or the save's
 * list is changed.
 */
#include "data/ReadLetter.h"

#include <vector>

#include "data/Data.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Debug.h"

void ReadLetter::Awake() { StartCoroutine(Load()); }

engine::Routine ReadLetter::Load() {
    const Running running;
    co_await Fetch("/Letter.json");
    if (!Fetched("/Letter.json")) co_return;
    std::optional<Letter_class> table =
        MapContent("/Letter.json", "Letter", &Letter_class::FromJson,
                   [](ContentRules& r, const Letter_class& t) { r.CheckLetters(t, nullptr); });
    if (!table) co_return;
    init = std::make_shared<const Letter_class>(std::move(*table));
    std::vector<int> ids;
    for (const Letter_struct& row : init->Letter) ids.push_back(row.ID);
    co_await engine::NextFrame();

    // The table is already published here, so a missing store only costs the save's list its
    // update.
    if (!Data::init) {
        engine::Debug::LogError("ReadLetter: there is no save store (Data) to add the letter list to");
        co_return;
    }
    Data::init->InitLetterData(ids);
}

void ReadLetter::Register() { engine::ComponentRegistry::Add<ReadLetter>("ReadLetter"); }

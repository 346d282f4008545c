/*
 * Fetches the pet file, maps it under the pet rules, publishes the table and then passes the row
 * IDs to the save, with a failed fetch or mapping ending the routine before init is assigned.
 */
#include "data/ReadPet.h"

#include <vector>

#include "data/Data.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/log/Debug.h"

void ReadPet::Awake() { StartCoroutine(Load()); }

engine::Routine ReadPet::Load() {
    const Running running;
    co_await Fetch("/Pet.json");
    if (!Fetched("/Pet.json")) co_return;
    std::optional<Pet_class> table = MapContent("/Pet.json", "Pet", &Pet_class::FromJson,
                                                [](ContentRules& r, const Pet_class& t) { r.CheckPets(t, nullptr); });
    if (!table) co_return;
    init = std::make_shared<const Pet_class>(std::move(*table));
    // Collected in row order, so the save receives the IDs in the order of the file.
    std::vector<int> ids;
    for (const Pet_struct& row : init->Pet) ids.push_back(row.ID);
    co_await engine::NextFrame();

    if (!Data::init) {
        engine::Debug::LogError("ReadPet: there is no save store (Data) to add the pet list to");
        co_return;
    }
    Data::init->InitPetData(ids);
}

void ReadPet::Register() { engine::ComponentRegistry::Add<ReadPet>("ReadPet"); }

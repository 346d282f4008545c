// CPU time to parse and map the shipped content tables, as the loaders do at
// start-up once the file requests have delivered the texts (the texts are read
// once, outside the timing), and of a whole content validation including reading.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "data/ContentValidator.h"
#include "data/Letter_class.h"
#include "data/Level_class.h"
#include "data/Monster_class.h"
#include "data/Pet_class.h"
#include "data/Player_class.h"
#include "data/Prop_class.h"
#include "data/ReadUpgradeInfo.h"
#include "data/Recharge_class.h"
#include "data/TableJson.h"
#include "data/UpgradeInfo_class.h"
#include "platform/io/TextFile.h"

namespace {

// The source tree's tables are timed, not a built copy of the assets.
const std::filesystem::path DataFolder = std::filesystem::path(UV_SOURCE_ASSETS) / "data";

// Throws instead of returning an empty text, so an unreadable table ends the run rather than being
// timed as a very quick parse.
std::string Read(const std::string& name) {
    engine::TextFile file = engine::TextFile::Read(DataFolder / name);
    if (!file.Ok()) throw std::runtime_error(file.error);
    return file.text;
}

// The texts of one full start-up load, read in the constructor so that a benchmark holding one has
// done its file access before its loop starts.
struct ContentTexts {
    std::string                                      level, monster, player, prop, pet, recharge, letter;
    std::vector<std::pair<std::string, std::string>> upgrades;  // shown name, text
    size_t                                           bytes = 0;

    ContentTexts()
        : level(Read("Level.json")), monster(Read("Monster.json")), player(Read("Player.json")),
          prop(Read("Prop.json")), pet(Read("Pet.json")), recharge(Read("Recharge.json")), letter(Read("Letter.json")) {
        for (int i = 0; i < ReadUpgradeInfo::DefaultMaxCount; ++i) {
            // Upgrade files are numbered without gaps from 1001: i = 0 reads 1001.json, i = 1
            // reads 1002.json. The "data/" prefix goes only into the name shown in faults, because
            // DataFolder already ends in that folder.
            const std::string name = std::to_string(1001 + i) + ".json";
            upgrades.emplace_back("data/" + name, Read(name));
        }
        bytes =
            level.size() + monster.size() + player.size() + prop.size() + pet.size() + recharge.size() + letter.size();
        for (const auto& [name, text] : upgrades) bytes += text.size();
    }
};

// Maps one text and keeps the result alive for the optimiser. A table that does not map marks the
// benchmark as failed with the fault's text, so its time is not reported as a valid result.
template <class Table>
void MapOrFail(benchmark::State& state, const std::string& text, const char* file, const char* rowsKey,
               TableJson::Mapper<Table> mapper) {
    TableFault           fault;
    std::optional<Table> table = TableJson::Map(text, file, rowsKey, mapper, fault);
    if (!table) state.SkipWithError(fault.Text().c_str());
    benchmark::DoNotOptimize(table);
}

// One iteration maps the complete set, the seven named tables and then the upgrade files, into
// fresh objects. Freeing them is part of the measured time too.
void BM_MapAllTables(benchmark::State& state) {
    const ContentTexts texts;
    for (auto _ : state) {
        MapOrFail(state, texts.level, "data/Level.json", "Level", &Level_class::FromJson);
        MapOrFail(state, texts.monster, "data/Monster.json", "Monster", &Monster_class::FromJson);
        MapOrFail(state, texts.player, "data/Player.json", "Player", &Player_class::FromJson);
        MapOrFail(state, texts.prop, "data/Prop.json", "Prop", &Prop_class::FromJson);
        MapOrFail(state, texts.pet, "data/Pet.json", "Pet", &Pet_class::FromJson);
        MapOrFail(state, texts.recharge, "data/Recharge.json", "Recharge", &Recharge_class::FromJson);
        MapOrFail(state, texts.letter, "data/Letter.json", "Letter", &Letter_class::FromJson);
        UpgradeInfo_class curves;
        for (const auto& [name, text] : texts.upgrades) {
            TableFault fault;
            // An upgrade file holds a single record instead of a list of rows, so it is mapped
            // directly here and gathered into curves under the ID found in the text, not the
            // number in the file name.
            auto       record = TableJson::Map(text, name, "", &UpgradeInfo_class::RecordFromJson, fault);
            if (!record)
                state.SkipWithError(fault.Text().c_str());
            else
                curves.UpgradeInfo.emplace(record->ID, std::move(*record));
        }
        benchmark::DoNotOptimize(curves);
    }
    // The byte total of one iteration times the iterations gives throughput, which stays
    // comparable when the tables grow.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * texts.bytes));
    // The 7 counts the MapOrFail calls above and has to change with them.
    state.counters["files"] = static_cast<double>(7 + texts.upgrades.size());
}
BENCHMARK(BM_MapAllTables)->Unit(benchmark::kMicrosecond);

// The level table alone: the largest file and the one that gates the loading bar.
void BM_MapLevelTable(benchmark::State& state) {
    const std::string text = Read("Level.json");
    for (auto _ : state) MapOrFail(state, text, "data/Level.json", "Level", &Level_class::FromJson);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MapLevelTable)->Unit(benchmark::kMicrosecond);

// The validator is constructed and run inside the loop, so each iteration reads the files again.
// It is given the assets root, not the data folder under it.
void BM_ValidateShippedContent(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<TableFault> faults = ContentValidator(UV_SOURCE_ASSETS).Run();
        // Only the first fault is reported, which is enough to mark the timing as invalid.
        if (!faults.empty()) state.SkipWithError(faults[0].Text().c_str());
        benchmark::DoNotOptimize(faults);
    }
}
BENCHMARK(BM_ValidateShippedContent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The table loaders in a running start-up scene: asynchronous loading through file
// requests, the published tables, the save's list initialisations, the loading-bar
// reports, and what a missing or broken file does (reported, logged, no hang, save
// untouched).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "ContentFixture.h"
#include "data/ContentValidator.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "data/TableLoadListener.h"
#include "data/TableLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/device/FixedClock.h"
#include "platform/log/Debug.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/time/Runtime.h"

namespace {

// Boots the table loaders over a folder of content, ticks frames until they have ended, and checks
// the static tables, the save store, the log and what this listener recorded. Published tables and
// recorded faults live outside any one test, so the fixture clears them before and after each
// test, and tests that loop over cases clear them between cases. Content has to be on disk before
// Boot, because the loaders read it through file requests while frames run. One test runs the
// validator on the same folder to hold both to the same fault text.
struct RecordingListener : TableLoadListener {
    // A sum of the increments. The level and weapon loaders add 50 each, so it ends at 100 when
    // both succeed and at 50 when one of them fails.
    float                   bar         = 0;
    bool                    levelLoaded = false, propLoaded = false;
    bool                    levelReadyWhenReported = false;  // table published and save list made first
    std::vector<TableFault> failures;
    // Must be set before the loaders run, since LevelTableLoaded reads through it.
    engine::KeyValueStore*  store = nullptr;

    void AddLoadingBar(float value) override { bar += value; }
    void LevelTableLoaded() override {
        levelLoaded            = true;
        // Looked up at the moment of the call, because a check after the load could not tell
        // whether the table and the save list came before the report or after it.
        levelReadyWhenReported = ReadLevel::init && store->HasKey("LevelList");
    }
    void PropTableLoaded() override { propLoaded = true; }
    void TableLoadFailed(const TableFault& fault) override { failures.push_back(fault); }
};

// Without this a table published by an earlier test or case would make a failed load look like a
// success.
void ForgetTables() {
    TableLoader::ForgetPublishedTables();
    TableLoadReport::Clear();
}

class TableLoaderTest : public ::testing::Test {
protected:
    ContentFixture                   content;
    engine::MemoryKeyValueStore      store;
    engine::FixedClock               clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    RecordingListener                listener;
    std::unique_ptr<engine::Runtime> runtime;
    int                              frames = 0;

    // Clears first and connects after, so the listener starts with nothing left from an earlier
    // test.
    void SetUp() override {
        ForgetTables();
        listener.store = &store;
        TableLoadReport::Connect(&listener);
    }
    // The runtime goes first, while the listener, store and clock that its loaders work with still
    // exist.
    void TearDown() override {
        runtime.reset();
        TableLoadReport::Disconnect(&listener);
        ForgetTables();
    }

    // Builds the start-up scene's loaders over `assets` as a scene would: every
    // component configured before it wakes.
    void Boot(const std::filesystem::path& assets, int upgradeFiles) {
        // Assigning the new runtime directly would build it before the old one is destroyed, and
        // for a moment there would be two.
        runtime.reset();  // one runtime at a time
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{assets});
        // The runtime is given the addresses of fixture members, so these have to outlive it. Both
        // services are in place before a loader wakes.
        runtime->Provide<engine::KeyValueStore>(&store);
        runtime->Provide<engine::Clock>(&clock);
        engine::GameObject* holder = engine::GameObject::Create("Loaders");
        // An inactive holder keeps the added components asleep until SetActive(true) below wakes
        // them together.
        holder->SetActive(false);
        holder->AddComponent<Data>();
        holder->AddComponent<ReadLevel>();
        holder->AddComponent<ReadMonster>();
        holder->AddComponent<ReadPlayer>();
        holder->AddComponent<ReadProp>();
        holder->AddComponent<ReadPet>();
        holder->AddComponent<ReadRecharge>();
        holder->AddComponent<ReadLetter>();
        // Has to be set while the loader still sleeps; otherwise it would start with its default
        // of 21 files and report those the fixture lacks.
        holder->AddComponent<ReadUpgradeInfo>()->MaxCount = upgradeFiles;
        holder->SetActive(true);
    }
    // Writes content.files as it stands, so edits come before this call. A test that needs raw
    // text on disk or another number of upgrade files calls Write and Boot itself, since the Write
    // here would replace the raw text.
    void BootFixture() {
        content.Write();
        Boot(content.Root(), 2);
    }
    // Runs frames until every loader has ended; a loader that hangs fails the test.
    void RunLoaders() {
        for (frames = 0; TableLoader::RunningCount() > 0; ++frames) {
            // The limit of 120 frames is two seconds of game time. A failure here leaves only this
            // method; the calling test carries on with its own checks.
            ASSERT_LT(frames, 120) << "a loader did not finish";
            runtime->Tick(1.0 / 60);
        }
    }
};

TEST_F(TableLoaderTest, LoadsEveryTableAndPreparesTheSave) {
    engine::Debug::Capture log;
    BootFixture();
    // One frame is ticked on its own to show that loading is asynchronous: nothing may be
    // published or reported yet.
    runtime->Tick(1.0 / 60);
    EXPECT_FALSE(ReadLevel::init) << "a loader cannot finish in the frame it was created";
    EXPECT_FALSE(ReadProp::init);
    EXPECT_FALSE(listener.levelLoaded);
    RunLoaders();

    // Stops the test here if a table is missing, because the lines below read through these
    // pointers.
    ASSERT_TRUE(ReadLevel::init && ReadMonster::init && ReadPlayer::init && ReadProp::init && ReadPet::init &&
                ReadRecharge::init && ReadLetter::init && ReadUpgradeInfo::instance);
    EXPECT_EQ(ReadLevel::init->Level.size(), 2u);
    EXPECT_EQ(ReadMonster::init->GetMonsterHP(201), 150);
    EXPECT_EQ(ReadPlayer::init->Player[0].Hp, 100);
    // The answer is a row index, not an ID: weapon 1002 is row 1.
    EXPECT_EQ(ReadProp::init->Get(1002), 1);
    EXPECT_EQ(ReadPet::init->Pet.size(), 1u);
    EXPECT_EQ(ReadRecharge::init->Recharge[0].Icon, "Coin_Pack_1");
    EXPECT_EQ(ReadLetter::init->Letter[0].Title, "Day One");
    EXPECT_EQ(ReadUpgradeInfo::instance->UpgradeInfo.size(), 2u);
    EXPECT_EQ(ReadUpgradeInfo::instance->GetAttack(1002, 2), 22);
    // The number of levels whose MonsterNum differs from the monsters in their waves.
    EXPECT_EQ(ReadLevel::CheckData(), 0);

    EXPECT_EQ(listener.bar, 100.0f);
    EXPECT_TRUE(listener.levelLoaded);
    EXPECT_TRUE(listener.propLoaded);
    EXPECT_TRUE(listener.levelReadyWhenReported);
    EXPECT_TRUE(listener.failures.empty());
    // A new save gets one entry per table row, with only the first level open and, in the next
    // list, only the first weapon owned.
    EXPECT_EQ(store.GetString("LevelList"), "1:true:0,2:false:0");
    EXPECT_EQ(store.GetString("GarageList"), "1001:true,1002:false");
    // The owned weapon's entry carries four more values, all 0, while the locked one stops after
    // its flag.
    EXPECT_EQ(store.GetString("UpgradeList"), "1001:false:0:0:0:0,1002:false");
    EXPECT_EQ(store.GetString("PetList"), "1001:0");
    EXPECT_EQ(store.GetString("LetterList"), "1001:0");
    for (const char* line : {"开始加载关卡表", "完成加载关卡表", "开始加载武器表", "完成加载武器表"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, line)) << line;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(TableLoaderTest, ABrokenFileIsReportedAndLeavesTheSaveAlone) {
    const struct {
        const char*                          name;
        std::function<void(ContentFixture&)> breakIt;
        // Only the start is compared, because the text for a missing file goes on with a path and
        // the system's message.
        std::string                          faultStart;
        const char*                          untouchedKey;  // the save list its loader would have made
        // A failed level or weapon table holds back its 50. The pet table adds nothing to the bar,
        // so its failure still leaves 100.
        float                                bar;
        // A function rather than a value, so the static pointer is read after the load and not
        // while this table is built.
        bool (*published)();
    } cases[] = {
        {"missing level table", [](ContentFixture& c) { c.files.erase("Level.json"); }, "data/Level.json: cannot read ",
         "LevelList", 50, [] { return ReadLevel::init != nullptr; }},
        {"mistyped weapon row", [](ContentFixture& c) { c.files["Prop.json"]["Prop"][1]["Unlock"] = "one"; },
         "data/Prop.json: row 1 (ID 1002), field Unlock: expected an integer, found a string", "GarageList", 50,
         [] { return ReadProp::init != nullptr; }},
        {"pet table without its rows",
         [](ContentFixture& c) {
             // The inner braces form a key and a value, so the file becomes an object with the
             // misspelt key "Pets" and no "Pet" list.
             c.files["Pet.json"] = {{"Pets", 1}};
         },
         "data/Pet.json: field Pet: missing field", "PetList", 100, [] { return ReadPet::init != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture object is shared by all cases here, so each starts again from the sound
        // tables.
        content.files = ContentFixture::Minimal();
        c.breakIt(content);
        // Assigned in place, which keeps the address that SetUp connected. The assignment also
        // clears the store pointer, so the next line has to set it again.
        listener       = RecordingListener{};
        listener.store = &store;
        // Save lists left by the case before would otherwise hide whether this failed loader
        // touched its key.
        store.DeleteAll();
        ForgetTables();
        engine::Debug::Capture log;
        BootFixture();
        RunLoaders();

        ASSERT_EQ(listener.failures.size(), 1u);
        const std::string text = listener.failures[0].Text();
        EXPECT_EQ(text.rfind(c.faultStart, 0), 0u) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, text));
        // The report keeps its own list besides passing each fault to the listener, and both must
        // hold the same one.
        ASSERT_EQ(TableLoadReport::Faults().size(), 1u);
        EXPECT_EQ(TableLoadReport::Faults()[0].Text(), text);
        EXPECT_FALSE(store.HasKey(c.untouchedKey));
        EXPECT_FALSE(c.published());
        EXPECT_EQ(listener.bar, c.bar);
        EXPECT_TRUE(ReadMonster::init) << "the other tables still load";
    }
}

// The loaders and the content validator apply one rule set: a table one refuses
// the other refuses too, with the same fault, and the boot reports it (the load-error
// page) instead of waiting on the loading bar or playing with the table missing.
TEST_F(TableLoaderTest, TheGameRefusesWhatTheValidatorRefuses) {
    const struct {
        const char*                          name;
        std::function<void(ContentFixture&)> breakIt;
        // A double ends near 1.8e308, so a JSON value in memory cannot hold 1e400. The case stores
        // 12345.5 as a marker and the number is swapped in the written text.
        const char*                          file;  // written with 12345.5 replaced by 1e400
        std::string                          fault;
        bool (*published)();
    } cases[] = {
        {"negative monster range", [](ContentFixture& c) { c.files["Monster.json"]["Monster"][1]["Range"] = -1e20; },
         "", "data/Monster.json: row 1 (ID 201), field Range: is -1e+20, but must be above 0",
         [] { return ReadMonster::init != nullptr; }},
        {"level time past a double", [](ContentFixture& c) { c.files["Level.json"]["Level"][1]["Time"] = 12345.5; },
         "Level.json", "data/Level.json: row 1, field Time: the number 1e400 at line ",
         [] { return ReadLevel::init != nullptr; }},
        {"weapon speed past a double",
         [](ContentFixture& c) { c.files["Prop.json"]["Prop"][0]["MotionSpeed"] = 12345.5; }, "Prop.json",
         "data/Prop.json: row 0, field MotionSpeed: the number 1e400 at line ",
         [] { return ReadProp::init != nullptr; }},
        {"player health past a double", [](ContentFixture& c) { c.files["Player.json"]["Player"][0]["Hp"] = 12345.5; },
         "Player.json", "data/Player.json: row 0, field Hp: the number 1e400 at line ",
         [] { return ReadPlayer::init != nullptr; }},
        {"upgrade curve going down", [](ContentFixture& c) { c.files["1002.json"]["Levels"][1]["Attack"] = 1; }, "",
         "data/1002.json: field Levels[1].Attack: is 1, lower than the level before",
         [] { return ReadUpgradeInfo::instance && ReadUpgradeInfo::instance->UpgradeInfo.contains(1002); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content.files = ContentFixture::Minimal();
        c.breakIt(content);
        content.Write();
        if (*c.file) {
            // Indented output spreads the table over many lines. The expected texts stop before
            // the line number, so they do not depend on that layout.
            std::string text = content.files[c.file].dump(1);
            // The 7 is the length of the marker. If the marker were absent, replace would throw,
            // so a case cannot quietly run with an unbroken file.
            text.replace(text.find("12345.5"), 7, "1e400");
            content.WriteText(c.file, text);
        }
        listener       = RecordingListener{};
        listener.store = &store;
        store.DeleteAll();
        ForgetTables();
        // Not BootFixture, which would write the tables again and lose the 1e400.
        Boot(content.Root(), 2);
        RunLoaders();

        ASSERT_FALSE(listener.failures.empty()) << "the boot must stop on the load-error page";
        EXPECT_EQ(listener.failures[0].Text().rfind(c.fault, 0), 0u) << listener.failures[0].Text();
        EXPECT_TRUE(TableLoadReport::HasFaults());
        // The upgrade case asks for weapon 1002's record rather than for the loader's instance,
        // because the sound curve of 1001 may still be loaded.
        EXPECT_FALSE(c.published());

        const std::vector<TableFault> refused = ContentValidator(content.Root(), 2).Run();
        ASSERT_FALSE(refused.empty());
        // The full texts are compared here, including the part that the case's prefix leaves open.
        EXPECT_EQ(refused[0].Text(), listener.failures[0].Text());
    }
}

TEST_F(TableLoaderTest, UpgradeLoaderSkipsUnreadableFilesAndStopsAtADuplicate) {
    content.files.erase("1002.json");
    // The file name is new but the ID inside is 1001, and the ID is what makes it a duplicate.
    content.files["1003.json"]       = ContentFixture::Minimal()["1001.json"];  // a second curve for 1001
    content.files["1004.json"]       = ContentFixture::Minimal()["1002.json"];
    // With an ID of its own this file is sound, so its absence below can only come from the stop
    // at 1003.json.
    content.files["1004.json"]["ID"] = 1004;
    content.Write();
    Boot(content.Root(), 4);
    RunLoaders();

    ASSERT_TRUE(ReadUpgradeInfo::instance);
    EXPECT_EQ(ReadUpgradeInfo::instance->UpgradeInfo.size(), 1u);
    EXPECT_TRUE(ReadUpgradeInfo::instance->UpgradeInfo.contains(1001));
    EXPECT_FALSE(ReadUpgradeInfo::instance->UpgradeInfo.contains(1004)) << "files after the duplicate are not loaded";
    // One fault for the skipped file and one for the stop, in file order; 1004.json is never
    // reached and gives none.
    ASSERT_EQ(listener.failures.size(), 2u);
    EXPECT_EQ(listener.failures[0].Text().rfind("data/1002.json: cannot read ", 0), 0u) << listener.failures[0].Text();
    EXPECT_EQ(listener.failures[1].Text(),
              "data/1003.json: field ID: weapon 1001 already has an upgrade curve; the remaining upgrade files are "
              "not loaded");
}

TEST_F(TableLoaderTest, UpgradeFileCountIsASceneSetting) {
    runtime = std::make_unique<engine::Runtime>();
    ReadUpgradeInfo loader;
    EXPECT_EQ(loader.MaxCount, 21);
    // The "type" key is accepted beside the setting, whereas a name such as "Count" below is
    // refused. The second argument is the place that error texts begin with.
    loader.Configure({{"type", "ReadUpgradeInfo"}, {"MaxCount", 3}}, "Boot.scene.json: Loaders");
    EXPECT_EQ(loader.MaxCount, 3);
    // One value below the range, one that is not whole, and one key the loader does not know.
    const struct {
        nlohmann::json fields;
        std::string    error;
    } bad[] = {
        {{{"MaxCount", -1}}, "Boot.scene.json: Loaders.MaxCount: expected a whole number from 0 to 9000, found -1"},
        {{{"MaxCount", 2.5}}, "Boot.scene.json: Loaders.MaxCount: expected a whole number, found 2.5"},
        {{{"Count", 3}}, "Boot.scene.json: Loaders: unknown field \"Count\""},
    };
    for (const auto& c : bad) {
        try {
            loader.Configure(c.fields, "Boot.scene.json: Loaders");
            // Reached only if nothing was thrown. It records a failure without ending the loop, so
            // the other cases still run.
            ADD_FAILURE() << "accepted " << c.fields.dump();
        } catch (const engine::TemplateError& error) {
            EXPECT_EQ(error.what(), c.error);
        }
    }
}

TEST_F(TableLoaderTest, ShippedContentLoads) {
    Boot(UV_SOURCE_ASSETS, ReadUpgradeInfo::DefaultMaxCount);
    RunLoaders();
    // The text after the check is evaluated only when the check fails, and then the list has a
    // first entry.
    EXPECT_TRUE(listener.failures.empty()) << listener.failures[0].Text();
    ASSERT_TRUE(ReadLevel::init && ReadProp::init && ReadUpgradeInfo::instance && ReadPet::init && ReadLetter::init);
    // Levels, pets and letters have a minimum and may grow. Weapons and upgrade curves are pinned
    // at 21, one curve for each weapon.
    EXPECT_GE(ReadLevel::init->Level.size(), 40u);
    EXPECT_EQ(ReadProp::init->Prop.size(), 21u);
    EXPECT_EQ(ReadUpgradeInfo::instance->UpgradeInfo.size(), 21u);
    EXPECT_GE(ReadPet::init->Pet.size(), 4u);
    EXPECT_GE(ReadLetter::init->Letter.size(), 8u);
    EXPECT_EQ(ReadLevel::CheckData(), 0);
    EXPECT_EQ(listener.bar, 100.0f);

    // The design the content promises: a gentle start, all five kinds together by
    // the end, one gravity weapon, and weapons a few levels' coins apart.
    const Level_class&   levels   = *ReadLevel::init;
    const Monster_class& monsters = *ReadMonster::init;
    ASSERT_EQ(levels.Level[0].Monster.size(), 1u);
    ASSERT_EQ(levels.Level[0].Monster[0].ID.size(), 1u);
    EXPECT_EQ(monsters.GetMonsterType(levels.Level[0].Monster[0].ID[0]), 1);
    bool allKindsInOneWave = false;
    for (const Monster_& wave : levels.Level.back().Monster) {
        std::set<int> kinds;
        for (int id : wave.ID) kinds.insert(monsters.GetMonsterType(id));
        // The set must equal all five kinds, so a wave that also names an unknown monster, whose
        // kind is 0, does not count.
        allKindsInOneWave |= kinds == std::set<int>{1, 2, 3, 4, 5};
    }
    EXPECT_TRUE(allKindsInOneWave);
    int gravity = 0;
    for (const Prop_struct& weapon : ReadProp::init->Prop) {
        if (weapon.Name.find("Gravity") != std::string::npos) {
            ++gravity;
            EXPECT_GT(weapon.CdTime, 0.0f);
        }
        // A weapon with Unlock 0 is owned from the start and needs no coins.
        if (weapon.Unlock < 1) continue;
        int coins = 0;  // first clears of the three levels up to the one that unlocks it
        // Unlock 5 adds up the rewards of levels 3, 4 and 5. Unlock 1 would begin at -1 and is
        // held at level 1. Level n is row n - 1.
        for (int n = std::max(1, weapon.Unlock - 2); n <= weapon.Unlock; ++n)
            coins += levels.Level[n - 1].Reward[0].Num;
        EXPECT_LE(weapon.Price[0].Price, coins) << weapon.Name;
    }
    EXPECT_EQ(gravity, 1);
}

}  // namespace

/*
 * Builds a scratch folder and an in-memory set of content documents that a test can alter before
 * anything reaches the disk. The constructor creates the empty folder and fills `files` from
 * Minimal; Write then replaces the contents of data/ with what the map holds at that moment.
 * WriteText puts raw text there, for content that is not valid JSON, and has to come after Write,
 * which would delete it. The destructor removes the whole folder, so loaders must be done with it
 * before the fixture goes out of scope.
 */
#pragma once
// A small, valid set of content files written into a scratch assets folder, for
// tests that break one thing and look at what the loaders or the validator say.
//
//   ContentFixture content;                       // 2 levels, 2 monsters, 2 weapons, ...
//   content.files["Level.json"]["Level"][1]["MonsterNum"] = 3;
//   content.Write();                               // <content.Root()>/data/*.json
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

class ContentFixture {
public:
    ContentFixture() {
        // Shared by all fixtures of the process and atomic, so each gets its own number even
        // across threads. With the process id, two fixtures in process 4711 get uv_tables_4711_0
        // and uv_tables_4711_1, and test programs running side by side do not meet.
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("uv_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // Process ids are reused, so a folder left by an earlier run that was cut short may carry
        // the same name; its files must not mix with the new ones.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        files = Minimal();
    }
    ~ContentFixture() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    // The fixture owns its folder. A copy would share the path, and whichever was destroyed first
    // would delete the files under the other.
    ContentFixture(const ContentFixture&)            = delete;
    ContentFixture& operator=(const ContentFixture&) = delete;

    const std::filesystem::path& Root() const { return root; }

    // Writes every file of `files`; a file removed from the map is deleted.
    void Write() const {
        // Clears the folder before writing, so repeated calls leave exactly the current set. Files
        // placed by WriteText that are not in the map go as well.
        for (const auto& entry : std::filesystem::directory_iterator(root / "data"))
            std::filesystem::remove(entry.path());
        // Indented by one space per level, which puts values on lines of their own and keeps a
        // written file readable.
        for (const auto& [name, document] : files) WriteText(name, document.dump(1));
    }
    // Replaces a file of the same name. Binary mode writes the bytes as given, so a test controls
    // line ends and broken syntax exactly. `files` is not changed by this.
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(root / "data" / name, std::ios::binary) << text;
    }

    // File name ("Level.json", "1001.json") -> document.
    std::map<std::string, nlohmann::json> files;

    // Two levels in Jan, two monster kinds, two weapons with their upgrade files
    // (1001.json, 1002.json), one pet, one coin pack, one letter.
    static std::map<std::string, nlohmann::json> Minimal() {
        using nlohmann::json;
        // Only the ID, the day, the waves and the monster count vary. The count is passed in, not
        // worked out from the waves, so an edit to one must be matched in the other unless the
        // mismatch is what is being tested.
        auto level = [](int id, const char* day, json waves, int count) {
            return json{{"ID", id},
                        {"Name", day},
                        {"Month", "Jan"},
                        {"Time", 60},
                        {"Monster", waves},
                        {"MonsterNum", count},
                        {"Reward", json::array({{{"Type", 1}, {"ID", 1}, {"Num", 100}}})},
                        {"BgIcon", "bg"},
                        {"OfflineRevenue", 1},
                        {"IncomeTime", 30},
                        {"PermanentAD", 150},
                        {"RechargeGold", {1200}},
                        {"IncomeDecay", 30}};
        };
        // `ids` becomes an array even for a single monster: {101} is read as a list with one
        // element, not as the number 101.
        auto wave    = [](int group, json ids) { return json{{"Group", group}, {"WaitTime", 2}, {"ID", ids}}; };
        auto monster = [](int id, int type, int hp) {
            return json{{"ID", id},           {"Name", "Walker"},    {"Type", type},
                        {"MovingSpeed", 0.8}, {"AnimationSpeed", 1}, {"Size", 1},
                        {"Standpoint", 0},    {"WaitTime", 2.5},     {"Hp", hp},
                        {"AtkSpeed", 1},      {"AtkDistance", 2},    {"AtkCd", 2},
                        {"Atk", 10},          {"Head", 2},           {"Body", 1},
                        {"Shield", 0},        {"Range", 1.6},        {"Monster", "walker"}};
        };
        // NumLimit and Price are lists with one entry each. They use json::array because nested
        // braces made of string-first pairs could otherwise be taken for an object.
        auto weapon = [](int id, const char* name, int unlock) {
            return json{{"ID", id},
                        {"Name", name},
                        {"LvUp", 2},
                        {"LocusType", 0},
                        {"MotionSpeed", 2.6},
                        {"Landing", 1},
                        {"AtkType", 0},
                        {"AtkRange", 0},
                        {"AtkFrequency", 1},
                        {"EffectType", 0},
                        {"EffectNum", 0},
                        {"EffectParameter", 0},
                        {"CdTime", 0},
                        {"NumLimit", json::array({{{"OpenLv", 0}, {"BasisNum", -1}, {"Parameter", 0}}})},
                        {"Unlock", unlock},
                        {"Price", json::array({{{"Price", 0}, {"UpLv", 1}, {"Parameter", 0}}})},
                        {"Icon", "Injector_1"},
                        {"HandheldIcon", "Injector_1_Hand"}};
        };
        // Two steps per weapon: attack 20 with an upgrade price of 60, then attack 22 with a price
        // of 0 on the last one.
        auto upgrade = [](int id) {
            return json{{"ID", id},
                        {"Levels", json::array({{{"Level", 1}, {"Attack", 20}, {"UpgradeMoney", 60}},
                                                {{"Level", 2}, {"Attack", 22}, {"UpgradeMoney", 0}}})}};
        };
        // Built anew on each call, so one test's edits never reach another. This local is separate
        // from the member of the same name, which a static function cannot reach.
        std::map<std::string, json> files;
        // Level 1 has one wave with one monster, count 1; level 2 has two waves with one each,
        // count 2. Together they use both 101 and 201, the IDs given to the two monsters below, so
        // removing either monster leaves a level pointing at nothing.
        files["Level.json"] = {
            {"Level", json::array({level(1, "1", json::array({wave(1, {101})}), 1),
                                   level(2, "8", json::array({wave(1, {101}), wave(2, {201})}), 2)})}};
        files["Monster.json"] = {{"Monster", json::array({monster(101, 1, 60), monster(201, 2, 150)})}};
        files["Player.json"]  = {{"Player", json::array({{{"ID", 1},
                                                          {"Name", "Survivor"},
                                                          {"RetreatSpeed", 3},
                                                          {"AnimationSpeed", 1},
                                                          {"RetreatCd", 0.5},
                                                          {"Hp", 100},
                                                          {"Monster", "player"}}})}};
        // The weapon IDs tie three places together: the entry here, the name of the upgrade file
        // and the ID inside that file. Renumbering a weapon means changing all three.
        files["Prop.json"]    = {{"Prop", json::array({weapon(1001, "Syringe", 0), weapon(1002, "Bottle Rocket", 1)})}};
        files["1001.json"]    = upgrade(1001);
        files["1002.json"]    = upgrade(1002);
        // The pet may share the number 1001 with a weapon and the letter, since each table has its
        // own IDs. The three attack rates, 0.4, 0.3 and 0.3, add up to 1.
        files["Pet.json"]     = {{"Pet", json::array({{{"ID", 1001},
                                                       {"Name", "Batty"},
                                                       {"Des", "A bat."},
                                                       {"AttackRateA", 0.4},
                                                       {"AttackRateB", 0.3},
                                                       {"AttackRateC", 0.3},
                                                       {"AttackDeviation", 0.3},
                                                       {"AttackCDTime", 6},
                                                       {"HeadShotTime", 0.6},
                                                       {"HitTime", 0.3},
                                                       {"ActiveType", 1},
                                                       {"PassiveType", 1},
                                                       {"PosIndex", 0},
                                                       {"PosOffsetX", 0},
                                                       {"PosOffsetY", 0},
                                                       {"PrefabName", "Bat"},
                                                       {"Unlock", 1}}})}};
        // The 1200 coins equal the RechargeGold value in both levels; change them together to keep
        // the set consistent.
        files["Recharge.json"] = {{"Recharge", json::array({{{"ID", 1},
                                                             {"Name", "Pocket of Coins"},
                                                             {"Type", 1},
                                                             {"Price", 0.99},
                                                             {"Gold", 1200},
                                                             {"Icon", "Coin_Pack_1"}}})}};
        files["Letter.json"]   = {{"Letter", json::array({{{"ID", 1001},
                                                           {"Title", "Day One"},
                                                           {"Content", "Hold on."},
                                                           {"RewardCurrency", 100},
                                                           {"LevelID", 1}}})}};
        return files;
    }

private:
    // Set once in the constructor and not changed afterwards, so the destructor removes the same
    // folder that was created.
    std::filesystem::path root;
};

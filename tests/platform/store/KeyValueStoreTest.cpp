// The contract every settings store backend keeps, run against each of them.
#include "platform/store/KeyValueStore.h"

#include "ScratchFolder.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <variant>

namespace engine {
namespace {

// One store implementation under test. The name becomes the suffix of each generated test, so it
// must be unique and hold only letters, digits or underscores.
struct Backend {
    const char*                                                                 name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)> open;
};

class KeyValueStoreTest : public testing::TestWithParam<Backend> {
protected:
    // The folder must stay declared before the store: it has to exist when the store is opened in
    // it, and the reverse order of destruction closes the store before the folder is deleted.
    test::ScratchFolder            folder;
    std::unique_ptr<KeyValueStore> store = GetParam().open(folder.Path());
};

struct RoundTrip {
    std::string                    key;
    // The alternative held here decides whether the test goes through SetInt and GetInt or
    // SetString and GetString.
    std::variant<int, std::string> value;
};

TEST_P(KeyValueStoreTest, ValuesReadBackAsWritten) {
    const RoundTrip cases[] = {
        {"Money", 1000},
        {"Zero", 0},
        {"Negative", -1},
        {"Largest", INT_MAX},
        {"Smallest", INT_MIN},
        {"LevelList", std::string("1:true:0,2:false:0")},
        {"Empty", std::string()},
        {"Chinese", std::string("完成加载关卡表")},
        {"Quotes", std::string("it's \"quoted\"; DROP TABLE prefs; --")},
        {"Lines", std::string("first\nsecond\ttab")},
        {"Embedded zero", std::string("a\0b", 3)},
        {"", 7},
        {"键", std::string("值")},
        {"it's", 12},
    };
    // All values are written before the first is read, so a key that overwrote another, for
    // example by being cut off at a quote, would show up in the second loop.
    for (const RoundTrip& c : cases) {
        if (const int* number = std::get_if<int>(&c.value))
            store->SetInt(c.key, *number);
        else
            store->SetString(c.key, std::get<std::string>(c.value));
    }
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE("key \"" + c.key + "\"");
        EXPECT_TRUE(store->HasKey(c.key));
        // Neither 12345 nor "fallback" occurs among the cases, so a lost value can't pass as a
        // stored one. This matters most for the empty string and 0, which must read back as real
        // values.
        if (const int* number = std::get_if<int>(&c.value))
            EXPECT_EQ(store->GetInt(c.key, 12345), *number);
        else
            EXPECT_EQ(store->GetString(c.key, "fallback"), std::get<std::string>(c.value));
    }
}

TEST_P(KeyValueStoreTest, MissingKeysAndTheOtherTypeGiveTheFallback) {
    store->SetInt("Money", 5);
    store->SetString("Name", "zombie");
    store->SetString("Digits", "42");

    EXPECT_FALSE(store->HasKey("Nothing"));
    EXPECT_EQ(store->GetInt("Nothing"), 0);
    EXPECT_EQ(store->GetInt("Nothing", -1), -1);
    EXPECT_EQ(store->GetString("Nothing"), "");
    EXPECT_EQ(store->GetString("Nothing", "none"), "none");

    // A key read as the other type behaves as if it were missing, yet HasKey still reports it,
    // since HasKey doesn't look at the type.
    EXPECT_EQ(store->GetString("Money", "none"), "none");
    EXPECT_EQ(store->GetInt("Name", 9), 9);
    EXPECT_EQ(store->GetInt("Digits", 9), 9) << "a text is never converted to a number";
    EXPECT_TRUE(store->HasKey("Money"));
}

TEST_P(KeyValueStoreTest, WritingTheOtherTypeReplacesTheValue) {
    store->SetInt("DateTime", 3);
    store->SetString("DateTime", "2024-02-29 12:00:00");
    // A key holds one value of one type: after the text is written, the old 3 must be gone, not
    // kept beside it. The second half checks the same from text back to number.
    EXPECT_EQ(store->GetInt("DateTime", -1), -1);
    EXPECT_EQ(store->GetString("DateTime"), "2024-02-29 12:00:00");

    store->SetInt("DateTime", 4);
    EXPECT_EQ(store->GetInt("DateTime", -1), 4);
    EXPECT_EQ(store->GetString("DateTime", "gone"), "gone");
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesOneKeyAndDeleteAllEveryKey) {
    store->SetInt("Money", 5);
    store->SetInt("Sound", 1);
    store->SetString("PetList", "3001:0");

    store->DeleteKey("Money");
    // Deleting a key that was never written does nothing, and the other keys stay.
    store->DeleteKey("NeverWritten");
    EXPECT_FALSE(store->HasKey("Money"));
    EXPECT_EQ(store->GetInt("Money", 1000), 1000);
    EXPECT_EQ(store->GetInt("Sound"), 1);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Sound"));
    EXPECT_FALSE(store->HasKey("PetList"));

    store->SetInt("Sound", 0);  // still usable afterwards
    EXPECT_EQ(store->GetInt("Sound", 1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, KeyValueStoreTest,
    testing::Values(Backend{"Memory",
                            [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                                // The memory store has no use for the folder; the parameter is
                                // there so both openers share one signature.
                                return std::make_unique<MemoryKeyValueStore>();
                            }},
                    Backend{"Sqlite",
                            [](const std::filesystem::path& folder) -> std::unique_ptr<KeyValueStore> {
                                return std::make_unique<SqliteKeyValueStore>(folder);
                            }}),
    [](const testing::TestParamInfo<Backend>& backend) { return std::string(backend.param.name); });

}  // namespace
}  // namespace engine

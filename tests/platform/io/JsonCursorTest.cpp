/*
 * Checks the JSON reader from both ends: that values come back in the requested C++ type, and that
 * every fault checked here surfaces as a JsonError naming the file and the place. ParseJson turns
 * text into a document. A JsonCursor then walks it by index and field name, building up the path
 * that its messages quote. The document is a separate object that each test keeps alive while its
 * cursors are in use. Failing reads sit in tables, so a new fault usually needs just one more row.
 */
#include "platform/io/JsonCursor.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// Both cursor tests read this array, and their indexes count from 0, so At(3) is the level whose
// ID is 4. That level holds the awkward values: a Big above the 32-bit limit of 2147483647, a null
// Boss, a monster ID written as a string and a decimal among the Waves. Changing any of them
// changes expected messages below.
const char* kLevels = R"([
  {"ID": 1, "Monster": []},
  {"ID": 2, "Monster": []},
  {"ID": 3, "Monster": []},
  {"ID": 4, "Speed": 2.5, "Big": 3000000000, "Boss": null,
   "Monster": [{"ID": 2001, "Count": 3}, {"ID": "2002", "Count": 1}],
   "Waves": [1, 2.5, 3], "Name": "第四关"}
])";

// One faulty read and the whole message it must produce. The read gets the root cursor, so the
// path in the message comes entirely from the steps the lambda takes.
struct ErrorCase {
    const char*                            name;
    std::function<void(const JsonCursor&)> read;
    const char*                            expected;
};

TEST(JsonCursorTest, ErrorsNameTheFileAndThePathToTheValue) {
    const nlohmann::json doc = ParseJson(kLevels, "Level.json");
    const JsonCursor     root(doc, "Level.json");

    const ErrorCase cases[] = {
        {"wrong type", [](const JsonCursor& r) { r.At(3)["Monster"].At(1).Get<int>("ID"); },
         "Level.json: [3].Monster[1].ID: expected an integer, found a string"},
        {"missing field", [](const JsonCursor& r) { r.At(0).Get<int>("Count"); },
         "Level.json: [0].Count: missing field"},
        {"index out of range", [](const JsonCursor& r) { r.At(3)["Monster"].At(2); },
         "Level.json: [3].Monster[2]: index out of range (the array has 2 elements)"},
        {"index past the root", [](const JsonCursor& r) { r.At(4); },
         "Level.json: [4]: index out of range (the array has 4 elements)"},
        {"element of a list", [](const JsonCursor& r) { r.At(3).Get<std::vector<int>>("Waves"); },
         "Level.json: [3].Waves[1]: expected an integer, found a decimal number"},
        {"int out of range", [](const JsonCursor& r) { r.At(3).Get<int>("Big"); },
         "Level.json: [3].Big: expected a 32-bit integer, found 3000000000, which is out of range"},
        {"field of an array", [](const JsonCursor& r) { r["ID"]; }, "Level.json: expected an object, found an array"},
        {"element of an object", [](const JsonCursor& r) { r.At(0).At(0); },
         "Level.json: [0]: expected an array, found an object"},
        {"a fallback does not excuse a wrong type", [](const JsonCursor& r) { r.At(3).Get("Name", 0); },
         "Level.json: [3].Name: expected an integer, found a string"},
        {"null where a string is required", [](const JsonCursor& r) { r.At(3).Get<std::string>("Boss"); },
         "Level.json: [3].Boss: expected a string, found null"},
        {"a number is not a boolean", [](const JsonCursor& r) { r.At(3)["Monster"].At(0).Get<bool>("Count"); },
         "Level.json: [3].Monster[0].Count: expected a boolean, found an integer"},
        {"the game's own check", [](const JsonCursor& r) { r.At(2)["ID"].Fail("no such level in the wave table"); },
         "Level.json: [2].ID: no such level in the wave table"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read(root);
            // Reached when the read returns normally. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "no error thrown";
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), c.expected);
            EXPECT_EQ(error.file, "Level.json");
        }
    }
}

TEST(JsonCursorTest, ReadsEveryKindOfValue) {
    const nlohmann::json doc   = ParseJson(kLevels, "Level.json");
    // The root cursor is a temporary that is gone after this statement, so level has to stay
    // usable without it. The document must outlive both.
    const JsonCursor     level = JsonCursor(doc, "Level.json").At(3);

    EXPECT_EQ(level.Get<int>("ID"), 4);
    // The same field is refused as an int in the error table. The requested type sets the range,
    // not the file.
    EXPECT_EQ(level.Get<std::int64_t>("Big"), 3000000000);
    EXPECT_EQ(level.Get<float>("Speed"), 2.5f);
    EXPECT_EQ(level.Get<double>("ID"), 4.0) << "a number field takes an integer";
    EXPECT_EQ(level.Get<std::string>("Name"), "第四关");
    EXPECT_EQ(level.Get<std::vector<double>>("Waves"), (std::vector<double>{1, 2.5, 3}));
    EXPECT_EQ(level["Monster"].At(0).Get<int>("Count"), 3);
    EXPECT_EQ(level["Monster"].Size(), 2u);
    // Path() leaves out the file name, and an index at the very start has no dot before it.
    EXPECT_EQ(level["Monster"].At(1)["Count"].Path(), "[3].Monster[1].Count");

    // Has() reports a null field as present, while Get() with a fallback treats it as absent, so
    // the two must not be used interchangeably.
    EXPECT_TRUE(level.Has("Boss"));
    EXPECT_FALSE(level.Has("Pet"));
    EXPECT_EQ(level.Get("Pet", 7), 7) << "absent";
    EXPECT_EQ(level.Get("Boss", true), true) << "null counts as absent";
    EXPECT_EQ(level.Get("Name", "none"), "第四关");
    EXPECT_EQ(level.Get("Speed", 1.0f), 2.5f);

    const nlohmann::json flags = ParseJson(R"({"On": [true, false]})", "Flags.json");
    EXPECT_EQ(JsonCursor(flags, "Flags.json").Get<std::vector<bool>>("On"), (std::vector<bool>{true, false}));
}

TEST(JsonCursorTest, ParseErrorsGiveLineAndColumn) {
    struct Case {
        const char* text;
        int         line, column;
    };
    // Lines and columns count from 1 and point at the offending token. In the second text the
    // stray 2 is the 7th character of its line but the 11th byte in UTF-8. A text that ends early
    // is reported one past its last character: "[1, 2" has 5 characters, so column 6.
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ]\n}", 3, 8},
        {"[{\"名字\": 1,\n \"关卡\" 2}]", 2, 7},  // columns count characters, not bytes
        {"[1, 2", 1, 6},                          // ends too early
        {"", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseJson(c.text, "Monster.json");
            ADD_FAILURE() << "no error thrown";
        } catch (const JsonError& error) {
            EXPECT_EQ(error.line, c.line);
            EXPECT_EQ(error.column, c.column);
            const std::string start = "Monster.json: parse error at line " + std::to_string(c.line) + ", column " +
                                      std::to_string(c.column) + ": ";
            // Just the part up to the column is compared. The wording after it is free, as long as
            // there is some.
            EXPECT_EQ(std::string(error.what()).substr(0, start.size()), start) << error.what();
            EXPECT_GT(std::string(error.what()).size(), start.size()) << "says what is wrong";
        }
    }
}

// A number no double holds, a nesting past the depth cap and a text past the size cap
// are faults of the file like a syntax error, never an exception of another kind.
TEST(JsonCursorTest, OverflowDepthAndSizeAreFaultsOfTheFile) {
    const std::string deep = std::string(MaxJsonDepth + 1, '[') + std::string(MaxJsonDepth + 1, ']');
    // Four bytes over the cap, counting the brackets and quotes. It is well-formed JSON otherwise,
    // so size is the one reason to refuse it.
    const std::string huge = "[\"" + std::string(MaxJsonBytes, 'a') + "\"]";
    const struct {
        std::string text;
        std::string what;
    } cases[] = {
        {R"({"Monster": [{"ID": 1}, {"ID": 2, "Range": 1e400}]})",
         "Monster.json: Monster[1].Range: the number 1e400 at line 1, column 44 is too large"},
        {"[1, -1e999]", "Monster.json: [1]: the number -1e999 at line 1, column 5 is too large"},
        {deep, "Monster.json: " + std::string() + "[0][0]"},
        {huge, "Monster.json: is " + std::to_string(huge.size()) + " bytes long"},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters because the last text is longer than the size cap and would flood a
        // failure report.
        SCOPED_TRACE(c.text.substr(0, 80));
        try {
            ParseJson(c.text, "Monster.json");
            ADD_FAILURE() << "no error thrown";
        } catch (const JsonError& error) {
            // rfind with start position 0 can match nowhere but at the front, which makes this a
            // "starts with" test.
            EXPECT_EQ(std::string(error.what()).rfind(c.what, 0), 0u) << error.what();
        }
    }
    // Exactly MaxJsonDepth levels still parse. Together with the deep case, one level more, this
    // pins the limit from both sides.
    EXPECT_NO_THROW(ParseJson(std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']'), "Deep.json"));
}

}  // namespace
}  // namespace engine

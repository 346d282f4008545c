/*
 * Checks how JSON fields are bound to the members of a component and how faults in them are
 * worded. A sample component binds one field of each supported kind, and a helper runs it on a
 * piece of JSON and returns the error text, so that most faults fit in a table of input and exact
 * message. Binding stops at the first fault by throwing, and a closing Finish call turns leftover
 * names into errors. Lists of node names are tested apart, with their own binder and targets.
 */
#include "platform/core/FieldBinder.h"

#include <array>

#include <gtest/gtest.h>

#include "platform/core/Resources.h"

namespace engine {
namespace {

enum class Mode { Fast, Slow };

// The fields of a small component, with their defaults.
struct Sample {
    // These initial values are the defaults: a field absent from the JSON leaves its member
    // untouched.
    float                                     speed = 1.5f;
    int                                       count = 3;
    bool                                      loop  = false;
    std::string                               clip  = "a.wav";
    Vector2                                   size{1, 1};
    Color                                     tint = Color::White();
    Mode                                      mode = Mode::Fast;
    std::vector<float>                        keys;
    std::vector<std::string>                  names;
    std::vector<std::pair<std::string, bool>> flags;
    std::vector<int>                          nested;

    // Binds every member in turn. `where` is the text that each error message starts with, ahead
    // of the field's own path.
    void Configure(const nlohmann::json& fields, const std::string& where) {
        FieldBinder bind(fields, where);
        bind.Field("speed", speed).In(0, 10);
        bind.Field("count", count).AtLeast(1, "a count");
        bind.Field("loop", loop);
        bind.Name("clip", clip);
        bind.Field("size", size);
        bind.Field("tint", tint);
        bind.Choice("mode", mode, {{"Fast", Mode::Fast}, {"Slow", Mode::Slow}});
        bind.Field("keys", keys);
        bind.Field("names", names);
        // Takes an object with free keys. The callback's conversion to bool is what checks each
        // value, and a fault there is reported with its key, as in ".flags.open".
        bind.Entries("flags",
                     [&](const std::string& key, const FieldValue& v) { flags.emplace_back(key, v.As<bool>()); });
        // Each item is an object with its own binder. That binder is given no location text, yet
        // its errors read ".items[1].value", so the path travels with the item.
        bind.Each("items", [&](const FieldValue& item, size_t) {
            FieldBinder inner(item);
            int         value = 0;
            inner.Field("value", value).Above(0);
            // Needed for each item: it reports a misspelt name inside the item, such as "valeu" in
            // ".items[0]".
            inner.Finish();
            nested.push_back(value);
        });
        // Has to come last, since a name that no call above has asked for is refused as unknown.
        // The key "type" is accepted although nothing binds it.
        bind.Finish();
    }
};

// Configures a fresh sample and returns the message of the fault, or "no error". Only
// TemplateError is caught, so malformed JSON in a test case fails the test instead of passing for
// a binding fault.
std::string ErrorOf(const char* json) {
    try {
        Sample s;
        s.Configure(nlohmann::json::parse(json), "ui.json: Canvas/Box.components[0] (Sample)");
    } catch (const TemplateError& e) {
        return e.what();
    }
    return "no error";
}

TEST(FieldBinderTest, AbsentFieldsKeepTheirDefaultsAndPresentOnesAreRead) {
    Sample s;
    s.Configure(nlohmann::json::parse(R"({"type": "Sample"})"), "x");
    EXPECT_FLOAT_EQ(s.speed, 1.5f);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.clip, "a.wav");
    EXPECT_EQ(s.mode, Mode::Fast);

    // Runs on the same object, so each value must replace what the first call left. Every one
    // differs from its default, which shows that it was really read.
    s.Configure(nlohmann::json::parse(R"({"speed": 2, "count": 7, "loop": true, "clip": "b.wav", "size": [2, 3],
        "tint": "#FF000080", "mode": "Slow", "keys": [0, 0.5], "names": ["x", "y"], "flags": {"open": true},
        "items": [{"value": 4}, {"value": 5}]})"),
                "x");
    EXPECT_FLOAT_EQ(s.speed, 2);
    EXPECT_EQ(s.count, 7);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.clip, "b.wav");
    EXPECT_EQ(s.size, (Vector2{2, 3}));
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(s.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(s.mode, Mode::Slow);
    EXPECT_EQ(s.keys, (std::vector<float>{0, 0.5f}));
    EXPECT_EQ(s.names, (std::vector<std::string>{"x", "y"}));
    ASSERT_EQ(s.flags.size(), 1u);
    EXPECT_EQ(s.nested, (std::vector<int>{4, 5}));
}

TEST(FieldBinderTest, EveryFaultNamesTheFileObjectComponentAndField) {
    const std::string at = "ui.json: Canvas/Box.components[0] (Sample)";
    // The whole message is compared, so a changed wording in the binder has to be carried over
    // here. The path is part of it: the second item with value 0 gives ".items[1].value", counted
    // from zero.
    struct Case {
        const char* json;
        std::string message;
    } cases[] = {
        {R"({"speed": "fast"})", at + ".speed: expected a number, found \"fast\""},
        {R"({"speed": 11})", at + ".speed: expected a number from 0 to 10, found 11"},
        {R"({"speed": null})", at + ".speed: expected a number, found null"},
        {R"({"count": 2.5})", at + ".count: expected a whole number, found 2.5"},
        {R"({"count": 0})", at + ".count: expected a count of at least 1, found 0"},
        {R"({"count": 3000000000})", at + ".count: expected a whole number, found 3000000000"},
        {R"({"loop": 1})", at + ".loop: expected true or false, found 1"},
        {R"({"clip": ""})", at + ".clip: expected a name, found \"\""},
        {R"({"size": [1]})", at + ".size: expected [x, y], found [1]"},
        {R"({"tint": "#12345"})",
         at + ".tint: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a]), found \"#12345\""},
        {R"({"mode": "Medium"})", at + ".mode: expected one of \"Fast\" or \"Slow\", found \"Medium\""},
        {R"({"keys": [0, "a"]})", at + ".keys[1]: expected a number, found \"a\""},
        {R"({"keys": 1})", at + ".keys: expected a list, found 1"},
        {R"({"flags": {"open": "yes"}})", at + ".flags.open: expected true or false, found \"yes\""},
        {R"({"items": [{"value": 1}, {"value": 0}]})",
         at + ".items[1].value: expected a whole number above 0, found 0"},
        {R"({"items": [{"valeu": 1}]})", at + ".items[0]: unknown field \"valeu\""},
        {R"({"items": [3]})", at + ".items[0]: expected an object, found 3"},
        {R"({"sped": 1})", at + ": unknown field \"sped\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.json), c.message) << c.json;
}

TEST(FieldBinderTest, NumbersTooLargeForTheFieldAreRefused) {
    // 1e300 is a double but no float; an integer field does not take 2^31.
    EXPECT_NE(ErrorOf(R"({"speed": 1e300})").find(".speed: expected a number"), std::string::npos);
    // One below the smallest 32-bit integer. The message speaks of a whole number and not of the
    // minimum count of 1, so the fit to the type is checked before the limit.
    EXPECT_NE(ErrorOf(R"({"count": -2147483649})").find(".count: expected a whole number"), std::string::npos);
}

TEST(FieldBinderTest, AFieldListThatIsNoObjectIsRefused) {
    try {
        // The constructor itself must throw, before any field is bound; the next line is reached
        // only if it does not.
        FieldBinder bind(nlohmann::json::array(), "t.json: A.components[0] (X)");
        FAIL() << "a list of fields was accepted";
    } catch (const TemplateError& e) {
        EXPECT_STREQ(e.what(), "t.json: A.components[0] (X): expected an object of fields, found []");
    }
}

TEST(FieldBinderTest, NodeNameListsKeepEmptySlotsUnlessEverySlotNeedsItsNode) {
    const std::string          at = "t.json: A.components[0] (X)";
    // Both targets live outside the lambda, so the values of the successful call can be inspected
    // after it returns. The vector takes a list of any length, while the array needs exactly three
    // names.
    std::vector<std::string>   list;
    std::array<std::string, 3> slots;

    // The return type is spelled out so that the text is copied into a string while the exception
    // still exists. A deduced type would be a bare pointer into the destroyed exception.
    auto bindAll = [&](const char* json, FieldBinder::EmptyName empty) -> std::string {
        try {
            const nlohmann::json fields = nlohmann::json::parse(json);
            FieldBinder          bind(fields, at);
            // Passes no rule for empty names, and the "" in the list is then kept as an entry.
            bind.NodeNames("list", list);
            bind.NodeNames("slots", slots, "three node names", empty);
            bind.Finish();
        } catch (const TemplateError& e) {
            return e.what();
        }
        return "no error";
    };
    // An empty name holds its position, so the names after it keep their index: "c" stays in slot
    // 2.
    EXPECT_EQ(bindAll(R"({"list": ["", "B/C"], "slots": ["a", "", "c"]})", FieldBinder::EmptyName::LeavesSlotEmpty),
              "no error");
    EXPECT_EQ(list, (std::vector<std::string>{"", "B/C"}));
    EXPECT_EQ(slots, (std::array<std::string, 3>{"a", "", "c"}));

    // The last case uses the same slots that were accepted above; only the stricter rule makes the
    // empty middle name a fault.
    const struct {
        const char*            json;
        FieldBinder::EmptyName empty;
        std::string            message;
    } cases[] = {
        {R"({"list": "a"})", FieldBinder::EmptyName::LeavesSlotEmpty,
         at + ".list: expected a list of node names, found \"a\""},
        {R"({"list": ["a", 3]})", FieldBinder::EmptyName::LeavesSlotEmpty,
         at + ".list[1]: expected a node name, found 3"},
        {R"({"slots": ["a", "b"]})", FieldBinder::EmptyName::LeavesSlotEmpty,
         at + ".slots: expected three node names, found [\"a\",\"b\"]"},
        {R"({"slots": ["a", "", "c"]})", FieldBinder::EmptyName::Refused,
         at + ".slots[1]: expected a node name, found \"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(bindAll(c.json, c.empty), c.message) << c.json;
}

}  // namespace
}  // namespace engine

// Bad layout values stop the build with a message naming the node, the
// component and the field.
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace engine {
namespace {

// Feeds layouts with one bad component each to the layout builder and checks the text of the
// TemplateError it throws. Each case gives the component's JSON and the part of the message after
// the component's place; the test wraps the JSON in a node called "Bad" and puts the expected
// prefix together itself. It then checks that the failed build left no canvas object behind.
struct FieldCase {
    const char* name;
    const char* component;  // one component's JSON
    const char* message;    // expected after "Canvas/Bad.components[0] (Type)"
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class LayoutFields : public test::UiTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(LayoutFields, NameWhereAndWhat) {
    const FieldCase& c = GetParam();
    // Stays empty if the build throws nothing, and the search below then fails the test.
    std::string      error;
    try {
        BuildCanvas(std::string(R"([{"name": "Bad", "components": [)") + c.component + "]}]");
    } catch (const TemplateError& ex) {
        error = ex.what();
    }
    // The type is read from the case's own JSON, so the expected prefix cannot drift from it. The
    // Pivot case expects "test layout: Canvas/Bad.components[0] (RectTransform).pivot: expected
    // [x, y]" and so on.
    std::string type = nlohmann::json::parse(c.component)["type"];
    // A substring search, so a case may give just the start of a message, as AnchorPreset does
    // with the first of the allowed names.
    EXPECT_NE(error.find("test layout: Canvas/Bad.components[0] (" + type + ")" + c.message), std::string::npos)
        << error;
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr) << "nothing of a broken layout is left behind";
}

// A message starting with "." goes on to name a field, one starting with ":" speaks of the
// component as a whole. Indices count from 0: in KeyOrder the times are 1 and then 0.5, so the
// second key, keys[1], is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFields,
    ::testing::Values(
        FieldCase{"Pivot", R"({"type": "RectTransform", "pivot": "middle"})",
                  ".pivot: expected [x, y], found \"middle\""},
        FieldCase{"AnchorPreset", R"({"type": "RectTransform", "anchors": "Middle"})",
                  ".anchors: expected one of \"TopLeft\""},
        FieldCase{"FillAmount", R"({"type": "Image", "fillAmount": 2})",
                  ".fillAmount: expected a number from 0 to 1, found 2"},
        FieldCase{"Misspelt", R"({"type": "Text", "colour": "red"})", ": unknown field \"colour\""},
        FieldCase{"Colour", R"({"type": "Text", "color": "#12345"})", ".color: expected a colour"},
        FieldCase{"Padding", R"({"type": "VerticalLayoutGroup", "padding": [1, 2]})",
                  ".padding: expected a number or [left, right, top, bottom]"},
        FieldCase{"ScrollContent", R"({"type": "ScrollRect", "viewport": "View"})",
                  ".content: a scroll view needs its content's path"},
        FieldCase{"NoStates", R"({"type": "Animator"})", ".states: an animator needs at least one state"},
        FieldCase{"MissingTarget",
                  R"({"type": "Animator", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Gone"}]})",
                  ".transitions[0].to: no state \"Gone\""},
        FieldCase{
            "UnknownParameter",
            R"({"type": "Animator", "states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "when": {"open": true}}]})",
            ".transitions[0].when: no parameter \"open\""},
        FieldCase{
            "KeyOrder",
            R"({"type": "Animator", "states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[1, 1], [0.5, 0]]}]}]})",
            ".states[0].tracks[0].keys[1].time: keys must be in time order"},
        FieldCase{
            "KeyValue",
            R"({"type": "Animator", "states": [{"name": "A", "tracks": [{"property": "active", "keys": [[0, 1]]}]}]})",
            ".states[0].tracks[0].keys[0].value: expected true or false, found 1"},
        FieldCase{"NextState", R"({"type": "Animator", "states": [{"name": "A", "next": "B"}]})",
                  ": state \"A\": next state \"B\" does not exist"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine

// The colour and bold markup of interface texts.
#include "platform/ui/internal/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks that RichText::Parse turns markup into runs of text with an optional colour and a bold
// flag, and that RichText::Strip yields the same text without the styling. A table row gives the
// markup and the expected runs; the parameterised test compares the runs, then joins their texts
// to get the plain string expected from Strip. Malformed or unknown tags are expected back as
// literal text, not as an error.
constexpr Color kOrange = Color::FromBytes(0xFF, 0xA5, 0x00);
constexpr Color kRed    = Color::FromBytes(0xFF, 0x00, 0x00);
constexpr Color kGreen  = Color::FromBytes(0x00, 0x80, 0x00);

struct MarkupCase {
    const char*          name;
    const char*          markup;
    std::vector<TextRun> runs;
};
// gtest finds this overload through the argument's namespace and prints the case name on failure
// instead of the struct's raw bytes.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextParse, SplitsIntoStyledRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().markup), GetParam().runs);
    std::string plain;
    for (const TextRun& run : GetParam().runs) plain += run.text;
    EXPECT_EQ(RichText::Strip(GetParam().markup), plain);
}

// Colours nest like a stack: in Nested, closing green restores red, so "c" is kRed again. In
// ShortHexWithAlpha the digits are doubled, so #F008 means 255, 0, 0 with alpha 0x88.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        MarkupCase{"Plain", "Wave 3", {{"Wave 3"}}},
        MarkupCase{"HitsLine",
                   "<color=orange>5</color> Hits! Next hit damage increased by <color=orange>150%</color>!",
                   {{"5", kOrange}, {" Hits! Next hit damage increased by "}, {"150%", kOrange}, {"!"}}},
        MarkupCase{
            "HexAndQuotes", "<color=#FF0000>a</color><color=\"#008000\">b</color>", {{"a", kRed}, {"b", kGreen}}},
        MarkupCase{"ShortHexWithAlpha", "<color=#F008>x</color>", {{"x", Color::FromBytes(255, 0, 0, 0x88)}}},
        MarkupCase{"Nested", "<color=red>a<color=green>b</color>c</color>", {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        MarkupCase{"Bold", "<b>MAX</b> level", {{"MAX", std::nullopt, true}, {" level"}}},
        MarkupCase{"LeftOpenRunsToTheEnd", "<color=red>to the end", {{"to the end", kRed}}},
        MarkupCase{"StrayCloseIsText", "a</color>b", {{"a</color>b"}}},
        MarkupCase{"BadColourIsText", "<color=reddish>x</color>", {{"<color=reddish>x</color>"}}},
        MarkupCase{"UnknownTagIsText", "<size=40>big</size>", {{"<size=40>big</size>"}}},
        MarkupCase{"LessThanIsText", "hp <3 and 2<5", {{"hp <3 and 2<5"}}}, MarkupCase{"Empty", "", {}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine

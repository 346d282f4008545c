/*
 * Parses colour texts with HtmlColor::Parse and compares the result, converted to bytes, with the
 * expected colour, or expects no value for malformed text.
 */
#include "platform/core/HtmlColor.h"

#include <gtest/gtest.h>

#include "platform/render/Color32.h"

namespace engine {
namespace {

struct ColorCase {
    const char*            text;
    std::optional<Color32> expected;
};

class HtmlColorParse : public ::testing::TestWithParam<ColorCase> {};

TEST_P(HtmlColorParse, ReadsHexAndNames) {
    std::optional<Color> parsed = HtmlColor::Parse(GetParam().text);
    // Stops the test on a mismatch, so expected is known to hold a value when it is read below.
    ASSERT_EQ(parsed.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (parsed) {
        EXPECT_EQ(Color32::FromColor(*parsed), *GetParam().expected) << GetParam().text;
    }
}

// Short forms double each digit: #F80 reads as FF 88 00, or 255, 136, 0. A fourth or eighth digit
// completes the alpha.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlColorParse,
    ::testing::Values(ColorCase{"#FF0000", Color32{255, 0, 0, 255}}, ColorCase{"#ff8800", Color32{255, 136, 0, 255}},
                      ColorCase{"#00FF0080", Color32{0, 255, 0, 128}}, ColorCase{"#F80", Color32{255, 136, 0, 255}},
                      ColorCase{"#F808", Color32{255, 136, 0, 136}}, ColorCase{"Orange", Color32{255, 165, 0, 255}},
                      ColorCase{"grey", Color32{128, 128, 128, 255}}, ColorCase{"#FF000", std::nullopt},
                      ColorCase{"#GG0000", std::nullopt}, ColorCase{"FF0000", std::nullopt},
                      ColorCase{"", std::nullopt}, ColorCase{"#", std::nullopt}));

}  // namespace
}  // namespace engine

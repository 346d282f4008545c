// The trajectory maths of the aim: the angle bands, the strength and spacing
// clamps and the dots' curve, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "combat/ParabolaRay.h"

namespace {

// A raw aim angle in degrees and the angle a throw should use; an empty thrown means the angle
// must be refused. The name ends up in the test's name, so it has to be unique in the table and
// made of letters and digits.
struct BandCase {
    const char*          name;
    float                raw;
    std::optional<float> thrown;
};

class BandTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTest, ClampsIntoTheThrowingRangeOrRefuses) {
    const BandCase&      c   = GetParam();
    std::optional<float> got = ParabolaRay::Band(c.raw);
    // Asserting on has_value first keeps the dereference of c.thrown below from running on an
    // empty optional.
    ASSERT_EQ(got.has_value(), c.thrown.has_value()) << c.raw;
    if (got) {
        EXPECT_FLOAT_EQ(*got, *c.thrown);
    }
}

// Angles from -45 to 89 stand. A band of 20 degrees beyond each bound is pulled back to it, and
// the band's far end is exclusive: 108.9 gives 89 but 109 is refused, -64.9 gives -45 but -65 is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Angles, BandTest,
    ::testing::Values(BandCase{"Level", 0, 0.0f}, BandCase{"Steep", 89, 89.0f}, BandCase{"LowestStands", -45, -45.0f},
                      BandCase{"JustOverTheTop", 89.5f, 89.0f}, BandCase{"Hundred", 100, 89.0f},
                      BandCase{"UpperBandEdge", 108.9f, 89.0f}, BandCase{"UpperBandEnd", 109, std::nullopt},
                      BandCase{"HundredTwenty", 120, std::nullopt}, BandCase{"MinusFifty", -50, -45.0f},
                      BandCase{"LowerBandEdge", -64.9f, -45.0f}, BandCase{"LowerBandEnd", -65, std::nullopt},
                      BandCase{"Backwards", 180, std::nullopt}, BandCase{"StraightDown", -90, std::nullopt}),
    [](const ::testing::TestParamInfo<BandCase>& param) { return std::string(param.param.name); });

// A drag of 4 would give 20 and is cut to 16; 0.1 gives 0.5 and is raised to a minA of 1.
TEST(ParabolaRayMathTest, StrengthIsFiveTimesTheDragWithinItsBounds) {
    struct Case {
        float drag, minA, a;
    } cases[] = {
        {4, -1, 16},                             // capped
        {3.2f, -1, 16},                          // the cap is reached at 3.2 units
        {3, -1, 15},    {1, -1, 5}, {0, -1, 0},  // the default lower bound never bites on a length
        {0.1f, 1, 1},                            // a positive lower bound does
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ParabolaRay::Strength(c.drag, c.minA), c.a) << c.drag << " " << c.minA;
}

// A dy of -150 divides to -1 and is raised to the caller's -0.35; 600 divides to 4 and is cut to
// 2.3.
TEST(ParabolaRayMathTest, VerticalTermIsTheRiseOver150WithinItsBounds) {
    struct Case {
        float dy, b;
    } cases[] = {{150, 1}, {15, 0.1f}, {0, 0}, {-30, -0.2f}, {-150, -0.35f}, {600, 2.3f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ParabolaRay::VerticalTerm(c.dy, -0.35f), c.b) << c.dy;
}

// More than a plain clamp: a spacing of 0.02 is kept, yet one that is too small is lifted past it
// to 0.025. At a = 16 the previous spacing replaces the computed one before the limits apply, so
// 0.005 still comes out as 0.025.
TEST(ParabolaRayMathTest, SpacingIsClampedAndFrozenAtFullStrength) {
    struct Case {
        const char* what;
        float       a, b, standard, previous, space;
    } cases[] = {
        {"the shipped standard always clamps to the top", 8, 1, 5, 5, 0.03f},
        {"a small computed spacing becomes 0.025, not 0.01", 8, 0.5f, 0.01f, 5, 0.025f},
        {"inside the range it stands", 8, 0.5f, 0.025f, 5, 0.02f},
        {"full strength keeps the last spacing", 16, 2, 5, 0.02f, 0.02f},
        {"... clamped all the same", 16, 2, 5, 0.005f, 0.025f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ParabolaRay::Spacing(c.a, c.b, c.standard, c.previous), c.space) << c.what;
}

// For locus 0 the speed is a x power, so 16 x 0.5 gives 8, and the dot drops by g t^2 / 2. For
// locus 1 the strength is ignored: 10 x 2 gives 20, and 0.25 s carries the dot from x 1 to 6.
TEST(ParabolaRayMathTest, LaunchVelocityAndTheDotsFollowTheLocusType) {
    const float g = 9.81f;
    struct Case {
        const char*     what;
        int             locus;
        float           a, power, angle, t;
        engine::Vector2 v, dot;  // from a tip at (1, 2)
    } cases[] = {
        {"parabola: a sets the speed, gravity bends", 0, 10, 1, 0, 0.5f, {10, 0}, {6, 2 - 0.5f * g * 0.25f}},
        {"parabola straight up", 0, 16, 0.5f, 90, 1, {0, 8}, {1, 2 + 8 - 0.5f * g}},
        {"line: always 10 x power, no gravity", 1, 3, 2, 0, 0.25f, {20, 0}, {6, 2}},
        {"line at 45 degrees", 1, 16, 1, 45, 1, {7.0710678f, 7.0710678f}, {8.0710678f, 9.0710678f}},
    };
    for (const Case& c : cases) {
        engine::Vector2 v = ParabolaRay::LaunchVelocity(c.locus, c.a, c.power, c.angle);
        EXPECT_NEAR(v.x, c.v.x, 1e-4) << c.what;
        EXPECT_NEAR(v.y, c.v.y, 1e-4) << c.what;
        engine::Vector2 dot = ParabolaRay::DotPoint(c.locus, {1, 2}, v, g, c.t);
        EXPECT_NEAR(dot.x, c.dot.x, 1e-4) << c.what;
        EXPECT_NEAR(dot.y, c.dot.y, 1e-4) << c.what;
    }
}

}  // namespace

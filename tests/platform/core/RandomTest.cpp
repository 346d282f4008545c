// Seeded random numbers: repeatable runs and the Range rules the game relies on.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, SameSeedSameSequence) {
    // Draws from the shared generator, so its result depends on the seed set just before the call.
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 1000));
        return v;
    };
    Random::InitState(42);
    std::vector<int> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryOtherValue) {
    Random::InitState(7);
    std::set<int> seen;
    // With five possible values, each is due about 400 times, and the fixed seed makes every run
    // repeat the same draws.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    // A maximum below the minimum also gives the minimum.
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::InitState(9);
    // Both start on the wrong side of the final checks, so only real draws within 0.01 of each end
    // can satisfy them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(0.5f, 1.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.51f);
    EXPECT_GT(hi, 1.49f);
}

}  // namespace

#include "platform/anim/Curve.h"

#include <gtest/gtest.h>

#include "platform/anim/Animation.h"

namespace engine {
namespace {

TEST(Curve, EasesBetweenKeys) {
    Curve easeIn = Curve::Bezier(0.42f, 0, 1, 1), easeOut = Curve::Bezier(0, 0, 0.58f, 1);
    EXPECT_FLOAT_EQ(Curve::Linear().Apply(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Curve::Stepped().Apply(0.99f), 0.0f);
    for (const Curve& c : {easeIn, easeOut}) {
        EXPECT_FLOAT_EQ(c.Apply(0), 0);
        EXPECT_FLOAT_EQ(c.Apply(1), 1);
        float previous = 0;
        for (float t = 0.05f; t < 1; t += 0.05f) {
            EXPECT_GE(c.Apply(t), previous);  // never runs backwards
            previous = c.Apply(t);
        }
    }
    EXPECT_LT(easeIn.Apply(0.5f), 0.4f);
    EXPECT_GT(easeOut.Apply(0.5f), 0.6f);
    // A symmetric ease-in-out passes through the middle.
    EXPECT_NEAR(Curve::Bezier(0.42f, 0, 0.58f, 1).Apply(0.5f), 0.5f, 1e-3);
}

TEST(Curve, KeysInterpolateHoldAndFallBackToSetup) {
    std::vector<Animation::FloatKey> keys = {
        {1, 10, Curve::Linear()}, {2, 20, Curve::Stepped()}, {3, 40, Curve::Linear()}};
    EXPECT_FLOAT_EQ(Animation::Sample(keys, 0.5f, -7), -7);  // before the first key: setup
    EXPECT_FLOAT_EQ(Animation::Sample(keys, 1.5f, 0), 15);
    EXPECT_FLOAT_EQ(Animation::Sample(keys, 2.9f, 0), 20);  // stepped holds until the next key
    EXPECT_FLOAT_EQ(Animation::Sample(keys, 3.0f, 0), 40);
    EXPECT_FLOAT_EQ(Animation::Sample(keys, 9.0f, 0), 40);  // after the last key: held
}

}  // namespace
}  // namespace engine

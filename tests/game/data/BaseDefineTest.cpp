// The shared definitions whose exact form matters outside the code: the coin
// positions' names sent to analytics, the rotation used by the coin fly-in, and
// the one constant that is deliberately not what it looks like.
#include "data/BaseDefine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Received = BaseDefine::CoinReceivedPosition;
using Spent    = BaseDefine::CoinSpendPosition;
using engine::Vector3;

TEST(BaseDefineTest, CoinPositionsReadAsTheirMemberNames) {
    const std::pair<Received, std::string> received[] = {
        {Received::System, "System"},
        {Received::Sign, "Sign"},
        {Received::Sign_VideoAD, "Sign_VideoAD"},
        {Received::Bank, "Bank"},
        {Received::Bank_VideoAD, "Bank_VideoAD"},
        {Received::Level, "Level"},
        {Received::Level_VideoAD, "Level_VideoAD"},
        {static_cast<Received>(9), "9"},
    };
    for (const auto& [position, name] : received) EXPECT_EQ(BaseDefine::ToString(position), name);

    const std::pair<Spent, std::string> spent[] = {
        {Spent::System, "System"},
        {Spent::Weapon_Update, "Weapon_Update"},
        {Spent::Weapon_Unlock, "Weapon_Unlock"},
        {Spent::Pet_Unlock, "Pet_Unlock"},
        {static_cast<Spent>(-1), "-1"},
    };
    for (const auto& [position, name] : spent) EXPECT_EQ(BaseDefine::ToString(position), name);
}

TEST(BaseDefineTest, V3RotateTurnsByTheRightHandRuleInDegrees) {
    struct Case {
        Vector3 origin, axis;
        float   angle;
        Vector3 expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 90, {0, 1, 0}},   {{1, 0, 0}, {0, 0, 1}, -90, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 5}, 90, {0, 1, 0}},  // the axis's length does not matter
        {{1, 0, 0}, {0, 1, 0}, 90, {0, 0, -1}},  {{0, 1, 0}, {1, 0, 0}, 90, {0, 0, 1}},
        {{2, 0, 0}, {0, 0, 1}, 180, {-2, 0, 0}}, {{1, 2, 3}, {0, 0, 1}, 360, {1, 2, 3}},
        {{1, 1, 0}, {1, 1, 1}, 120, {0, 1, 1}},  // a third of a turn about the diagonal cycles the axes
        {{0, 0, 3}, {0, 0, 1}, 45, {0, 0, 3}},   // a vector on the axis stays
        {{1, 2, 3}, {0, 0, 0}, 45, {1, 2, 3}},   // no axis, no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " axis (" << c.axis.x << "," << c.axis.y << ","
                                        << c.axis.z << ")");
        Vector3 turned = BaseDefine::V3Rotate(c.origin, c.axis, c.angle);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(turned.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(turned.z, c.expected.z, 1e-5f);
    }
}

TEST(BaseDefineTest, AnglePiIsOneStepBelowTheFloatNearestToPi) {
    EXPECT_EQ(BaseDefine::Angle_Pi, std::nextafter(3.14159265358979f, 0.0f));
}

}  // namespace

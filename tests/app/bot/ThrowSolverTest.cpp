// The bot's throws: a solved aim, flown with the aiming component's own curve, ends on the target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/ThrowSolver.h"
#include "combat/ParabolaRay.h"

using app::bot::SolveThrow;
using app::bot::ThrowAim;
using app::bot::ThrowRequest;
using engine::Vector2;

namespace {

// The player's tip stands near (-5, -1.5); zombies walk in from the right on the ground at about -3.7.
struct Case {
    std::string name;
    // Throws with locus 0 come flat or as a lob; the rows with locus 1 are straight lines and
    // leave lob false.
    int         locus;
    Vector2     target;
    bool        lob;
};

TEST(ThrowSolverTest, TheCurveOfTheSolvedAimEndsOnTheTarget) {
    const Vector2           launch{-5, -1.5f};
    const std::vector<Case> cases = {
        {"flat at a near head", 0, {-2.5f, -1.9f}, false},
        {"flat at a far body", 0, {6, -3}, false},
        {"flat upwards at a flier", 0, {2, 1.5f}, false},
        {"lob onto a head", 0, {1, -2}, true},
        {"lob at full strength when the lob angle falls short", 0, {12, -3}, true},
        {"line at a body below", 1, {3, -3}, false},
        {"line at a flier above", 1, {4, 2.5f}, false},
    };
    for (const Case& c : cases) {
        ThrowAim aim;
        ASSERT_TRUE(SolveThrow({c.locus, launch, c.target, 1, 9.81f, c.lob}, aim)) << c.name;
        EXPECT_GE(aim.angle, -45) << c.name;
        EXPECT_LE(aim.angle, 89) << c.name;
        EXPECT_GT(aim.drag, 1) << c.name << ": a pull of 1 or less throws nothing";
        EXPECT_LE(aim.drag, app::bot::kMaxDrag + 1e-9) << c.name;
        // The way back from aim to point: drag gives the strength, strength and angle give the
        // launch velocity, and velocity and pathTime give the point. This ties the solver to
        // ParabolaRay's formulas, so a change to either side alone shows up here as a miss. The
        // aim's fields are narrowed to float on the way, hence the tolerance of 0.001.
        const float   a  = ParabolaRay::Strength(static_cast<float>(aim.drag), -1);
        const Vector2 v  = ParabolaRay::LaunchVelocity(c.locus, a, 1, static_cast<float>(aim.angle));
        const Vector2 at = ParabolaRay::DotPoint(c.locus, launch, v, 9.81f, static_cast<float>(aim.pathTime));
        EXPECT_NEAR(at.x, c.target.x, 1e-3) << c.name;
        EXPECT_NEAR(at.y, c.target.y, 1e-3) << c.name;
    }
}

TEST(ThrowSolverTest, ALobComesDownSteeperAndLaterThanTheFlatThrow) {
    ThrowAim flat, lob;
    ASSERT_TRUE(SolveThrow({0, {-5, -1.5f}, {2, -2}, 1, 9.81f, false}, flat));
    // Same hand, target and gravity as the flat throw; the last flag alone differs, so a solver
    // that ignores it returns equal angles and fails the 20 degree margin.
    ASSERT_TRUE(SolveThrow({0, {-5, -1.5f}, {2, -2}, 1, 9.81f, true}, lob));
    EXPECT_GT(lob.angle, flat.angle + 20);
    EXPECT_GT(lob.pathTime, flat.pathTime);
}

TEST(ThrowSolverTest, WhatNoThrowReachesIsRefused) {
    // Seen from the hand at (-5, -1.5), the targets lie 45 to the right, 2 to the left, exactly
    // overhead, and 1 right by 4.5 down. The last needs about -77 degrees, well under the -45 that
    // solved aims keep to.
    const std::vector<Case> cases = {
        {"beyond full strength", 0, {40, -3}, false},
        {"behind the hand", 0, {-7, -1}, false},
        {"straight above the hand", 1, {-5, 6}, false},
        {"a line steeper downwards than the lowest band", 1, {-4, -6}, false},
    };
    for (const Case& c : cases) {
        ThrowAim aim;
        EXPECT_FALSE(SolveThrow({c.locus, {-5, -1.5f}, c.target, 1, 9.81f, c.lob}, aim)) << c.name;
    }
}

}  // namespace

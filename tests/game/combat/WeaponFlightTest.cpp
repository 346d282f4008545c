// The flight of a thrown weapon is the curve the aim dots draw, advanced by the
// weapon row's MotionSpeed / 100 per fixed step: dot i of the aim lies at
// t = space x i of
//   HorizontalLine  P + 10 power (cos r, sin r) t
//   Parabola        P + a power (cos r, sin r) t - (0, g t^2 / 2)
// Injectors and rockets turn along their path, bombs keep their rotation.
#include <cmath>

#include "WeaponScene.h"
#include "platform/physics/Physics2D.h"

namespace weapon_test {
namespace {

struct FlightCase {
    const char* name;
    int         id;
    int         locus;
    float       degrees;
    float       a;
    bool        turns;
};

class WeaponFlightTest : public WeaponScene, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(WeaponFlightTest, FliesTheAimCurveOneTimeStepPerFixedStep) {
    const FlightCase&     c = GetParam();
    const engine::Vector2 from{-6, 0};
    Weapon*               w     = Throw(c.id, from, c.degrees, c.a, c.locus);
    const float           step  = ReadProp::init->Prop[static_cast<size_t>(c.id - 1001)].MotionSpeed / 100;
    const float           g     = std::fabs(engine::Physics2D::Gravity().y);
    const float           r     = c.degrees * 3.14159265f / 180;
    const float           speed = (c.locus == kLine ? 10 : c.a);
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        SCOPED_TRACE(frame);
        const float t = w->x - step;  // where it was placed in the last fixed step
        ASSERT_GE(t, 0);
        const float           gravity = c.locus == kLine ? 0 : 0.5f * g * t * t;
        const engine::Vector3 at      = w->transform()->Position();
        EXPECT_NEAR(at.x, from.x + speed * std::cos(r) * t, 1e-4);
        EXPECT_NEAR(at.y, from.y + speed * std::sin(r) * t - gravity, 1e-4);
        const float vy       = speed * std::sin(r) - (c.locus == kLine ? 0 : g * t);
        const float expected = c.turns ? std::atan2(vy, speed * std::cos(r)) * 180 / 3.14159265f : c.degrees;
        EXPECT_NEAR(w->transform()->EulerZ(), expected, 1e-2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponFlightTest,
    ::testing::Values(FlightCase{"InjectorTurnsAlongItsArc", 1001, WeaponScene::kParabola, 40, 9, true},
                      FlightCase{"RocketFliesStraight", 1002, WeaponScene::kLine, 15, 3, true},
                      FlightCase{"BombKeepsItsRotation", 1003, WeaponScene::kParabola, 50, 10, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace weapon_test

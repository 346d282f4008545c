// Colliders: point queries over every shape and pose, changes made at run time,
// the rigidbody a collider belongs to, and the template fields.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace engine::test {
namespace {

// Keeps the order of the query, so callers can check nearness as well as membership. An object
// with two colliders under the point appears twice, and a miss gives an empty list.
std::vector<std::string> NamesAt(Vector2 point) {
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPoint(point)) names.push_back(c->name());
    return names;
}

using Names = std::vector<std::string>;

// No frame runs between building the scene and probing it, so the queries must see new colliders
// and their poses without waiting for a physics step.
TEST_F(PhysicsTest, PointQueryFindsEveryShapeUnderThePointNearestFirst) {
    MakeBox("Ground", {0, 0}, {2, 2}, false);
    GameObject* coin                                  = GameObject::Create("Coin");
    coin->transform()->localPosition                  = {1, 0, -1};
    coin->AddComponent<CircleCollider2D>()->isTrigger = true;  // radius 0.5
    auto* ramp                                        = GameObject::Create("Ramp")->AddComponent<PolygonCollider2D>();
    // In world space the corners are (5, 5), (7, 5) and (5, 7). The probe at (6.5, 6.5) lies
    // inside the bounding square but past the slope, since 1.5 + 1.5 exceeds 2, so a query that
    // tested bounds alone would fail here.
    ramp->points                                      = {{0, 0}, {2, 0}, {0, 2}};
    ramp->transform()->localPosition                  = {5, 5, 0};
    // A child box, turned a quarter round by its parent and stretched by 2.
    GameObject* arm                             = GameObject::Create("Arm");
    arm->transform()->localPosition             = {10, 0, 0};
    arm->transform()->localEulerZ               = 90;
    arm->transform()->localScale                = {2, 2, 1};
    GameObject* hand                            = MakeBox("Hand", {1, 0}, {1, 0.5f}, true, arm->transform());
    // The offset is in the hand's own space, so the parent turns and stretches it too. The box
    // ends up centred on (10, 3), covering x from 9.5 to 10.5 and y from 2 to 4, which is why 3.9
    // hits and 10.6 misses.
    hand->GetComponent<BoxCollider2D>()->offset = {0.5f, 0};

    struct Probe {
        Vector2 point;
        Names   expected;
    };
    // The coin covers x from 0.5 to 1.5 and the ground reaches x = 1. So 0.8 lies under both and
    // 1.4 under the coin alone.
    const Probe probes[] = {
        {{0, 0}, {"Ground"}},   {{0.8f, 0}, {"Coin", "Ground"}},                      // the coin is nearer (z = -1)
        {{1.4f, 0}, {"Coin"}},  {{5.5f, 5.5f}, {"Ramp"}},        {{6.5f, 6.5f}, {}},  // beyond the ramp's slope
        {{10, 3}, {"Hand"}},     // centre: (10, 0) + turned (1 + 0.5) x 2
        {{10, 3.9f}, {"Hand"}},  // the box's length (1 x 2) runs along y now
        {{10.6f, 3}, {}},        // its height (0.5 x 2) along x
        {{-5, -5}, {}},
    };
    for (const Probe& p : probes) EXPECT_EQ(NamesAt(p.point), p.expected) << "at " << p.point.x << ", " << p.point.y;
}

// Each change is followed directly by a query with no tick between them, so a collider that
// rebuilt its shape only during a step would fail.
TEST_F(PhysicsTest, ShapeOffsetScaleAndSwitchesTakeEffectAtOnce) {
    GameObject*   plank = MakeBox("Plank", {0, 0}, {1, 1}, false);
    auto*         box   = plank->GetComponent<BoxCollider2D>();
    // Outside the unit box, whose half width is 0.5, but inside once the size is 3 and the half
    // width 1.5.
    const Vector2 probe{1.2f, 0};
    EXPECT_EQ(NamesAt(probe), Names{});
    box->size = {3, 1};
    EXPECT_EQ(NamesAt(probe), Names{"Plank"});
    box->offset = {5, 0};
    EXPECT_EQ(NamesAt(probe), Names{});
    EXPECT_EQ(NamesAt({5, 0}), Names{"Plank"});
    // Scale applies to the offset as well as the size: the centre moves from 5 to 2.5 and the
    // width shrinks from 3 to 1.5, so the box now covers x from 1.75 to 3.25.
    plank->transform()->localScale = {0.5f, 1, 1};
    EXPECT_EQ(NamesAt({5, 0}), Names{});
    EXPECT_EQ(NamesAt({2.5f, 0}), Names{"Plank"});
    box->SetEnabled(false);
    EXPECT_EQ(NamesAt({2.5f, 0}), Names{});
    box->SetEnabled(true);
    EXPECT_EQ(NamesAt({2.5f, 0}), Names{"Plank"});

    // Has to exist before the scale changes, or the warning would be missed.
    Debug::Capture log;
    plank->transform()->localScale = {0, 1, 1};  // squashed flat: no shape, and it says so
    EXPECT_EQ(NamesAt({0, 0}), Names{});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Plank makes no shape: two points are too close together"));
    // A flattened collider is not lost for good. With a usable scale it gets its shape back, again
    // covering x from 3.5 to 6.5, with no call to re-enable it.
    plank->transform()->localScale = {1, 1, 1};
    EXPECT_EQ(NamesAt({5, 0}), Names{"Plank"});
}

// The collider sits on a child while the rigidbody comes and goes on the parent. The child must
// move with the body, and go back to following the transform once the body is gone.
TEST_F(PhysicsTest, CollidersFollowTheRigidbodyThatComesAndGoesAboveThem) {
    GameObject* zombie = GameObject::Create("Zombie");
    MakeBox("Body", {0, 1}, {1, 2}, true, zombie->transform());
    EXPECT_EQ(NamesAt({0, 1}), Names{"Body"});

    auto* body = zombie->AddComponent<Rigidbody2D>();
    // The child has no rigidbody of its own, so the lookup has to climb to the parent.
    EXPECT_EQ(body, zombie->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider2D>()->AttachedRigidbody());
    RunFor(1);  // falls about 5 units, and the child's collider with it
    const float y = zombie->transform()->Position().y;
    // An assertion rather than an expectation, because the probes below mean nothing unless the
    // object has really fallen away from its old place.
    ASSERT_LT(y, -4.5f);
    EXPECT_EQ(NamesAt({0, 1}), Names{});
    EXPECT_EQ(NamesAt({0, y + 1}), Names{"Body"});

    Destroy(body);
    // Destroy is followed by a frame before the position is sampled. The later comparison is
    // exact, so the sample must not be taken while the body could still move the object.
    runtime.Tick(1.0 / 60);
    const float left = zombie->transform()->Position().y;
    RunFor(1);
    EXPECT_EQ(zombie->transform()->Position().y, left) << "without its rigidbody it stays where code puts it";
    EXPECT_EQ(NamesAt({0, left + 1}), Names{"Body"});
    // The child keeps its local position (0, 1), so moving the parent to (3, 0) must put the box
    // at (3, 1).
    zombie->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(NamesAt({3, 1}), Names{"Body"});
}

// Counts the bodies in the physics world to show that hidden and destroyed objects leave none
// behind. Each of the two objects accounts for two bodies.
TEST_F(PhysicsTest, DestroyingAndHidingRemoveBodiesAndShowingBringsThemBack) {
    GameObject* wall                                  = MakeBox("Wall", {0, 0}, {1, 1}, false);
    wall->AddComponent<CircleCollider2D>()->isTrigger = true;  // a solid and a trigger: two bodies
    GameObject* kite                                  = MakeBox("Kite", {5, 0}, {1, 1}, true);
    kite->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);  // its body and a trigger carrier
    RunFor(0.1);
    EXPECT_EQ(world->BodyCount(), 4);
    EXPECT_TRUE(enters.empty()) << "the colliders of one object never touch each other";

    // The wall's two bodies must be gone as soon as it is hidden, because the count is read
    // without a tick. After showing it again a few frames run before the count.
    wall->SetActive(false);
    EXPECT_EQ(world->BodyCount(), 2);
    wall->SetActive(true);
    RunFor(0.1);
    EXPECT_EQ(world->BodyCount(), 4);
    // One entry for the box and one for the circle, both centred on the origin, so both came back.
    EXPECT_EQ(NamesAt({0, 0}).size(), 2u);

    Destroy(wall);
    Destroy(kite);
    runtime.Tick(1.0 / 60);
    EXPECT_EQ(world->BodyCount(), 0);
}

// --- template fields -------------------------------------------------------------

class PhysicsTemplateTest : public PhysicsTest {
protected:
    // The template builder must know the physics component names before Build is called, so
    // registration happens in the constructor, ahead of every test body.
    PhysicsTemplateTest() { RegisterPhysicsComponents(); }

    // Wraps a component list in the smallest template that builds. The name and path given here
    // reappear in the error text that the refusal tests compare, so changing either breaks them.
    GameObject* Build(const nlohmann::json& components) {
        return runtime.Templates().Build({{"name", "Thing"}, {"components", components}}, "templates/Thing.json",
                                         nullptr, nullptr);
    }
};

TEST_F(PhysicsTemplateTest, TemplatesNameTheComponentsAndSetTheirFields) {
    GameObject* thing = Build(nlohmann::json::parse(R"([
        {"type": "BoxCollider2D", "size": [2, 3], "offset": [0.5, 0], "isTrigger": true},
        {"type": "CircleCollider2D", "radius": 0.25},
        {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "velocity": [1, 2], "angularVelocity": 45,
         "gravityScale": 0.5, "mass": 3, "constraints": ["FreezePositionY", "FreezeRotation"]}
    ])"));
    ASSERT_NE(thing, nullptr);
    auto* box = thing->GetComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vector2{2, 3}));
    EXPECT_EQ(box->offset, (Vector2{0.5f, 0}));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FLOAT_EQ(thing->GetComponent<CircleCollider2D>()->radius, 0.25f);
    EXPECT_EQ(thing->GetComponent<PolygonCollider2D>()->points.size(), 3u);
    auto* body = thing->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->BodyType(), RigidbodyType2D::Kinematic);
    // Velocity reads back as written even though FreezePositionY is among the constraints. No step
    // has run yet at this point.
    EXPECT_EQ(body->Velocity(), (Vector2{1, 2}));
    EXPECT_FLOAT_EQ(body->AngularVelocity(), 45);
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->Mass(), 3);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    // The box covers x from -0.5 to 1.5 and y from -1.5 to 1.5, so it holds this point. The small
    // circle and the triangle do not reach it, so exactly one name comes back.
    EXPECT_EQ(NamesAt({1.4f, 1.4f}), Names{"Thing"}) << "the box, built from the template";
}

struct BadField {
    const char* component;
    const char* fields;   // JSON members besides "type"
    const char* message;  // expected after "templates/Thing.json: Thing.components[0] (<component>)"
};

class BadFieldTest : public PhysicsTemplateTest, public ::testing::WithParamInterface<BadField> {};

// Builds a one-component template from the row and expects a TemplateError. An exception of
// another type is not caught here and fails the test as well.
TEST_P(BadFieldTest, IsRefusedWithItsPlaceAndField) {
    const BadField& c      = GetParam();
    nlohmann::json  fields = nlohmann::json::parse(std::string("{") + c.fields + "}");
    fields["type"]         = c.component;
    try {
        // json::array makes the one-element list explicit. That element is what the message calls
        // components[0].
        Build(nlohmann::json::array({fields}));
        FAIL() << "accepted " << fields.dump();
    } catch (const TemplateError& error) {
        const std::string expected =
            std::string("templates/Thing.json: Thing.components[0] (") + c.component + ")" + c.message;
        // Compares the start of the message, so a row may stop early where the rest of the wording
        // does not matter.
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << error.what();
    }
}

// The misspelt "sise" shows that an unknown key is refused rather than skipped. The five-point
// outline has a dent at (1, 0.5): the path turns left at (2, 0) and right there, so it is not
// convex. The star passes a check of turn directions alone, so the outline must also be seen to go
// round just once. Test names add the index to the component, because names in a suite must be
// unique and components repeat.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(
        BadField{"BoxCollider2D", R"("size": [1, 0])",
                 ".size: expected [width, height] of at least 0.005, found [1,0]"},
        BadField{"BoxCollider2D", R"("size": "big")", ".size: expected [x, y], found \"big\""},
        BadField{"BoxCollider2D", R"("isTrigger": 1)", ".isTrigger: expected true or false, found 1"},
        BadField{"BoxCollider2D", R"("offset": [1, 2, 3])", ".offset: expected [x, y]"},
        BadField{"BoxCollider2D", R"("sise": [1, 1])", ": unknown field \"sise\""},
        BadField{"CircleCollider2D", R"("radius": -1)", ".radius: expected a radius of at least 0.005, found -1"},
        BadField{"PolygonCollider2D", R"("points": [[0, 0], [1, 0]])", ".points: a polygon needs 3 to 8 points"},
        BadField{"PolygonCollider2D", R"("points": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]])",
                 ".points: the points do not make a convex outline"},
        BadField{"PolygonCollider2D",  // a five-pointed star: every turn goes the same way, twice round
                 R"("points": [[0, 1], [0.59, -0.81], [-0.95, 0.31], [0.95, 0.31], [-0.59, -0.81]])",
                 ".points: the points do not make a convex outline"},
        BadField{"PolygonCollider2D", R"("points": [[0, 0], [1, "a"], [0, 1]])", ".points[1]: expected [x, y]"},
        BadField{"Rigidbody2D", R"("bodyType": "Floating")",
                 ".bodyType: expected one of \"Dynamic\", \"Kinematic\" or \"Static\", found \"Floating\""},
        BadField{"Rigidbody2D", R"("mass": 0)", ".mass: expected a number above 0, found 0"},
        BadField{"Rigidbody2D", R"("gravityScale": "low")", ".gravityScale: expected a number"},
        BadField{"Rigidbody2D", R"("constraints": ["FreezeZ"])",
                 ".constraints[0]: expected one of \"FreezePositionX\""}),
    [](const auto& named) { return std::string(named.param.component) + std::to_string(named.index); });

}  // namespace
}  // namespace engine::test

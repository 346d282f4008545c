// The five zombie templates, and what a broken zombie template reports.
#include "ZombieTestScene.h"
#include "combat/FilledSprite.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace zombie_test {
namespace {

// One row per zombie kind. The three flags are checked in both directions, so a template carrying
// a part that its kind should not have fails as surely as one lacking it.
struct TemplateCase {
    const char* name;
    // The last digit doubles as the enemy type: 2004 - 2000 gives type 4, whose head offset the
    // test looks up.
    int         templateId;
    const char* skeleton;
    const char* startAnimation;
    bool        shield, shoots, dropsHoles;
};

class ZombieTemplateTest : public ZombieScene, public ::testing::WithParamInterface<TemplateCase> {};

// Instantiates the template directly instead of calling Spawn, so no monster record is written
// over it and the values seen come from the template and the zombie's own start-up.
TEST_P(ZombieTemplateTest, CarriesWhatTheZombieNeeds) {
    const TemplateCase& c   = GetParam();
    engine::GameObject* obj = runtime->Templates().Instantiate("Zombie/" + std::to_string(c.templateId));
    ASSERT_NE(obj, nullptr);
    Zombie* z = obj->GetComponent<Zombie>();
    ASSERT_NE(z, nullptr);
    // The skeleton and its animation are read after one frame, once Start has had its turn.
    Frame();

    ASSERT_NE(z->skeletonAnimation(), nullptr);
    EXPECT_EQ(z->skeletonAnimation()->skeletonPath, c.skeleton);
    EXPECT_EQ(Animation(z), c.startAnimation);
    EXPECT_TRUE(z->skeletonAnimation()->GetAnimationState()->GetCurrent(0)->loop);

    // One kinematic body for the whole zombie, so that its own colliders never meet.
    auto* body = obj->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
    // Head and Body are required of every kind. Shield must be absent unless the row asks for it,
    // so a stray shield node is a failure too.
    for (const char* part : {"Head", "Body", "Shield"}) {
        engine::Transform* node = obj->transform()->Find(part);
        if (std::string(part) == "Shield" && !c.shield) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_NE(node, nullptr) << part;
        EXPECT_EQ(node->gameObject()->tag, part);
        auto* collider = node->GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << part;
        EXPECT_TRUE(collider->isTrigger);
        // A part attached to another body, or to none, would break the one-body rule above.
        EXPECT_EQ(collider->AttachedRigidbody(), body);
    }
    // The pets aim at the head offset: it lies inside the head (or, for the
    // shell zombie, inside the body).
    const float headY =
        obj->transform()->Position().y + Zombie::GetHeadOffset(static_cast<BaseDefine::EnemyType>(c.templateId - 2000));
    const float aimX    = obj->transform()->Position().x;
    bool        aimHits = false;
    // The probe sits 0.1 left of the zombie's root. The level holds other objects as well, so a
    // hit counts when its collider belongs to this zombie's hierarchy; which part was hit is not
    // checked.
    for (engine::Collider2D* hit : engine::PhysicsWorld::Find()->OverlapPoint({aimX - 0.1f, headY}))
        aimHits = aimHits || hit->transform()->IsChildOf(obj->transform());
    EXPECT_TRUE(aimHits) << "head offset " << headY;

    ASSERT_TRUE(z->hpBarObj);
    EXPECT_FALSE(z->hpBarObj->ActiveSelf());
    ASSERT_TRUE(z->health_Image);
    EXPECT_NE(z->health_Image->sprite, nullptr);
    ASSERT_TRUE(z->footstepSource);
    EXPECT_NE(z->footstepSource->Clip(), nullptr);
    ASSERT_TRUE(z->deathSource);
    EXPECT_NE(z->deathSource->Clip(), nullptr);
    // The projectile's template name and its muzzle node go together: a kind has both or neither.
    EXPECT_EQ(!z->bullet.empty(), c.shoots);
    EXPECT_EQ(static_cast<bool>(z->bulletPos), c.shoots);
    if (c.shoots) {
        // A non-empty name could still point nowhere, so it must also resolve to a template.
        EXPECT_TRUE(runtime->Templates().Exists(z->bullet));
    }
    EXPECT_EQ(!z->holePrefab.empty(), c.dropsHoles);
    if (c.dropsHoles) {
        EXPECT_TRUE(runtime->Templates().Exists(z->holePrefab));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZombieTemplateTest,
    ::testing::Values(TemplateCase{"Normal", 2001, "skeletons/zombie_normal.json", "XZ", false, false, false},
                      TemplateCase{"Strong", 2002, "skeletons/zombie_strong.json", "XZ", false, false, true},
                      TemplateCase{"Flight", 2003, "skeletons/zombie_flying.json", "FX", false, false, false},
                      TemplateCase{"Shell", 2004, "skeletons/zombie_shell.json", "XZ", false, true, false},
                      TemplateCase{"Shield", 2005, "skeletons/zombie_shield.json", "XZ", true, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// One fault per row, with a fragment that the error text must contain, such as the name of the
// missing node.
struct BrokenCase {
    const char*    name;
    nlohmann::json zombie;  // the Zombie component's values
    const char*    message;
};

class ZombieBrokenTemplateTest : public ZombieScene, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ZombieBrokenTemplateTest, IsRefusedWithWhatAndWhere) {
    const BrokenCase& c              = GetParam();
    // The parameter is const and shared, so the type is added to a copy; the rows then list just
    // the faulty field.
    nlohmann::json    zombie         = c.zombie;
    zombie["type"]                   = "Zombie";
    // The HpBar child exists but has no AudioSource. That lets NodeWithoutComponent find its node
    // and fail on the component, while MissingNode asks for HolePos, which is not there at all.
    const nlohmann::json description = {
        {"name", "Zombie2001"},
        {"components", {zombie}},
        {"children", {{{"name", "HpBar"}}}},
    };
    try {
        runtime->Templates().Build(description, "templates/Zombie/2001.json", nullptr, nullptr);
        // Reached when Build throws nothing; without it an accepted template would pass silently.
        FAIL() << "accepted";
    } catch (const engine::TemplateError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("templates/Zombie/2001.json"), std::string::npos) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ZombieBrokenTemplateTest,
                         ::testing::Values(BrokenCase{"UnknownField", {{"hpbarObj", "HpBar"}}, "hpbarObj"},
                                           BrokenCase{"WrongType", {{"a", "high"}}, "a"},
                                           BrokenCase{"MissingNode", {{"holePos", "HolePos"}}, "HolePos"},
                                           BrokenCase{
                                               "NodeWithoutComponent", {{"footstepSource", "HpBar"}}, "AudioSource"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zombie_test

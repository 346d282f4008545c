// A thrown weapon's frames: it leaves the hand on the first, an injector stuck
// in a zombie shows its last (plunger home, barrel empty), a weapon without
// frames keeps its picture, and every weapon's frames are pictures that load.
#include <string>
#include <vector>

#include "WeaponScene.h"
#include "combat/FrameAniamtion.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Runtime.h"

namespace weapon_test {
namespace {

// A frames value of -1 means no FrameAniamtion component at all, while 0 means a component with an
// empty list; both must leave the weapon's own picture in place. In expected, -1 stands for that
// own picture and any other value is an index into the frames.
struct SpritCase {
    const char* name;
    int         frames;    // pictures in the frame animation; -1: the weapon has none
    bool        renderer;  // the weapon draws with a sprite renderer
    bool        last;      // lastSprit after initSprit
    int         expected;  // the frame shown afterwards; -1: the picture it had
};

// Runs on a bare Runtime instead of the WeaponScene, because the object is put together by hand
// and needs no tables, templates or physics scene.
class AiHurtSpritTest : public ::testing::TestWithParam<SpritCase> {
protected:
    engine::Runtime runtime;
};

TEST_P(AiHurtSpritTest, ShowsTheFirstOrTheLastFrameOrLeavesThePicture) {
    const SpritCase&      c = GetParam();
    const engine::Sprite* own =
        engine::RenderSystem::Assets().Textures().Add("test/weapon_own", engine::Image(2, 2, {0, 0, 255, 255}));
    std::vector<const engine::Sprite*> frames;
    // For frames -1 and 0 the body does not run and the list stays empty, so those cases must
    // carry expected -1 or the index below would reach past its end.
    for (int i = 0; i < c.frames; ++i)
        frames.push_back(engine::RenderSystem::Assets().Textures().Add("test/weapon_frame" + std::to_string(i),
                                                                       engine::Image(2, 2, {255, 0, 0, 255})));
    engine::GameObject* obj = engine::GameObject::Create("Needle");
    // The object stays inactive until its picture, frames and autoPlay are set, so that activating
    // it finds the components already filled in.
    obj->SetActive(false);
    engine::SpriteRenderer* renderer = c.renderer ? obj->AddComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) renderer->sprite = own;
    if (c.frames >= 0) {
        auto* anim     = obj->AddComponent<FrameAniamtion>();
        anim->bg       = frames;
        // With playback off, the picture checked below can come only from initSprit and lastSprit.
        anim->autoPlay = false;
    }
    AiHurt* hurt = obj->AddComponent<AiHurt>();
    obj->SetActive(true);

    hurt->initSprit();
    if (c.last) hurt->lastSprit();
    if (renderer) {
        // The comparison is by pointer, which tells the frames apart although their pixels are all
        // the same red. With 3 frames and lastSprit called, expected is 2, the last index.
        const engine::Sprite* expected = c.expected < 0 ? own : frames[static_cast<size_t>(c.expected)];
        EXPECT_EQ(renderer->sprite, expected);
    }
    // This holds for the case without a frame animation too: both sides are then null.
    EXPECT_EQ(hurt->frameAniamtion.Get(), obj->GetComponent<FrameAniamtion>()) << "initSprit finds the frames";
    engine::Destroy(obj);
}

INSTANTIATE_TEST_SUITE_P(Frames, AiHurtSpritTest,
                         ::testing::Values(SpritCase{"ThrownShowsTheFirst", 3, true, false, 0},
                                           SpritCase{"StuckShowsTheLast", 3, true, true, 2},
                                           SpritCase{"OneFrameIsFirstAndLast", 1, true, true, 0},
                                           SpritCase{"NoFrameAnimationKeepsThePicture", -1, true, true, -1},
                                           SpritCase{"EmptyFramesKeepThePicture", 0, true, true, -1},
                                           SpritCase{"NoRendererIsLeftAlone", 3, false, true, -1}),
                         [](const auto& param) { return std::string(param.param.name); });

// Injectors do not animate in flight and end on their spent frame; the
// explosive weapons flicker (flame, fuse spark, pulse) all the way.
TEST_F(WeaponScene, EveryWeaponHasFramesThatLoadStartingWithItsThrownPicture) {
    for (const Prop_struct& row : ReadProp::init->Prop) {
        SCOPED_TRACE(row.ID);
        engine::GameObject* obj = runtime->Templates().Instantiate("Weapon/" + std::to_string(row.ID));
        ASSERT_NE(obj, nullptr);
        auto* anim     = obj->GetComponent<FrameAniamtion>();
        auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(renderer, nullptr);
        // Two frames are the least that let a first and a last picture differ; the assert also
        // keeps front() below from reading an empty list.
        ASSERT_GE(anim->bg.size(), 2u);
        for (const engine::Sprite* frame : anim->bg) EXPECT_NE(frame, nullptr);
        EXPECT_EQ(anim->bg.front(), renderer->sprite) << "the first frame is the picture it is thrown with";
        // The kind is read from the template's object name, not from the table row, and it decides
        // both autoPlay and the number of frames expected.
        const bool injector = obj->name.find("Needle") != std::string::npos;
        EXPECT_EQ(anim->autoPlay, !injector);
        if (injector) {
            // Exactly two, the thrown picture and the spent one, and they must differ or sticking
            // in a zombie would change nothing on screen.
            EXPECT_EQ(anim->bg.size(), 2u);
            EXPECT_NE(anim->bg.back(), anim->bg.front());
        }
        engine::Destroy(obj);
    }
}

TEST_F(WeaponScene, AnInjectorStuckInAZombieShowsItsSpentFrame) {
    Zombie* z = Spawn(2001, 101, {0, kGroundY});
    Frame();
    // Damage 10 on the body at combo 0 takes 10 of the zombie's 60 health, so it survives and the
    // injector has a living body to stay stuck in.
    Weapon*                         w      = Throw(1001, {-2.5f, PartY(z, "Body")}, 0, 10, kLine, 10);
    // The Weapon component is removed when the injector sticks, so w must not be used after that;
    // the reference to the object outlives it and turns false once the object is destroyed.
    engine::Ref<engine::GameObject> weapon = w->gameObject();
    auto*                           anim   = weapon->GetComponent<FrameAniamtion>();
    auto*                           sprite = weapon->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(anim, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(sprite->sprite, anim->bg.front()) << "in flight it shows the thrown frame";
    // The missing Weapon component is the sign that the flight is over. The picture is checked
    // right away, with no further frame, so the change has to come with the sticking itself.
    ASSERT_TRUE(RunUntil([&] { return weapon->GetComponent<Weapon>() == nullptr; }, 2)) << "it sticks";
    EXPECT_EQ(sprite->sprite, anim->bg.back());
    Frame();
    EXPECT_EQ(sprite->sprite, anim->bg.back()) << "and keeps it";
}

TEST_F(WeaponScene, ARocketFlickersThroughItsFlameFramesInFlight) {
    // Flying level at height 2, it stays clear of the ground, whose top is at -3.2, and no zombie
    // is spawned for it to strike.
    Weapon*                         w      = Throw(1002, {-6, 2}, 0, 2, kLine);
    engine::Ref<engine::GameObject> weapon = w->gameObject();
    auto*                           anim   = weapon->GetComponent<FrameAniamtion>();
    ASSERT_NE(anim, nullptr);
    std::vector<int> seen;
    for (int i = 0; i < 30 && weapon; ++i) {
        Frame();
        // Only changes are recorded, so a picture held for several steps counts once: 0, 0, 1, 1,
        // 2 becomes 0, 1, 2.
        if (seen.empty() || seen.back() != anim->ShownFrame()) seen.push_back(anim->ShownFrame());
    }
    // Four entries are needed before the first four are copied; the fourth, 0 again after 2,
    // proves that the animation loops instead of stopping at its end.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ((std::vector<int>(seen.begin(), seen.begin() + 4)), (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
}  // namespace weapon_test

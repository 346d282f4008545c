// Frame animations on the game clock: order of the frames, how long each
// shows, the end of a non-looping one, and which mode keeps playing while the
// game is paused.
#include "combat/FrameAniamtion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/UiImage.h"

namespace {

constexpr double kTick = 1.0 / 60;

class FrameAniamtionTest : public ::testing::Test {
protected:
    FrameAniamtionTest() {
        for (int i = 0; i < 3; ++i) {
            const std::string name = "test/frame" + std::to_string(i);
            frames.push_back(
                engine::RenderSystem::Assets().Textures().Add(name, engine::Image(2, 2, {255, 0, 0, 255})));
        }
    }
    ~FrameAniamtionTest() override { engine::Time::SetTimeScale(1); }

    // An animation of the three frames, enabled after its fields are set.
    FrameAniamtion* Make(bool clockwise, bool loop, bool perFrame, bool onImage = false) {
        engine::GameObject* obj = engine::GameObject::Create("weapon");
        obj->SetActive(false);
        if (onImage)
            obj->AddComponent<engine::UiImage>();
        else
            obj->AddComponent<engine::SpriteRenderer>();
        auto* anim      = obj->AddComponent<FrameAniamtion>();
        anim->bg        = frames;
        anim->time      = 0.1f;
        anim->clockwise = clockwise;
        anim->loop      = loop;
        anim->pause     = perFrame;
        anim->sprite    = !onImage;
        obj->SetActive(true);
        return anim;
    }
    // The frames shown over `seconds`, one entry per change, and when each change came.
    struct Run {
        std::vector<int>    shown;
        std::vector<double> at;
    };
    Run Play(FrameAniamtion* anim, double seconds) {
        Run  run;
        auto note = [&](double t) {
            const int f = anim->ShownFrame();
            if (f >= 0 && (run.shown.empty() || run.shown.back() != f)) {
                run.shown.push_back(f);
                run.at.push_back(t);
            }
        };
        note(0);
        const int ticks = static_cast<int>(std::lround(seconds / kTick));
        for (int i = 1; i <= ticks; ++i) {
            runtime.Tick(kTick);
            note(i * kTick);
        }
        return run;
    }
    // The picture on the target is the frame the animation says it shows.
    const engine::Sprite* Target(FrameAniamtion* anim) const {
        if (auto* r = anim->GetComponent<engine::SpriteRenderer>()) return r->sprite;
        return anim->GetComponent<engine::UiImage>()->sprite;
    }

    engine::Runtime                    runtime;
    std::vector<const engine::Sprite*> frames;
};

TEST_F(FrameAniamtionTest, ShowsTheFramesInOrderEachForItsTime) {
    struct Case {
        const char*      name;
        bool             clockwise, loop, perFrame;
        std::vector<int> shown;  // over 0.75 s: at most eight frames
    };
    const Case cases[] = {
        {"forwards", false, true, false, {0, 1, 2, 0, 1, 2, 0, 1}},
        {"backwards", true, true, false, {2, 1, 0, 2, 1, 0, 2, 1}},
        {"once: the first frame again, then it stops", false, false, false, {0, 1, 2, 0}},
        {"once backwards", true, false, false, {2, 1, 0, 2}},
        {"per frame, forwards", false, true, true, {0, 1, 2, 0, 1, 2, 0, 1}},
        {"per frame, backwards", true, true, true, {2, 1, 0, 2, 1, 0, 2, 1}},
        {"per frame, once: holds the last frame", false, false, true, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameAniamtion* anim = Make(c.clockwise, c.loop, c.perFrame);
        const Run       run  = Play(anim, 0.75);
        EXPECT_EQ(run.shown, c.shown);
        for (size_t k = 1; k < run.at.size(); ++k)
            EXPECT_NEAR(run.at[k] - run.at[k - 1], 0.1, kTick + 1e-6) << "frame " << k << " shows for its time";
        EXPECT_EQ(Target(anim), frames[static_cast<size_t>(anim->ShownFrame())]);
        engine::Destroy(anim->gameObject());
        runtime.Tick(kTick);
    }
}

// The routine runs on game time and stops with the game; the per-frame mode
// runs on unscaled time, for screens shown while the game is paused.
TEST_F(FrameAniamtionTest, OnlyThePerFrameModePlaysWhileTheGameIsPaused) {
    struct Case {
        const char* name;
        bool        perFrame;
        bool        plays;
    };
    for (const Case c : {Case{"routine", false, false}, Case{"per frame", true, true}}) {
        SCOPED_TRACE(c.name);
        FrameAniamtion* anim = Make(false, true, c.perFrame, /*onImage=*/true);
        runtime.Tick(kTick);
        engine::Time::SetTimeScale(0);
        const Run run = Play(anim, 0.5);
        EXPECT_EQ(run.shown.size() > 1, c.plays) << run.shown.size() << " frames";
        engine::Time::SetTimeScale(1);
        engine::Destroy(anim->gameObject());
        runtime.Tick(kTick);
    }
}

TEST_F(FrameAniamtionTest, PlayStartsOnlyWhatDoesNotStartItselfAndStopHoldsTheFrame) {
    FrameAniamtion* anim = Make(false, true, false);
    anim->autoPlay       = false;
    anim->Stop();
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(Play(anim, 0.3).shown, (std::vector<int>{0})) << "enabled without autoPlay: the last frame stays";
    anim->Play();
    Run run = Play(anim, 0.25);
    ASSERT_GE(run.shown.size(), 3u);
    anim->Stop();
    const int held = anim->ShownFrame();
    EXPECT_EQ(Play(anim, 0.5).shown, (std::vector<int>{held}));
}

}  // namespace

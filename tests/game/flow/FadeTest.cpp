// The fade mask between screens runs on real time: a delay of one second and
// twenty steps of 0.05 take the same frames whether the game runs or is paused.
#include <gtest/gtest.h>

#include <vector>

#include "flow/UIFadeMask.h"
#include "platform/core/GameObject.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"
#include "platform/ui/UiImage.h"
#include "world/Fade.h"

namespace {

struct FadeCase {
    const char* name;
    float       timeScale;
    float       delay;
    int         firstStepFrame;  // the frame whose end shows the first lower alpha
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeTest : public ::testing::TestWithParam<FadeCase> {
protected:
    engine::Runtime runtime;
};

TEST_P(FadeTest, FadesOutOnRealTime) {
    const FadeCase&     c     = GetParam();
    engine::GameObject* root  = engine::GameObject::Create("UIFadeMask");
    auto*               image = root->AddComponent<engine::UiImage>();
    image->color              = {0, 0, 0, 0};
    auto* fade                = root->AddComponent<Fade>();
    auto* mask                = root->AddComponent<UIFadeMask>();
    runtime.Tick(1.0 / 60);  // both take their parts at start
    engine::Time::SetTimeScale(c.timeScale);

    if (c.delay > 0)
        mask->MaskFade(c.delay);
    else
        mask->MaskFade();
    EXPECT_EQ(image->color.a, 1);
    EXPECT_TRUE(fade->isPlay);

    std::vector<int> stepFrames;
    float            last = 1;
    for (int frame = 1; frame <= 200 && fade->isPlay; ++frame) {
        runtime.Tick(1.0 / 60);
        if (image->color.a < last) {
            EXPECT_NEAR(last - image->color.a, Fade::kAlphaStep, 1e-5) << "frame " << frame;
            stepFrames.push_back(frame);
        }
        last = image->color.a;
    }
    ASSERT_EQ(stepFrames.size(), 20u);
    EXPECT_EQ(stepFrames.front(), c.firstStepFrame);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_FALSE(fade->isPlay);
    EXPECT_EQ(image->color.r, 0) << "only the alpha changes";
}

// At 60 frames a second: the delay runs out on the 61st frame (one second in
// floats lands a hair above 60 frames), then a step every second frame.
INSTANTIATE_TEST_SUITE_P(Speeds, FadeTest,
                         ::testing::Values(FadeCase{"Running", 1, 0, 2}, FadeCase{"Paused", 0, 0, 2},
                                           FadeCase{"PausedWithDelay", 0, 1, 63},
                                           FadeCase{"RunningWithDelay", 1, 1, 63}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

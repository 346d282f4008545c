// What the settings change in play: vibration on explosions and blows only when
// switched on and where the device can, and how head-shot numbers read.
#include <gtest/gtest.h>

#include <vector>

#include "combat/AiHurt.h"
#include "combat/HitSupport.h"
#include "flow/UIManager.h"
#include "game/world/WorldFixture.h"
#include "platform/device/Vibrator.h"

namespace {

// Stands in for the device's vibrator and keeps the calls in order. Vibrate records even while
// `available` is false, so the row with the device off reaches 0 only if the caller holds back by
// itself; filtering here would hide a missing check.
class RecordingVibrator final : public engine::Vibrator {
public:
    bool available = true;
    struct Buzz {
        float strength;
        int   milliseconds;
    };
    std::vector<Buzz> buzzes;
    bool              Available() const override { return available; }
    void              Vibrate(float strength, int milliseconds) override { buzzes.push_back({strength, milliseconds}); }
};

TEST(SettingsTest, ExplosionsVibrateOnlyWhenSwitchedOnAndTheDeviceCan) {
    WorldFixture      world;
    RecordingVibrator vibrator;
    world.runtime.Provide<engine::Vibrator>(&vibrator);
    // The row that does buzz has to stay last: the loop clears the record at the start of a pass,
    // not at its end, so the checks after the loop read what this row left behind.
    const struct {
        bool   setting;
        bool   device;
        size_t buzzes;
    } cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 2}};
    for (const auto& c : cases) {
        vibrator.buzzes.clear();
        vibrator.available = c.device;
        world.data->SetVibration(c.setting);
        // Two blasts, one buzz each, which is where the 2 in the last row comes from.
        hit::ShakeForBomb();
        hit::ShakeForRocket();
        EXPECT_EQ(vibrator.buzzes.size(), c.buzzes) << "setting " << c.setting << ", device " << c.device;
    }
    // Stops the test before buzzes[0] is read from an empty vector.
    ASSERT_FALSE(vibrator.buzzes.empty());
    EXPECT_FLOAT_EQ(vibrator.buzzes[0].strength, hit::kBlastVibration);
    EXPECT_EQ(vibrator.buzzes[0].milliseconds, hit::kBlastVibrationMs);
}

TEST(SettingsTest, HeadShotMarksMakeHeadShotsReadBySizeAndAStar) {
    const std::string star = UIManager::kHeadShotMark;
    const struct {
        const char* color;
        int         size;
        bool        marks;
        std::string text;
        int         shownSize;
    } cases[] = {
        {AiHurt::kHeadColor, AiHurt::kHeadFontSize, false, "110", AiHurt::kHeadFontSize},
        {AiHurt::kHeadColor, AiHurt::kHeadFontSize, true, star + "110", AiHurt::kHeadFontSize + 2},
        {AiHurt::kBodyColor, AiHurt::kBodyFontSize, true, "110", AiHurt::kBodyFontSize},
    };
    for (const auto& c : cases) {
        // 109.6 must read 110, so the number is rounded and not cut to 109. The body-shot row has
        // the marks switched on and still gets neither star nor larger size, so the switch alone
        // doesn't mark a number.
        const UIManager::DamageLabel label = UIManager::DamageNumberLabel(109.6, c.color, c.size, c.marks);
        EXPECT_EQ(label.text, c.text) << c.color << " marks " << c.marks;
        EXPECT_EQ(label.fontSize, c.shownSize) << c.color << " marks " << c.marks;
    }
}

}  // namespace

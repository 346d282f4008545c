// What the settings change in play: vibration on explosions and blows only when
// switched on and where the device can, and how head-shot numbers read.
#include <gtest/gtest.h>

#include <vector>

#include "combat/AiHurt.h"
#include "combat/DamageTextPool.h"
#include "combat/HitSupport.h"
#include "flow/UIManager.h"
#include "game/world/WorldFixture.h"
#include "platform/device/Vibrator.h"

namespace {

// Checks two effects of the settings in play. The vibrator here only records the strength and
// length of each buzz it is asked for, so a test can count buzzes and set whether the device can
// vibrate at all. The first test hands it to the world's runtime before calling the hit helpers,
// since they take no vibrator argument. The second needs no world: it passes a damage value, a
// font size and two flags to a label function and compares the result.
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
    const struct {
        bool   setting;
        bool   device;
        size_t buzzes;
    } cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 2}};
    for (const auto& c : cases) {
        // One vibrator serves all the rows, so its record is emptied to keep each count separate.
        vibrator.buzzes.clear();
        vibrator.available = c.device;
        world.data->SetVibration(c.setting);
        hit::ShakeForBomb();
        hit::ShakeForRocket();
        EXPECT_EQ(vibrator.buzzes.size(), c.buzzes) << "setting " << c.setting << ", device " << c.device;
    }
    // The last row leaves its two buzzes in place because the clear sits at the top of the loop.
    // The assert guards the reads of element 0 below.
    ASSERT_FALSE(vibrator.buzzes.empty());
    EXPECT_FLOAT_EQ(vibrator.buzzes[0].strength, hit::kBlastVibration);
    EXPECT_EQ(vibrator.buzzes[0].milliseconds, hit::kBlastVibrationMs);
}

TEST(SettingsTest, HeadShotMarksMakeHeadShotsReadBySizeAndAStar) {
    const std::string star = damage_numbers::kHeadShotMark;
    // The mark follows what the hit says, not the number's colour.
    const struct {
        bool        headShot;
        int         size;
        bool        marks;
        std::string text;
        int         shownSize;
    } cases[] = {
        {true, AiHurt::kHeadFontSize, false, "110", AiHurt::kHeadFontSize},
        {true, AiHurt::kHeadFontSize, true, star + "110", AiHurt::kHeadFontSize + 2},
        {false, AiHurt::kBodyFontSize, true, "110", AiHurt::kBodyFontSize},
        {false, AiHurt::kShieldBombSize, true, "110", AiHurt::kShieldBombSize},
    };
    for (const auto& c : cases) {
        // 109.6 must round to 110, where cutting off the fraction would give 109.
        const damage_numbers::Label label = damage_numbers::LabelFor(109.6, c.size, c.headShot, c.marks);
        EXPECT_EQ(label.text, c.text) << "head shot " << c.headShot << " marks " << c.marks;
        EXPECT_EQ(label.fontSize, c.shownSize) << "head shot " << c.headShot << " marks " << c.marks;
    }
}

}  // namespace

// The five zombie skeletons: every animation the zombie logic plays is there,
// loops where the logic loops it without a jump at the seam, and raises the events
// that drive the logic (steps, blows, shots, the hole) in an order and at times
// that make sense.
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/SkeletonData.h"

namespace engine {
namespace {

std::shared_ptr<const SkeletonData> LoadZombie(const std::string& file) {
    std::string error;
    auto        data = SkeletonData::Load(std::filesystem::path(UV_SOURCE_ASSETS) / "skeletons" / file, error);
    EXPECT_TRUE(data) << error;
    return data;
}

std::vector<BonePose> PoseAt(const SkeletonData& data, const Animation& animation, float time) {
    std::vector<BonePose> setup, pose;
    for (const auto& bone : data.bones) setup.push_back(bone.setup);
    pose = setup;
    animation.PoseBones(time, setup, pose);
    return pose;
}

// Same pose, angles compared round the circle.
void ExpectSamePose(const SkeletonData& data, const std::vector<BonePose>& a, const std::vector<BonePose>& b,
                    const std::string& what) {
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string where = what + ", bone " + data.bones[i].name;
        EXPECT_NEAR(std::remainder(a[i].rotation - b[i].rotation, 360.0f), 0, 0.05f) << where;
        EXPECT_NEAR(a[i].x, b[i].x, 1e-4f) << where;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-4f) << where;
        EXPECT_NEAR(a[i].scaleX, b[i].scaleX, 1e-4f) << where;
        EXPECT_NEAR(a[i].scaleY, b[i].scaleY, 1e-4f) << where;
    }
}

std::string EventName(const SkeletonData& data, const Animation::EventKey& key) {
    return data.events[static_cast<size_t>(key.event)].name + ":" + key.text;
}

struct ZombieAnimation {
    const char*              file;
    const char*              animation;
    bool                     loop;    // as the zombie logic plays it
    std::vector<std::string> events;  // "name:text" in time order
};

void PrintTo(const ZombieAnimation& c, std::ostream* os) { *os << c.file << " " << c.animation; }

const std::vector<std::string> kWalk       = {"DJ:xz", "DJ:dj", "SY:jby", "DJ:xz", "DJ:dj", "SY:jby"};
const std::vector<std::string> kStrongWalk = {"DJ:xz", "DJ:dj", "DJ:xz", "DJ:dj"};  // its "dj" plays the thud

class ZombieSkeletons : public ::testing::TestWithParam<ZombieAnimation> {};

TEST_P(ZombieSkeletons, AnimationLoopsAndRaisesWhatTheLogicWaitsFor) {
    const ZombieAnimation& c    = GetParam();
    auto                   data = LoadZombie(c.file);
    ASSERT_TRUE(data);
    const Animation* a = data->FindAnimation(c.animation);
    ASSERT_TRUE(a) << c.file << " has no " << c.animation;
    ASSERT_GT(a->duration, 0);

    std::vector<std::string> events;
    for (const auto& key : a->events) {
        events.push_back(EventName(*data, key));
        // Strictly inside, so that a completion never comes before the event.
        EXPECT_GE(key.time, 0) << events.back();
        EXPECT_LT(key.time, a->duration) << events.back();
    }
    EXPECT_EQ(events, c.events);

    if (c.loop) ExpectSamePose(*data, PoseAt(*data, *a, 0), PoseAt(*data, *a, a->duration), "loop seam");
}

INSTANTIATE_TEST_SUITE_P(Shipped, ZombieSkeletons,
                         ::testing::Values(ZombieAnimation{"zombie_normal.json", "XZ", true, kWalk},
                                           ZombieAnimation{"zombie_normal.json", "DJ", true, {}},
                                           ZombieAnimation{"zombie_normal.json", "GJ", false, {"GJ:gj"}},
                                           ZombieAnimation{"zombie_normal.json", "SW", false, {}},
                                           ZombieAnimation{"zombie_strong.json", "XZ", true, kStrongWalk},
                                           ZombieAnimation{"zombie_strong.json", "DJ", true, {}},
                                           // The blow lands with both fists on the ground, which opens the hole.
                                           ZombieAnimation{"zombie_strong.json", "GJ", false, {"GJ:gj", "DJ:gh"}},
                                           ZombieAnimation{"zombie_strong.json", "SW", false, {}},
                                           // The flyer moves for as long as it flies: one lift-off and never a plant.
                                           ZombieAnimation{"zombie_flying.json", "FX", true, {"DJ:xz"}},
                                           ZombieAnimation{"zombie_flying.json", "DJ", true, {}},
                                           ZombieAnimation{"zombie_flying.json", "XL", false, {}},
                                           ZombieAnimation{"zombie_flying.json", "GJ", false, {"GJ:gj"}},
                                           ZombieAnimation{"zombie_flying.json", "SW1", false, {}},
                                           ZombieAnimation{"zombie_flying.json", "SW2", false, {}},
                                           ZombieAnimation{"zombie_flying.json", "SW3", false, {}},
                                           ZombieAnimation{"zombie_shell.json", "XZ", true, kWalk},
                                           ZombieAnimation{"zombie_shell.json", "DJ", true, {}},
                                           ZombieAnimation{"zombie_shell.json", "FS", false, {"DJ:fs"}},
                                           ZombieAnimation{"zombie_shell.json", "SW", false, {}},
                                           ZombieAnimation{"zombie_shield.json", "XZ", true, kWalk},
                                           ZombieAnimation{"zombie_shield.json", "DJ", true, {}},
                                           ZombieAnimation{"zombie_shield.json", "SW", false, {}}),
                         [](const auto& param) {
                             std::string file = param.param.file;
                             return file.substr(0, file.find('.')) + "_" + param.param.animation;
                         });

// A step carries the zombie on between its lift-off and its plant: each "xz" is
// followed, strictly later, by its "dj", and a step's sound falls on its plant.
class ZombieWalk : public ::testing::TestWithParam<const char*> {};

TEST_P(ZombieWalk, EachStepLiftsOffBeforeItPlants) {
    auto data = LoadZombie(GetParam());
    ASSERT_TRUE(data);
    const Animation* walk = data->FindAnimation("XZ");
    ASSERT_TRUE(walk);
    std::vector<const Animation::EventKey*> steps;
    std::vector<float>                      plants, sounds;
    for (const auto& key : walk->events) {
        if (EventName(*data, key) == "SY:jby") sounds.push_back(key.time);
        if (data->events[static_cast<size_t>(key.event)].name != "DJ") continue;
        steps.push_back(&key);
        if (key.text == "dj") plants.push_back(key.time);
    }
    ASSERT_EQ(steps.size() % 2, 0u);
    ASSERT_FALSE(steps.empty());
    for (size_t i = 0; i < steps.size(); i += 2) {
        EXPECT_EQ(steps[i]->text, "xz") << "step " << i / 2;
        EXPECT_EQ(steps[i + 1]->text, "dj") << "step " << i / 2;
        EXPECT_LT(steps[i]->time, steps[i + 1]->time) << "step " << i / 2;
    }
    if (!sounds.empty()) {
        EXPECT_EQ(sounds, plants);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ZombieWalk,
                         ::testing::Values("zombie_normal.json", "zombie_strong.json", "zombie_shell.json",
                                           "zombie_shield.json"),
                         [](const auto& param) {
                             std::string file = param.param;
                             return file.substr(0, file.find('.'));
                         });

// "SW2" is queued to follow "SW1" without a crossfade, and the crash "SW3"
// starts where the fall holds: each must begin in the pose the last one ends in.
TEST(ZombieFlyingDeath, EachPartStartsWhereTheLastEnds) {
    auto data = LoadZombie("zombie_flying.json");
    ASSERT_TRUE(data);
    const char* order[] = {"SW1", "SW2", "SW3"};
    for (int i = 0; i + 1 < 3; ++i) {
        const Animation* from = data->FindAnimation(order[i]);
        const Animation* to   = data->FindAnimation(order[i + 1]);
        ASSERT_TRUE(from && to);
        ExpectSamePose(*data, PoseAt(*data, *from, from->duration), PoseAt(*data, *to, 0),
                       std::string(order[i]) + " -> " + order[i + 1]);
    }
}

TEST(ZombieSkeletonArt, EveryImageExists) {
    for (const char* file : {"zombie_normal.json", "zombie_strong.json", "zombie_flying.json", "zombie_shell.json",
                             "zombie_shield.json"}) {
        auto data = LoadZombie(file);
        ASSERT_TRUE(data) << file;
        for (const auto& slot : data->slots) {
            for (const auto& a : slot.attachments) {
                if (a.kind != SkeletonData::AttachmentKind::Image) continue;
                EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(UV_SOURCE_ASSETS) / a.image))
                    << file << ": " << a.image;
            }
        }
    }
}

}  // namespace
}  // namespace engine

// The shipped character skeletons: they load, carry the animations the game
// plays, raise the events its logic waits for in the right order, and point at
// art that exists.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/SkeletonData.h"

namespace engine {
namespace {

// One row per shipped animation, with the complete list of events it has to raise. An empty list
// means that it must raise none.
struct AnimationCase {
    const char*              file;
    const char*              animation;
    std::vector<std::string> events;  // "name:text" in time order
};

class SkeletonFiles : public ::testing::TestWithParam<AnimationCase> {};

// Reports a failure with the loader's message but still returns, since a fatal assertion needs a
// void function. Callers must check for null before using the result.
std::shared_ptr<const SkeletonData> Load(const char* file) {
    std::string error;
    auto        data = SkeletonData::Load(std::filesystem::path(UV_SOURCE_ASSETS) / "skeletons" / file, error);
    EXPECT_TRUE(data) << error;
    return data;
}

TEST_P(SkeletonFiles, AnimationRaisesTheEventsTheGameWaitsFor) {
    auto data = Load(GetParam().file);
    ASSERT_TRUE(data);
    const Animation* a = data->FindAnimation(GetParam().animation);
    ASSERT_TRUE(a) << GetParam().animation;
    EXPECT_GT(a->duration, 0);
    std::vector<std::string> events;
    for (const auto& key : a->events) {
        // key.event is an index into the skeleton's declared events, so name and text join into a
        // string such as START:fs.
        events.push_back(data->events[static_cast<size_t>(key.event)].name + ":" + key.text);
        // Strictly inside the animation, so that a completion never comes first.
        EXPECT_LT(key.time, a->duration) << events.back();
    }
    // Order and repeats count too: houtui must raise SY:jby twice.
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, SkeletonFiles,
    ::testing::Values(AnimationCase{"player.json", "daiji", {}}, AnimationCase{"player.json", "xuli", {}},
                      AnimationCase{"player.json", "touzhi", {"START:fs", "START:js"}},
                      AnimationCase{"player.json", "yubeishouji", {}}, AnimationCase{"player.json", "shiwang", {}},
                      AnimationCase{"player.json", "houtui", {"SY:jby", "SY:jby"}},
                      AnimationCase{"player.json", "benpao", {"SY:jby", "SY:jby"}},
                      AnimationCase{"player.json", "shengli", {}}, AnimationCase{"player.json", "shibai", {}},
                      AnimationCase{
                          "zombie_normal.json", "XZ", {"DJ:xz", "DJ:dj", "SY:jby", "DJ:xz", "DJ:dj", "SY:jby"}},
                      AnimationCase{"zombie_normal.json", "DJ", {}},
                      AnimationCase{"zombie_normal.json", "GJ", {"GJ:gj"}},
                      AnimationCase{"zombie_normal.json", "SW", {}}),
    [](const auto& param) {
        // Test names may not contain a dot, so the extension is cut off: player.json with daiji
        // gives player_daiji.
        return std::string(param.param.file).substr(0, std::string(param.param.file).find('.')) + "_" +
               param.param.animation;
    });

TEST(SkeletonFileArt, EveryImageExists) {
    for (const char* file : {"player.json", "zombie_normal.json"}) {
        auto data = Load(file);
        ASSERT_TRUE(data);
        // Goes through all attachments of a slot, not only the one shown at setup, since an
        // animation can switch to the others.
        for (const auto& slot : data->slots) {
            for (const auto& a : slot.attachments) {
                // Shape attachments are drawn without a file, so only images have a path to check.
                if (a.kind != SkeletonData::AttachmentKind::Image) continue;
                EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(UV_SOURCE_ASSETS) / a.image))
                    << file << ": " << a.image;
            }
        }
    }
}

}  // namespace
}  // namespace engine

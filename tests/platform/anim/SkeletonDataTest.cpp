/*
 * Checks how skeleton JSON becomes data and how bad input is turned away. The good cases parse a
 * text, then compare converted units, defaults, pivots and mix times. The bad cases run one
 * parameterised test over a table: each must return null and give one exact error made of the file
 * name, the place that went wrong and the reason. Loading from disk is checked last, with files in
 * a temporary folder.
 */
#include "platform/anim/SkeletonData.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "TestSkeleton.h"

namespace engine {
namespace {

TEST(SkeletonData, ReadsPixelsAsWorldUnitsAndFillsDefaults) {
    auto data = test::LoadTestSkeleton();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "tester");
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].setup.x, 1.0f);  // 100 px
    EXPECT_FLOAT_EQ(data->bones[1].length, 0.5f);
    EXPECT_FLOAT_EQ(data->bones[1].setup.scaleX, 1.0f);

    // FindSlot gives a signed index, hence the cast. setupAttachment counts within the slot's own
    // attachments, and -1 means that the slot starts empty, as badge does.
    const auto& face = data->slots[static_cast<size_t>(data->FindSlot("face"))];
    EXPECT_EQ(face.attachments[static_cast<size_t>(face.setupAttachment)].name, "calm");
    EXPECT_EQ(data->slots[static_cast<size_t>(data->FindSlot("badge"))].setupAttachment, -1);
    const auto& box = data->slots[0].attachments[0];
    EXPECT_EQ(box.kind, SkeletonData::AttachmentKind::Rect);
    EXPECT_EQ(box.color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(box.height, 2.0f);

    // Durations default to the last key; event texts to the declared text.
    EXPECT_FLOAT_EQ(data->FindAnimation("attack")->duration, 0.5f);
    // The first step key has no text and takes xz from the event's declaration; the second
    // overrides it with dj.
    const auto& walk = *data->FindAnimation("walk");
    ASSERT_EQ(walk.events.size(), 2u);
    EXPECT_EQ(walk.events[0].text, "xz");
    EXPECT_EQ(walk.events[1].text, "dj");
    EXPECT_EQ(data->FindAnimation("missing"), nullptr);
}

TEST(SkeletonData, PivotIsMeasuredFromTheImageTopLeft) {
    std::string error;
    auto        data = SkeletonData::Parse(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}],
        "attachments": {"s": {"a": {"image": "x.svg", "width": 200, "height": 100, "pivot": [50, 100]}}}})",
                                           "pivot.json", error);
    ASSERT_TRUE(data) << error;
    const auto& a = data->slots[0].attachments[0];
    // In pixels from the top left, x is 50 / 200 = 0.25. The y axis is turned over, so 100 of 100
    // px down becomes 1 - 1 = 0.
    EXPECT_FLOAT_EQ(a.pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(a.pivot.y, 0.0f);  // the bottom edge
    // The pivot lands on the bone's origin; the image's far corner 1.5 right, 1 up.
    Vector2 corner = a.LocalMatrix().Apply({1, 1});
    // (1, 1) is the top right corner of the image, which is 2 x 1 units: (1 - 0.25) x 2 = 1.5 and
    // (1 - 0) x 1 = 1.
    EXPECT_NEAR(corner.x, 1.5f, 1e-6);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6);
}

TEST(SkeletonData, MixTableGivesPairsAndTheDefault) {
    std::string error;
    auto        data = SkeletonData::Parse(R"({"bones": [{"name": "root"}],
        "animations": {"a": {"duration": 1}, "b": {"duration": 1}},
        "mix": {"default": 0.2, "pairs": [{"from": "a", "to": "b", "duration": 0.05}]}})",
                                           "mix.json", error);
    ASSERT_TRUE(data) << error;
    const Animation &a = *data->FindAnimation("a"), &b = *data->FindAnimation("b");
    // Pairs have a direction: a to b has its own time, while b to a is not listed and gets the
    // default.
    EXPECT_FLOAT_EQ(data->MixDuration(a, b), 0.05f);
    EXPECT_FLOAT_EQ(data->MixDuration(b, a), 0.2f);
}

// One malformed document. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* json;
    const char* expected;  // the whole error after "bad.json: "
};

class BadSkeleton : public ::testing::TestWithParam<BadCase> {};

// Compares the whole message, so a change of wording or of the reported path breaks the matching
// case.
TEST_P(BadSkeleton, IsRefusedWithFileAndPath) {
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(GetParam().json, "bad.json", error), nullptr);
    EXPECT_EQ(error, std::string("bad.json: ") + GetParam().expected);
}

// ROOT and SLOT are pieces of a JSON object without its outer braces. A case joins them to its own
// raw strings by literal concatenation and must supply the braces and the commas between the
// pieces.
#define ROOT R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])"
// Gives slot s one attachment named a. UnknownAttachmentKey needs it so that the slot is found and
// the lookup fails only on b.
#define SLOT \
    R"("slots": [{"name": "s", "bone": "arm"}], "attachments": {"s": {"a": {"shape": "rect", "width": 1, "height": 1}}})"

// Each document has to fail with a single message. For example, KeysOutOfOrder puts 0.2 after 0.5,
// and the path ends in rotate[1], the zero-based index of the later entry; KeyAfterDuration has a
// key at 1.5 s in a 1 s animation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSkeleton,
    ::testing::Values(
        BadCase{"Syntax", "{\n  \"bones\": [,]\n}",
                "parse error at line 2, column 13: syntax error while parsing value - unexpected ','; expected '[', "
                "'{', or a literal"},
        BadCase{"NoBones", R"({"slots": []})", "bones: missing field"},
        BadCase{"UnknownField", R"({"bones": [{"name": "root", "rotaton": 5}]})", "bones[0].rotaton: unknown field"},
        BadCase{"ParentAfterChild",
                R"({"bones": [{"name": "root"}, {"name": "a", "parent": "b"}, {"name": "b", "parent": "root"}]})",
                "bones[1].parent: unknown bone 'b' (parents must come before children)"},
        BadCase{"SecondRoot", R"({"bones": [{"name": "root"}, {"name": "a"}]})",
                "bones[1].parent: missing (only the first bone is a root)"},
        BadCase{"WrongType", R"({"bones": [{"name": "root", "x": "12"}]})",
                "bones[0].x: expected a number, found a string"},
        BadCase{"SlotOnUnknownBone", R"({)" ROOT R"(, "slots": [{"name": "s", "bone": "leg"}]})",
                "slots[0].bone: unknown bone 'leg'"},
        BadCase{"MissingSetupAttachment",
                R"({)" ROOT R"(, "slots": [{"name": "s", "bone": "arm", "attachment": "x"}]})",
                "slots[0].attachment: slot 's' has no attachment 'x'"},
        BadCase{"BadColour", R"({)" ROOT R"(, "slots": [{"name": "s", "bone": "arm", "color": "ff00zz"}]})",
                "slots[0].color: expected hexadecimal digits in colour 'ff00zz'"},
        BadCase{"ImageAndShape", R"({)" ROOT R"(, "slots": [{"name": "s", "bone": "arm"}],
                 "attachments": {"s": {"a": {"image": "x.svg", "shape": "rect", "width": 1, "height": 1}}}})",
                "attachments.s.a: an attachment has either \"image\" or \"shape\""},
        BadCase{"ZeroWidth", R"({)" ROOT R"(, "slots": [{"name": "s", "bone": "arm"}],
                 "attachments": {"s": {"a": {"image": "x.svg", "width": 0, "height": 1}}}})",
                "attachments.s.a.width: must be above 0"},
        BadCase{"KeysOutOfOrder",
                R"({)" ROOT
                R"(, "animations": {"run": {"bones": {"arm": {"rotate": [{"time": 0.5}, {"time": 0.2}]}}}}})",
                "animations.run.bones.arm.rotate[1].time: keys must be in increasing time order"},
        BadCase{"KeyAfterDuration",
                R"({)" ROOT
                R"(, "animations": {"run": {"duration": 1, "bones": {"arm": {"translate": [{"time": 1.5}]}}}}})",
                "animations.run.duration: a key lies at 1.500000 s, after the duration"},
        BadCase{"UnknownCurve",
                R"({)" ROOT
                R"(, "animations": {"run": {"bones": {"arm": {"scale": [{"time": 0, "curve": "bouncy"}]}}}}})",
                "animations.run.bones.arm.scale[0].curve: unknown curve 'bouncy' (linear, stepped, easeIn, easeOut, "
                "easeInOut or [cx1, cy1, cx2, cy2])"},
        BadCase{"TimelineOnUnknownBone", R"({)" ROOT R"(, "animations": {"run": {"bones": {"leg": {}}}}})",
                "animations.run.bones.leg: unknown bone 'leg'"},
        BadCase{"UnknownAttachmentKey",
                R"({)" ROOT "," SLOT
                R"(, "animations": {"run": {"slots": {"s": {"attachment": [{"time": 0, "name": "b"}]}}}}})",
                "animations.run.slots.s.attachment[0].name: slot 's' has no attachment 'b'"},
        BadCase{"UndeclaredEvent", R"({)" ROOT R"(, "animations": {"run": {"events": [{"time": 0, "name": "DJ"}]}}})",
                "animations.run.events[0].name: undeclared event 'DJ' (add it to events)"},
        BadCase{"MixOfUnknownAnimation",
                R"({)" ROOT R"(, "mix": {"pairs": [{"from": "a", "to": "b", "duration": 1}]}})",
                "mix.pairs[0].from: unknown animation 'a'"}),
    [](const auto& param) { return std::string(param.param.name); });

#undef ROOT
#undef SLOT

TEST(SkeletonData, LoadNamesTheFileAndDefaultsTheNameToIt) {
    auto dir = std::filesystem::temp_directory_path() / "uv_anim_load_test";
    std::filesystem::create_directories(dir);
    {
        // Each temporary stream closes at the end of its statement, so Load sees complete files.
        std::ofstream(dir / "ghoul.json") << R"({"bones": [{"name": "root"}]})";
        std::ofstream(dir / "broken.json") << R"({"bones": 3})";
    }
    std::string error;
    auto        ghoul = SkeletonData::Load(dir / "ghoul.json", error);
    ASSERT_TRUE(ghoul) << error;
    // The JSON has no name, so the file name without its extension is used.
    EXPECT_EQ(ghoul->name, "ghoul");

    EXPECT_EQ(SkeletonData::Load(dir / "broken.json", error), nullptr);
    EXPECT_EQ(error, (dir / "broken.json").string() + ": bones: expected an array");
    // A file that does not exist also gives null and an error. Only the file name is checked in
    // the text, not the wording.
    EXPECT_EQ(SkeletonData::Load(dir / "none.json", error), nullptr);
    EXPECT_NE(error.find("none.json"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine

/*
 * Poses the small test skeleton by hand and checks where bones and images end up in world units,
 * then checks the switching of slot attachments. Changes to a bone's pose reach world positions
 * and attachment matrices through UpdateWorldTransform, so the tests call it between writing a
 * pose and reading the result.
 */
#include "platform/anim/Skeleton.h"

#include <gtest/gtest.h>

#include "TestSkeleton.h"
#include "platform/log/Debug.h"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
}

TEST(Skeleton, WorldTransformsChainFromTheRoot) {
    Skeleton skeleton(test::LoadTestSkeleton());
    auto*    root       = skeleton.FindBone("root");
    auto*    arm        = skeleton.FindBone("arm");
    root->pose.rotation = 90;
    root->pose.scaleX   = 2;  // stretches the arm's offset along the root's x
    arm->pose.rotation  = 90;
    skeleton.UpdateWorldTransform();
    ExpectNear(arm->WorldPosition(), {0, 2});                            // (1, 0) scaled, then turned
    // In the root's frame the hand lies (0, 0.5) from the arm. The root's x scale leaves that
    // alone, and its 90 degree turn makes it (-0.5, 0), added to the arm's (0, 2).
    ExpectNear(skeleton.FindBone("hand")->WorldPosition(), {-0.5f, 2});  // 0.5 along the arm, turned twice
}

TEST(Skeleton, AttachmentMatrixPlacesTheImageOnItsBone) {
    Skeleton skeleton(test::LoadTestSkeleton());
    skeleton.FindBone("arm")->pose.rotation = 90;
    skeleton.UpdateWorldTransform();
    const auto* face = skeleton.FindSlot("face");
    // A centred 0.4 x 0.4 image on the arm at (1, 0): its centre is the bone's origin.
    Affine2D m = skeleton.AttachmentMatrix(*face);
    ExpectNear(m.Apply({0.5f, 0.5f}), {1, 0});
    ExpectNear(m.Apply({1, 0.5f}), {1, 0.2f});  // the right edge, turned up
}

TEST(Skeleton, SetAttachmentShowsHidesAndRefusesUnknownNames) {
    Skeleton skeleton(test::LoadTestSkeleton());
    EXPECT_TRUE(skeleton.SetAttachment("face", "angry"));
    EXPECT_EQ(skeleton.FindSlot("face")->Attachment()->name, "angry");
    EXPECT_TRUE(skeleton.SetAttachment("face", ""));
    EXPECT_EQ(skeleton.FindSlot("face")->Attachment(), nullptr);

    Debug::Capture capture;
    EXPECT_FALSE(skeleton.SetAttachment("face", "sad"));
    EXPECT_FALSE(skeleton.SetAttachment("tail", "star"));
    // A refused name leaves the slot as it was, here still empty from the earlier call.
    EXPECT_EQ(skeleton.FindSlot("face")->Attachment(), nullptr);
    EXPECT_TRUE(capture.Contains("'tester': slot 'face' has no attachment 'sad'"));
    EXPECT_TRUE(capture.Contains("'tester': no slot 'tail'"));

    skeleton.SetToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("face")->Attachment()->name, "calm");
}

}  // namespace
}  // namespace engine

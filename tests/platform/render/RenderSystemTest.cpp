// The whole chain on real pixels: a scene with a camera and sprites, one
// runtime frame, SDL's software renderer on the offscreen driver.
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

TEST(RenderSystem, FrameShowsTheSceneThroughTheMainCamera) {
    test::ArtFolder art;
    art.Write("art/flag.svg", test::TwoToneSvg(100, 60, "#ff0000", "#0000ff"));
    auto backend = SdlRenderBackend::Create({.headless = true});
    ASSERT_NE(backend, nullptr);
    Graphics graphics(*backend, art.Root());
    Runtime  runtime{RuntimeSettings{art.Root()}};
    runtime.AddSystem(std::make_unique<RenderSystem>(graphics));

    GameObject* cam                              = GameObject::Create("Main Camera");
    cam->tag                                     = "MainCamera";
    // The flag below sits at the same x and two units higher, so at 100 pixels a unit it must
    // appear at (960, 540 - 200) = (960, 340) whatever the camera's own x is.
    cam->transform()->localPosition              = {-5.4f, 0, -10};  // the victory position
    cam->AddComponent<Camera>()->backgroundColor = Color::FromBytes(0, 80, 0);
    auto* flag                                   = GameObject::Create("Flag")->AddComponent<SpriteRenderer>();
    flag->sprite                                 = graphics.Textures().Load("art/flag.svg");
    flag->transform()->localPosition             = {-5.4f, 2, 0};

    runtime.Tick(1.0 / 60);
    std::optional<Image> frame = backend->ReadPixels();
    ASSERT_TRUE(frame);
    // The flag is 100 pixels wide and centred on x 960, where its two halves meet; 25 pixels to
    // either side is the middle of each half, away from the blended edge.
    EXPECT_EQ(frame->GetPixel(960 - 25, 340), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(frame->GetPixel(960 + 25, 340), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(frame->GetPixel(100, 900), (Color32{0, 80, 0, 255})) << "the camera's background";
    // The screen size is set through a static call and outlives this test, so the design size is
    // put back for the tests that follow.
    Screen::Configure(1920, 1080);
}

TEST(RenderSystem, OnDemandDrawingLeavesFramesAloneUntilAsked) {
    test::RecordingBackend backend;
    Graphics               graphics(backend);
    Runtime                runtime;
    auto                   owned  = std::make_unique<RenderSystem>(graphics, false);
    // The pointer is taken before the move: the runtime owns the system afterwards and `owned` is
    // then null.
    RenderSystem*          system = owned.get();
    runtime.AddSystem(std::move(owned));
    auto* block   = GameObject::Create("Block")->AddComponent<SpriteRenderer>();
    block->sprite = graphics.Textures().Add("block", Image(10, 10, {255, 255, 255, 255}));
    // With `false` passed to the RenderSystem, a tick must leave the recorded calls empty; the
    // block is ready to draw, so an empty list can't come from an empty scene.
    runtime.Tick(1.0 / 60);
    EXPECT_TRUE(backend.calls.empty());
    system->RenderFrame();
    EXPECT_EQ(backend.calls.size(), 1u);
}

}  // namespace
}  // namespace engine

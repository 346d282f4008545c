// The HUD's combo number in the digits font the build renders, drawn for real
// (SDL's software renderer, offscreen) in level 1, and read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "../flow/BootFixture.h"
#include "combat/Player.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/host/Application.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/KeepSdlVideo.h"
#include "ui/level/UILevel.h"

namespace {

using boot_test::BootTest;

// The fixture boots the game with an offscreen renderer and carries it through the menu into level
// 1, so a test begins with play running and the HUD at hand. Pixels can then be read back without
// a window.
class ComboNumberTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Checked before the boot, so a font the build did not render is reported as that and not
        // as a wrong pixel count later.
        ASSERT_TRUE(std::filesystem::exists(boot_test::ShippedAssets() / "fonts" / "ComboDigits.png"))
            << "the build renders the digits font into its assets folder";
        // The game as the host makes it for --screenshot: drawn offscreen on request.
        BootScene(boot_test::ShippedAssets(), store, app::Renderer::OffscreenPixels);
        ASSERT_TRUE(runtime.Game().application().graphics().Active()) << "no offscreen renderer";
        ASSERT_TRUE(RunUntilMenu());
        UIManager::init->StartGameWithLevelInfo(UIManager::init->LevelCard(0));
        // Gives the load and the run-in up to 900 frames. The assertion after it tells a timeout
        // from a level that began.
        for (int i = 0; i < 900 && !UIManager::init->isPlay; ++i) Frame();
        ASSERT_TRUE(UIManager::init->isPlay);
        hud = UIManager::init->uILevel.Get();
    }
    engine::RenderBackend& Backend() { return runtime.Game().application().graphics().Backend(); }
    // Draws a frame on demand and reads it back. A failed readback becomes an empty image, which
    // the width check in the test must stop before any pixel is read.
    engine::Image          Shot() {
                 runtime->GetSystem<engine::RenderSystem>()->RenderFrame();
                 return Backend().ReadPixels().value_or(engine::Image());
    }

    UILevel* hud = nullptr;
};

TEST_F(ComboNumberTest, ACombosCountShowsInTheDigitsFontAndGoesWithTheCombo) {
    // Each call adds one to the combo, so twelve of them must read "x12". The 20 frames after them
    // let the HUD run before it is measured.
    for (int i = 0; i < 12; ++i) Player::init->SetCombo();
    Frame(20);
    engine::Text* number = hud->ComboNumber();
    ASSERT_NE(number, nullptr);
    ASSERT_TRUE(number->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(number->text, "x12");
    ASSERT_EQ(number->bitmapFont, engine::BitmapFont::Find("fonts/ComboDigits.png"));

    const engine::Image frame = Shot();
    // The rectangle below is in canvas units and is used as pixel coordinates without scaling, so
    // the frame has to have the expected width.
    ASSERT_EQ(frame.Width(), 1920);
    const std::filesystem::path shot = std::filesystem::path(UV_BUILD_ASSETS).parent_path() / "combo_number.png";
    EXPECT_TRUE(Backend().SaveScreenshot(shot)) << shot;
    std::cout << "combo number screenshot: " << shot.string() << "\n";
    // Inside the number's rectangle: the tinted glyph faces and their dark outlines.
    const engine::Rect r    = number->rectTransform()->CanvasBounds();
    // Steps of 2 both ways sample about a quarter of the pixels: 400 counted face samples stand
    // for roughly 1600 pixels.
    int                face = 0, outline = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2) {
            // Canvas y and image rows run in opposite directions, so the row is flipped: in an
            // image 1080 high, y = 100 reads row 979.
            const engine::Color32 c = frame.GetPixel(x, frame.Height() - 1 - y);
            // Each test adds 0 or 1. The red ranges do not overlap, so a pixel counts once at
            // most: (255, 150, 40) is face, (30, 20, 10) is outline.
            face += c.r > 200 && c.g > 110 && c.g < 200 && c.b < 90;
            outline += c.r < 70 && c.g < 50 && c.b < 40;
        }
    EXPECT_GT(face, 400) << "orange glyph faces";
    EXPECT_GT(outline, 100) << "dark glyph outlines";

    // No frame runs between the call and the check: the number has to be hidden by the time Clear
    // returns.
    Player::init->Clear();
    EXPECT_FALSE(number->gameObject()->ActiveSelf()) << "a lost combo takes its number away";
}

}  // namespace

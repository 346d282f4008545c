// The demo page drawn for real (SDL's software renderer on the offscreen
// driver) and read back: the canvas as the player would see it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UiTestSupport.h"
#include "platform/log/Debug.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScript.h"
#include "support/KeepSdlVideo.h"

namespace engine {
namespace {

// Loads the demo page and five weapon entries from layout JSON, renders them headlessly and checks
// colours read back from the frame. The fixture turns each kWeapons row into a list entry, Frame
// ticks the runtime once and returns the pixels, and CentreOf and At turn a node's place into a
// pixel sample. The render system is given the graphics, which is given the backend, so the three
// are created in the order backend, graphics, runtime and released in reverse. The second test
// also sends a finger through the input system.
struct Weapon {
    const char* name;
    const char* info;
    const char* price;
    const char* icon;
};

// Names become part of the node names, and the tests look up "WeaponEntry-Injector" and
// "WeaponEntry-Saw". Saw has to stay last, because the clipping check takes it as the entry that
// overflows the list.
constexpr Weapon kWeapons[] = {
    {"Injector", "Attack 120   x2", "MAX", "art/ui/icon_star.svg"},
    {"Rocket", "Attack 340", "1.5K", "art/ui/icon_heart.svg"},
    {"Bomb", "Attack 800   x3", "12K", "art/ui/icon_coin.svg"},
    {"Freezer", "Attack 60", "150K", "art/ui/icon_lock.svg"},
    {"Saw", "Attack 95", "2M", "art/ui/icon_star.svg"},
};

class DemoLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlRenderBackend::Create({.headless = true});
        // A fatal failure in SetUp makes gtest skip the test body, while TearDown still runs.
        ASSERT_NE(backend, nullptr);
        graphics = std::make_unique<Graphics>(*backend, test::AssetsRoot());
        runtime  = std::make_unique<Runtime>(RuntimeSettings{test::AssetsRoot()});
        RegisterUiComponents();
        auto input  = std::make_unique<InputSystem>();
        // The raw pointer is taken before the move hands ownership to the runtime, so it is valid
        // only until runtime.reset().
        inputSystem = input.get();
        runtime->AddSystem(std::move(input));
        runtime->AddSystem(std::make_unique<EventSystem>());
        runtime->AddSystem(std::make_unique<RenderSystem>(*graphics));

        std::string error;
        page = UiLayout::Load("layouts/demo/DemoPage.json", nullptr, error);
        ASSERT_NE(page, nullptr) << error;
        GameObject* content = FindNode<GameObject>(page, "itemViewContent");
        for (const Weapon& w : kWeapons) {
            GameObject* entry = UiLayout::Load("layouts/demo/DemoEntry.json", content->transform(), error);
            ASSERT_NE(entry, nullptr) << error;
            // The five entries come from the same JSON, so the name is what tells them apart. The
            // lookups below start at this entry, which keeps "Name" or "Icon" from matching a
            // sibling's node.
            entry->name                              = std::string("WeaponEntry-") + w.name;
            FindNode<Text>(entry, "Name")->text      = w.name;
            FindNode<Text>(entry, "Info")->text      = w.info;
            FindNode<Text>(entry, "PriceText")->text = w.price;
            FindNode<UiImage>(entry, "Icon")->SetSprite(w.icon);
        }
        // Finds the entry first and then the button inside it, since the entries share one layout
        // and so one set of node names.
        FindNode<Button>(FindNode<GameObject>(page, "WeaponEntry-Injector"), "BuyBtn")->interactable = false;
    }
    void TearDown() override {
        runtime.reset();
        graphics.reset();
        backend.reset();
        // The screen size is global state, so it is put back to 1920 x 1080 for whichever test
        // runs next.
        Screen::Configure(1920, 1080);
    }

    // A failed read-back is recorded as a test failure and yields a default Image instead of
    // reading an empty optional.
    Image Frame() {
        runtime->Tick(1.0 / 60);
        std::optional<Image> pixels = backend->ReadPixels();
        EXPECT_TRUE(pixels.has_value());
        return pixels.value_or(Image());
    }
    // The pixel at a canvas point (origin bottom-left).
    static Color32 At(const Image& frame, Vector2 canvas) {
        // Image rows count from the top: canvas y 600 in a 1080-high frame is row 1080 - 1 - 600 =
        // 479.
        return frame.GetPixel(static_cast<int>(canvas.x), frame.Height() - 1 - static_cast<int>(canvas.y));
    }
    Vector2 CentreOf(const char* node) {
        auto* rt = FindNode<RectTransform>(page, node);
        return rt->CanvasBounds().Center();
    }

    std::unique_ptr<SdlRenderBackend> backend;
    std::unique_ptr<Graphics>         graphics;
    std::unique_ptr<Runtime>          runtime;
    InputSystem*                      inputSystem = nullptr;
    GameObject*                       page        = nullptr;
};

bool Greenish(Color32 c) { return c.g > 150 && c.g > c.r + 40 && c.g > c.b + 40; }

TEST_F(DemoLayoutTest, DrawsThePageAsLaidOut) {
    Image frame = Frame();
    ASSERT_EQ(frame.Width(), 1920);
    std::filesystem::path shot = std::filesystem::path(UV_BUILD_ASSETS).parent_path() / "ui_demo.png";
    EXPECT_TRUE(backend->SaveScreenshot(shot)) << shot;
    std::cout << "demo page screenshot: " << shot.string() << "\n";

    EXPECT_EQ(At(frame, {960, 600}), (Color32{0x1d, 0x24, 0x36, 255})) << "background between the panels";
    Vector2 start = CentreOf("startBtnObj");
    EXPECT_TRUE(Greenish(At(frame, start + Vector2{-150, 20}))) << "the start button's face";
    // The kill bar is filled to 65 %: green-yellow on the left, the dark trough on the right.
    Rect    bar    = FindNode<RectTransform>(page, "level_LevelStatsBar_FillImage")->CanvasBounds();
    // The samples lie on either side of the 65 % edge: on a bar 200 wide they are at 60 and 180,
    // with the edge at 130.
    Color32 filled = At(frame, {bar.x + bar.width * 0.3f, bar.y + bar.height * 0.5f});
    Color32 empty  = At(frame, {bar.x + bar.width * 0.9f, bar.y + bar.height * 0.5f});
    EXPECT_GT(filled.r + filled.g, empty.r + empty.g + 150) << "filled and unfilled parts of the bar differ";
    // A locked level shows the greyed button art; an open one the green.
    EXPECT_TRUE(Greenish(At(frame, CentreOf("Level1") + Vector2{-70, 40})));
    Color32 locked = At(frame, CentreOf("Level5") + Vector2{-70, 40});
    EXPECT_FALSE(Greenish(locked)) << int(locked.r) << "," << int(locked.g) << "," << int(locked.b);
    // The list is cut at its viewport: below it the panel frame shows, not the fifth entry.
    Rect view = FindNode<RectTransform>(page, "itemView")->CanvasBounds();
    Rect last = FindNode<RectTransform>(page, "WeaponEntry-Saw")->CanvasBounds();
    // Without an entry reaching past the viewport, the comparison below would say nothing about
    // clipping.
    ASSERT_LT(last.y, view.y) << "the last entry reaches below the viewport";
    // The two points share their x and lie 10 below and 10 above the viewport's lower edge.
    EXPECT_NE(At(frame, {view.x + 40, view.y - 10}), At(frame, {view.x + 40, view.y + 10}));
}

TEST_F(DemoLayoutTest, TheStartButtonLooksPressedWhileHeld) {
    Vector2 start  = CentreOf("startBtnObj") + Vector2{-150, 20};
    Color32 normal = At(Frame(), start);
    // The finger is never lifted, so the next Frame draws the button while it is held.
    inputSystem->FingerDown(0, Screen::CanvasToScreen(CentreOf("startBtnObj")));
    Color32 held = At(Frame(), start);
    EXPECT_NE(normal, held) << "the pressed art is drawn";
    std::string error;
    EXPECT_TRUE(UiScript::TapNode("soundBtn", error)) << error;
    EXPECT_FALSE(UiScript::TapNode("musicBtn", error));
}

}  // namespace
}  // namespace engine

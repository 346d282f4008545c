/*
 * Checks what sprite components in a scene turn into as draw calls, and how their template values
 * are read. The fixture builds a runtime with a RenderSystem and a main camera on a
 * RecordingBackend; a test sets up objects, ticks one frame and reads back the recorded vertices.
 * Art is written to a fresh folder that serves as the root for both Graphics and Runtime, so it
 * has to exist before a sprite loads it. The last test leaves Graphics out and shows that art
 * still loads for its size.
 */
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

using test::ArtFolder;
using test::RecordingBackend;

class SpriteRendererTest : public ::testing::Test {
protected:
    SpriteRendererTest() {
        // Written before any test body runs, since MakeSprite loads this path. The picture is 100
        // x 50 pixels, one world unit by half a unit.
        art.Write("art/block.svg", test::TwoToneSvg(100, 50, "red", "blue"));
        runtime.AddSystem(std::make_unique<RenderSystem>(graphics));
        GameObject* cam                 = GameObject::Create("Main Camera");
        cam->tag                        = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        camera                          = cam->AddComponent<Camera>();
    }
    // Undoes changes to the static screen size, so the next test starts from the design size.
    ~SpriteRendererTest() override { Screen::Configure(1920, 1080); }

    // Returns a renderer with art already set, so a test that expects no drawing has to take
    // something away from it.
    SpriteRenderer* MakeSprite(const std::string& name, Transform* parent = nullptr) {
        auto* r   = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        r->sprite = graphics.Textures().Load("art/block.svg");
        return r;
    }
    // The red of each drawn quad, in draw order, from one frame.
    std::vector<int> Frame() {
        runtime.Tick(1.0 / 60);
        std::vector<int> reds;
        // A sprite is a quad of four vertices, and one call may hold several quads when they are
        // batched. Stepping by four inside each call reads the first corner of each quad, so the
        // result doesn't depend on how the sprites were grouped.
        for (const auto& call : backend.calls)
            for (size_t i = 0; i < call.vertices.size(); i += 4) reds.push_back(call.vertices[i].color.r);
        return reds;
    }

    // Declaration order matters: `graphics` and `runtime` read the folder's path when they are
    // built, and `graphics` refers to `backend`. Destruction runs in reverse, so the runtime,
    // which owns the RenderSystem, goes before the graphics and backend it draws with.
    ArtFolder        art;
    RecordingBackend backend;
    Graphics         graphics{backend, art.Root()};
    Runtime          runtime{RuntimeSettings{art.Root()}};
    Camera*          camera = nullptr;
};

TEST_F(SpriteRendererTest, DrawsThroughTheParentChainAndTheMainCamera) {
    GameObject* root                   = GameObject::Create("Zombie");
    root->transform()->localPosition   = {2, 1, 0};
    root->transform()->localScale      = {-2, 1, 1};  // faces left, twice as wide
    SpriteRenderer* arm                = MakeSprite("Arm", root->transform());
    arm->transform()->localPosition    = {0.5f, 0, 0};
    camera->transform()->localPosition = {1, 0, -10};
    Frame();
    ASSERT_EQ(backend.calls.size(), 1u);
    // Starts outside any real position, so the first vertex replaces both values. Taking the
    // extremes also makes the check independent of corner order, which the mirrored parent
    // changes.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : backend.calls[0].vertices) {
        minX = std::fmin(minX, v.position.x);
        maxX = std::fmax(maxX, v.position.x);
    }
    // Arm centre: 2 + (-2 * 0.5) = 1 in the world, the camera's x: the screen middle.
    EXPECT_NEAR((minX + maxX) / 2, 960, 1e-3f);
    // The art is 100 pixels wide and the parent's x scale is -2: mirrored, but still 200 pixels
    // across.
    EXPECT_NEAR(maxX - minX, 200, 1e-3f);
}

TEST_F(SpriteRendererTest, InactiveDisabledAndEmptyRenderersDrawNothing) {
    SpriteRenderer* hidden = MakeSprite("Hidden");
    hidden->gameObject()->SetActive(false);
    SpriteRenderer* off = MakeSprite("Off");
    off->SetEnabled(false);
    SpriteRenderer* empty = MakeSprite("Empty");
    // The other two renderers keep their sprite and are held back by an inactive object and a
    // disabled component; this one is active and enabled but has nothing to draw.
    empty->sprite         = nullptr;
    Frame();
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(SpriteRendererTest, LayerAndOrderDecideWhatIsOnTop) {
    struct Case {
        int layer, order, red;
    };
    // The red value doubles as the sprite's name tag in the result of Frame(). The creation order
    // differs from the expected drawing order, so drawing in creation order would fail.
    for (Case c : {Case{1, 0, 10}, Case{0, 9, 20}, Case{0, -1, 30}, Case{1, -4, 40}}) {
        SpriteRenderer* r = MakeSprite("S" + std::to_string(c.red));
        r->sortingLayer   = c.layer;
        r->sortingOrder   = c.order;
        r->color          = Color::FromBytes(static_cast<uint8_t>(c.red), 0, 0);
    }
    // Layer is compared first, then order within the layer, lowest drawn first: layer 0 gives 30
    // (order -1) and 20 (order 9), layer 1 gives 40 (order -4) and 10 (order 0). Order 9 in layer
    // 0 still lies beneath order -4 in layer 1.
    EXPECT_EQ(Frame(), (std::vector<int>{30, 20, 40, 10}));
}

TEST_F(SpriteRendererTest, TemplateValuesLoadTheArt) {
    SpriteRenderer* r = GameObject::Create("Coin")->AddComponent<SpriteRenderer>();
    r->Configure({{"type", "SpriteRenderer"},
                  {"sprite", "art/block.svg"},
                  {"pivot", {0.5, 0}},
                  {"color", "#FFFFFF80"},
                  {"flipX", true},
                  {"sortingOrder", 4}},
                 "coin.json: Coin");
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(r->sprite->size, (Vector2{100, 50}));
    EXPECT_TRUE(r->flipX);
    EXPECT_EQ(r->sortingOrder, 4);
    // The last two digits of #FFFFFF80 are the alpha: hexadecimal 80 is 128 of 255.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6f);

    // Capturing starts before the failing load, so its error is among the captured lines.
    Debug::Capture log;
    r->Configure({{"sprite", "art/missing.svg"}}, "coin.json: Coin");
    EXPECT_EQ(r->sprite, nullptr) << "a missing sprite draws nothing";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "art/missing.svg"));
    // Values of the wrong type throw, unlike the missing file above, which is logged and leaves
    // the sprite null: a fraction is no sorting order and a number is no sprite path.
    EXPECT_THROW(r->Configure({{"sortingOrder", 1.5}}, "coin.json: Coin"), TemplateError);
    EXPECT_THROW(r->Configure({{"sprite", 3}}, "coin.json: Coin"), TemplateError);
}

TEST(SpriteRendererAssets, WithoutARendererArtStillLoadsForItsSize) {
    ArtFolder art;
    art.Write("art/block.svg", test::TwoToneSvg(80, 40, "red", "blue"));
    Runtime         runtime{RuntimeSettings{art.Root()}};
    SpriteRenderer* r = GameObject::Create("Block")->AddComponent<SpriteRenderer>();
    r->Configure({{"sprite", "art/block.svg"}}, "block.json: Block");
    ASSERT_NE(r->sprite, nullptr);
    // 80 x 40 pixels at 100 pixels a unit.
    EXPECT_EQ(r->sprite->WorldSize(), (Vector2{0.8f, 0.4f}));
}

}  // namespace
}  // namespace engine

// The parallax backdrop: how far each layer moves per step, and that the
// recycling keeps every layer covering the screen while it scrolls either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRuntime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Runtime.h"
#include "support/GameRuntimeHandle.h"
#include "world/BGMove.h"

namespace {

namespace fs = std::filesystem;

// Loads the backdrop template and calls BGMove::Step directly, with no level or player around it.
// Nine tiles form three layers of three. Within a layer the first index is the rightmost tile and
// the last the leftmost, and recycling changes which tile holds which index.
class BGMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::path built(UV_BUILD_ASSETS);
        // The built assets are used when they contain the backdrop, otherwise the source assets,
        // so the tests also run before the assets have been built.
        runtime.Build({.assets = fs::exists(built / "templates" / "Level" / "Backdrop.json")
                                     ? built
                                     : fs::path(UV_SOURCE_ASSETS)});
        backdrop = runtime->Templates().Instantiate("Level/Backdrop");
        ASSERT_NE(backdrop, nullptr);
        move = backdrop->GetComponent<BGMove>();
        ASSERT_NE(move, nullptr);
        ASSERT_EQ(BGMove::init, move);
        // Every tile name in the template has to lead to a node. The helpers below use the tiles
        // without checking them again.
        for (int i = 0; i < BGMove::kTileCount; ++i) ASSERT_NE(move->Tile(i), nullptr) << i;
    }

    // Where a layer's tiles leave gaps on a screen reaching `halfWidth` either side
    // of x = 0: the uncovered length (0 when covered), from the tiles' art and scale.
    float Uncovered(const BGMove::Layer& layer, float halfWidth) const {
        struct Span {
            float from, to;
        };
        std::vector<Span> spans;
        for (int i = layer.first; i < layer.first + 3; ++i) {
            engine::Transform* tile   = move->Tile(i);
            const auto*        sprite = tile->GetComponent<engine::SpriteRenderer>()->sprite;
            // The drawn half width comes from the art and the full scale including parents, not
            // from the layer's spacing, so art of the wrong size shows up as a gap.
            const float        half   = sprite->WorldSize().x * tile->LossyScale().x / 2;
            const float        x      = tile->Position().x;
            spans.push_back({x - half, x + half});
        }
        // In order of their left edges the tiles can be walked once from left to right, whatever
        // order recycling has left them in.
        std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.from < b.from; });
        float reached = -halfWidth, gaps = 0;
        for (Span s : spans) {
            // reached is how far the screen is covered so far. For a half width of 9.6 and tiles
            // from -12 to -2 and from 1 to 20, the second tile starts 3 past reached, so the gap
            // is 3. The minimum keeps a tile that starts beyond the right edge from adding length
            // outside the screen.
            if (s.from > reached) gaps += std::min(s.from, halfWidth) - reached;
            reached = std::max(reached, s.to);
            if (reached >= halfWidth) break;
        }
        // Adds what is left uncovered on the right when the last tile ends before the edge.
        return gaps + std::max(0.0f, halfWidth - reached);
    }

    test::GameRuntimeHandle runtime;
    engine::GameObject*     backdrop = nullptr;
    BGMove*                 move     = nullptr;
};

TEST_F(BGMoveTest, LayersMoveBySpeedOver230And120And60) {
    std::vector<float> before;
    for (int i = 0; i < BGMove::kTileCount; ++i) before.push_back(move->Tile(i)->localPosition.x);
    move->Step(2.4f);
    // A layer moves by speed divided by its own number: at 2.4 that is about 0.0104, 0.02 and 0.04
    // a step. i / 3 picks the layer, as tiles 0 to 2, 3 to 5 and 6 to 8 belong together.
    const float expected[] = {2.4f / 230, 2.4f / 120, 2.4f / 60};
    for (int i = 0; i < BGMove::kTileCount; ++i)
        EXPECT_NEAR(move->Tile(i)->localPosition.x - before[i], expected[i / 3], 1e-5f) << i;
}

TEST_F(BGMoveTest, TilesStandOneTileWidthApartAsTheRecyclingExpects) {
    for (const BGMove::Layer& layer : BGMove::kLayers) {
        for (int i = layer.first; i < layer.first + 3; ++i) {
            engine::Transform* tile = move->Tile(i);
            const float        width =
                tile->GetComponent<engine::SpriteRenderer>()->sprite->WorldSize().x * tile->localScale.x;
            // Recycling places a tile by the spacing constant, so art narrower than it would leave
            // gaps and wider art would overlap.
            EXPECT_NEAR(width, layer.spacing, 0.01f) << i;
            EXPECT_FLOAT_EQ(tile->localPosition.y, layer.y) << i;
            EXPECT_FLOAT_EQ(tile->localPosition.z, layer.z) << i;
            if (i > layer.first) {
                // Each tile stands to the left of the one before it in index order.
                EXPECT_NEAR(move->Tile(i - 1)->localPosition.x - tile->localPosition.x, layer.spacing, 1e-4f) << i;
            }
        }
    }
}

TEST_F(BGMoveTest, RecyclingKeepsTheScreenCoveredScrollingEitherWay) {
    // A retreat at 4.5 units per second (the fastest, with a pet), then the same back,
    // on a 16:9 screen and on a 2.2:1 phone.
    struct Run {
        float speed;
        int   steps;
    };
    for (float halfWidth : {9.6f, 11.9f}) {
        SCOPED_TRACE(halfWidth);
        // The runs follow one another on the same backdrop. The second goes back the 6000 steps of
        // the first and then as far again to the other side, so both directions recycle.
        for (Run run : {Run{4.5f, 6000}, Run{-4.5f, 12000}, Run{8.0f, 500}}) {
            SCOPED_TRACE(run.speed);
            int recycledFar = 0;
            for (int step = 0; step < run.steps; ++step) {
                // A change of the first far entry means that a far tile was moved to the other
                // end.
                engine::GameObject* rightmost = move->background[0].Get();
                move->Step(run.speed);
                if (move->background[0].Get() != rightmost) ++recycledFar;
                for (const BGMove::Layer& layer : BGMove::kLayers)
                    ASSERT_NEAR(Uncovered(layer, halfWidth), 0, 1e-3f) << "layer " << layer.first << ", step " << step;
            }
            // 6000 steps at 4.5 move the far layer 117 units: about four tiles went round.
            if (run.steps == 6000) {
                EXPECT_GE(recycledFar, 3);
            }
        }
    }
}

TEST_F(BGMoveTest, RecycledTileTakesItsLayersHeightAndDepth) {
    engine::Transform* rightmostNear = move->Tile(6);
    rightmostNear->localPosition.y   = 7;  // moved by hand: the recycling puts it back in its row
    // About 400 steps carry the near layer one tile width.
    for (int step = 0; move->Tile(6) == rightmostNear; ++step) {
        // A step at speed 3 moves the near layer 3 / 60 = 0.05 units, so 400 steps cover 20 units,
        // a little over the 19.85 of one tile. The limit is ten times that.
        ASSERT_LT(step, 4000) << "the rightmost near tile was never recycled";
        move->Step(3);
    }
    // Scrolling to the right sends the rightmost tile to the left end: it goes from index 6 to 8
    // and stands one spacing left of its new neighbour at index 7.
    EXPECT_EQ(move->Tile(8), rightmostNear);
    EXPECT_FLOAT_EQ(rightmostNear->localPosition.y, -4.17f);
    EXPECT_NEAR(move->Tile(7)->localPosition.x - rightmostNear->localPosition.x, 19.85f, 1e-4f);
}

TEST_F(BGMoveTest, TemplateNeedsNineTileNames) {
    BGMove               fresh;
    const nlohmann::json eight = {{"type", "BGMove"}, {"background", {"a", "b", "c", "d", "e", "f", "g", "h"}}};
    // The exception is caught by hand because its text matters: it has to name the node, the field
    // and the expected count. FAIL is reached only if Configure accepts the eight names.
    try {
        fresh.Configure(eight, "templates/Level/Backdrop.json: Backdrop");
        FAIL() << "no error";
    } catch (const engine::TemplateError& ex) {
        EXPECT_NE(std::string(ex.what()).find("Backdrop.background: expected 9 tile node names"), std::string::npos)
            << ex.what();
    }
}

}  // namespace

/*
 * Exercises the path of a sprite from art file to texture: Load or Add hands out a sprite with its
 * size, and Resolve turns that sprite plus a drawing scale into a rectangle of a texture. For SVG
 * art the pixels are made at Resolve, so tests that look at textures must call it first. The
 * recording backend logs each texture created, updated or destroyed, and the tests read those
 * lists to count uploads and releases. The last test needs no pixels and runs on the null backend
 * instead.
 */
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/log/Debug.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/internal/ImageLoader.h"

namespace engine {
namespace {

using test::ArtFolder;
using test::RecordingBackend;
using test::TwoToneSvg;

class TextureCacheTest : public ::testing::Test {
protected:
    // Declaration order matters: the cache is built from the folder and the backend, so both must
    // come before it, and it is destroyed first. GoogleTest makes a new fixture per test, so the
    // backend's lists start empty.
    ArtFolder        art;
    RecordingBackend backend;
    TextureCache     cache{backend, art.Root(), {.pageSize = 256, .padding = 2}};
};

TEST_F(TextureCacheTest, MissingFileReturnsNullAndIsLoggedOnceWithItsPath) {
    Debug::Capture log;
    EXPECT_EQ(cache.Load("art/nothing.svg"), nullptr);
    EXPECT_EQ(cache.Load("art/nothing.svg"), nullptr);
    int mentions = 0;
    // Counts only errors holding the full path, so unrelated log lines cannot upset the count. A
    // second mention would mean the failed lookup was not remembered.
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error &&
            line.text.find((art.Root() / "art/nothing.svg").string()) != std::string::npos)
            ++mentions;
    EXPECT_EQ(mentions, 1);

    // A name longer than the system takes is a missing sprite too (found by fuzzing the templates).
    const std::string tooLong = "art/" + std::string(5000, 'x') + ".svg";
    // The file name alone is 5004 characters, far beyond the 255 most file systems allow, so even
    // asking whether it exists fails with an error. That must still end in null, not in an
    // exception.
    EXPECT_EQ(cache.Load(tooLong), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite not found: " + (art.Root() / tooLong).string()));
}

TEST_F(TextureCacheTest, BrokenFileReturnsNullAndSaysWhy) {
    art.Write("art/broken.png", "this is not a png");
    Debug::Capture log;
    EXPECT_EQ(cache.Load("art/broken.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite unreadable"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
}

TEST_F(TextureCacheTest, SvgKeepsItsDocumentSizeAndPivot) {
    art.Write("art/coin.svg", TwoToneSvg(64, 32, "red", "blue"));
    const Sprite* coin = cache.Load("art/coin.svg", {0.5f, 0});
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->size, (Vector2{64, 32}));
    EXPECT_EQ(coin->WorldSize(), (Vector2{0.64f, 0.32f}));
    // At 100 pixels per unit 64 x 32 becomes 0.64 x 0.32. Pivot (0.5, 0) puts the origin at the
    // middle of the bottom edge, so x starts at -0.5 * 0.64 = -0.32 and y at 0.
    EXPECT_EQ(coin->LocalBounds(), (Rect{-0.32f, 0, 0.64f, 0.32f}));
    EXPECT_EQ(cache.Load("art/coin.svg", {0.5f, 0}), coin) << "one sprite per file and pivot";
    const Sprite* centred = cache.Load("art/coin.svg");
    EXPECT_NE(centred, coin);
    EXPECT_TRUE(backend.created.empty()) << "an SVG is rasterised when it is drawn, not when it is loaded";
    EXPECT_EQ(cache.Resolve(*coin, 1.0f).texture, cache.Resolve(*centred, 1.0f).texture);
    EXPECT_EQ(backend.created.size(), 1u) << "both pivots share the pixels";
    EXPECT_EQ(backend.updates.size(), 1u);
}

TEST_F(TextureCacheTest, SmallSpritesShareOneAtlasPage) {
    // Even with 2 pixels of padding on every side a sprite takes 44 x 34, so five fit across 256
    // and twelve need three rows, about 102 pixels high. One page is plenty.
    for (int i = 0; i < 12; ++i) {
        art.Write("art/s" + std::to_string(i) + ".svg", TwoToneSvg(40, 30, "red", "green"));
        const Sprite* sprite = cache.Load("art/s" + std::to_string(i) + ".svg");
        ASSERT_NE(sprite, nullptr);
        cache.Resolve(*sprite, 1.0f);
    }
    EXPECT_EQ(cache.PageCount(), 1);
    ASSERT_EQ(backend.created.size(), 1u);
    EXPECT_EQ(backend.created[0].width, 256);
    // Each sprite went into its own rectangle of that page.
    ASSERT_EQ(backend.updates.size(), 12u);
    for (size_t i = 0; i < backend.updates.size(); ++i)
        for (size_t j = i + 1; j < backend.updates.size(); ++j)
            EXPECT_FALSE(backend.updates[i].Overlaps(backend.updates[j]));
}

TEST_F(TextureCacheTest, ArtLargerThanAPageGetsItsOwnTexture) {
    art.Write("art/backdrop.svg", TwoToneSvg(400, 100, "red", "green"));
    art.Write("art/small.svg", TwoToneSvg(10, 10, "red", "green"));
    const Sprite* backdrop = cache.Load("art/backdrop.svg");
    const Sprite* small    = cache.Load("art/small.svg");
    ASSERT_TRUE(backdrop && small);
    const SpriteRegion large = cache.Resolve(*backdrop, 1.0f);
    EXPECT_NE(large.texture, cache.Resolve(*small, 1.0f).texture);
    EXPECT_EQ(large.rect, (RectInt{0, 0, 400, 100}));
    EXPECT_EQ(large.textureWidth, 400);
    // Only the small sprite's shared page counts; the 400-pixel backdrop is wider than the 256
    // page and its texture is not a page.
    EXPECT_EQ(cache.PageCount(), 1);
}

TEST_F(TextureCacheTest, SvgIsRasterisedOncePerSizeBucket) {
    art.Write("art/zombie.svg", TwoToneSvg(50, 40, "red", "green"));
    const Sprite* zombie = cache.Load("art/zombie.svg");
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(cache.Resolve(*zombie, 1.0f).rect.width, 50);
    EXPECT_EQ(cache.Resolve(*zombie, 1.0f).rect.height, 40);

    // Buckets round up in steps of root two: 1.9 lies between 1.414 and 2, so the 50 x 40 art is
    // made at 100 x 80. Below, 0.45 goes up to 0.5 and gives 25 x 20.
    SpriteRegion doubled = cache.Resolve(*zombie, 1.9f);
    EXPECT_EQ(doubled.rect.width, 100);
    EXPECT_EQ(doubled.rect.height, 80);
    size_t uploads = backend.updates.size();
    EXPECT_EQ(cache.Resolve(*zombie, 1.6f).rect, doubled.rect) << "1.6 and 1.9 share the 2x bucket";
    EXPECT_EQ(backend.updates.size(), uploads);

    SpriteRegion half = cache.Resolve(*zombie, 0.45f);
    EXPECT_EQ(half.rect.width, 25);
    EXPECT_EQ(half.rect.height, 20);
    EXPECT_EQ(backend.updates.size(), 3u) << "the 1:1, 2x and 1/2 buckets, nothing else";
}

TEST_F(TextureCacheTest, ArtDrawnLargerGetsNoMorePixelsThanTheOutputHas) {
    // The limit is on the pixel count, not the width: 400 x 200 is 80000. The far art at 2x would
    // need 320000 and stays at 1:1. The strip at 2x is 800 x 100, exactly 80000, and is allowed,
    // while the 2.83 bucket would need about twice that and falls back to 2x.
    backend.outputWidth  = 400;
    backend.outputHeight = 200;
    art.Write("art/far.svg", TwoToneSvg(400, 200, "red", "green"));   // the output's size
    art.Write("art/strip.svg", TwoToneSvg(400, 50, "red", "green"));  // a quarter of it
    const Sprite* far   = cache.Load("art/far.svg");
    const Sprite* strip = cache.Load("art/strip.svg");
    ASSERT_TRUE(far && strip);
    EXPECT_EQ(cache.Resolve(*far, 1.9f).rect, (RectInt{0, 0, 400, 200})) << "drawn at twice its size, kept at 1:1";
    EXPECT_EQ(cache.Resolve(*far, 1.0f).texture, cache.Resolve(*far, 1.9f).texture) << "the same pixels";
    EXPECT_EQ(cache.Resolve(*strip, 1.9f).rect.width, 800) << "a 2x strip is still no more than the output";
    EXPECT_EQ(cache.Resolve(*strip, 2.8f).rect.width, 800) << "a 2.8x one would be";
    EXPECT_EQ(cache.Resolve(*strip, 0.5f).rect.width, 200) << "drawn smaller: the bucket as before";
}

TEST_F(TextureCacheTest, ArtOfItsOwnTextureGivesItBackWhenNotDrawnAndComesBackWhenItIs) {
    art.Write("art/backdrop.svg", TwoToneSvg(400, 100, "red", "green"));  // larger than a 256 page
    const Sprite* backdrop = cache.Load("art/backdrop.svg");
    ASSERT_NE(backdrop, nullptr);
    const TextureId first = cache.Resolve(*backdrop, 1.0f).texture;
    // The 30 frames of margin here and below keep the test independent of the exact frame on which
    // the texture is released.
    for (int i = 0; i < TextureCache::kIdleFrames - 30; ++i) cache.NextFrame();
    EXPECT_TRUE(backend.destroyed.empty()) << "not idle long enough";
    EXPECT_EQ(cache.Resolve(*backdrop, 1.0f).texture, first) << "drawn again: the idle count starts over";
    for (int i = 0; i < TextureCache::kIdleFrames + 30; ++i) cache.NextFrame();
    EXPECT_EQ(backend.destroyed, (std::vector<TextureId>{first}));
    const SpriteRegion again = cache.Resolve(*backdrop, 1.0f);
    // The recording backend numbers textures by how many it has created and never reuses an id, so
    // a different id proves a new texture.
    EXPECT_NE(again.texture, first);
    EXPECT_EQ(again.rect, (RectInt{0, 0, 400, 100}));
}

TEST_F(TextureCacheTest, PngIsUsedAtItsOwnSizeAtAnyScale) {
    Image         pixels(6, 4, {10, 20, 30, 255});
    const Sprite* added = cache.Add("generated/panel", pixels);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->size, (Vector2{6, 4}));
    // Bitmap pixels are not remade for a scale, so 3.0 yields the region the sprite already holds.
    EXPECT_EQ(cache.Resolve(*added, 3.0f).rect, added->region.rect);
    EXPECT_EQ(cache.Add("generated/panel", pixels), added);
}

struct BucketCase {
    float scale, bucket;
};

class TextureCacheBucket : public ::testing::TestWithParam<BucketCase> {};

TEST_P(TextureCacheBucket, RoundsUpInStepsOfRootTwo) {
    EXPECT_NEAR(TextureCache::SizeBucket(GetParam().scale), GetParam().bucket, 1e-4f);
}

// The last cases pin the edges: 1.0005 stays at 1, so a tiny excess does not double the pixel
// count, results are held between 0.125 and 8, and a scale of 0 gives 1.
INSTANTIATE_TEST_SUITE_P(Scales, TextureCacheBucket,
                         ::testing::Values(BucketCase{1.0f, 1.0f}, BucketCase{0.9999f, 1.0f}, BucketCase{1.0005f, 1.0f},
                                           BucketCase{1.2f, 1.41421f}, BucketCase{2.0f, 2.0f},
                                           BucketCase{0.5333f, 0.70711f}, BucketCase{0.01f, 0.125f},
                                           BucketCase{100.0f, 8.0f}, BucketCase{0.0f, 1.0f}));

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextureCacheHeadless, ReadsSizesFromHeadersWithoutDecoding) {
    test::ArtFolder   art;
    NullRenderBackend backend;
    TextureCache      cache(backend, art.Root());
    // The size must be found past the XML prolog and a comment, with either kind of quote and a px
    // suffix; width and height win over the 10 x 10 viewBox.
    art.Write("art/sized.svg",
              "<?xml version='1.0'?>\n<!-- a comment -->\n<svg xmlns='http://www.w3.org/2000/svg' "
              "width=\"120px\" height='45' viewBox='0 0 10 10'><circle r='5'/></svg>");
    // Without width and height the viewBox decides, here separated by commas, and 64.5 becomes 65
    // whole pixels.
    art.Write("art/boxed.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0,0,64.5,32'></svg>");
    ASSERT_TRUE(ImageLoader::SavePng(Image(7, 3, {1, 2, 3, 255}), art.Root() / "art/tile.png"));
    struct Case {
        const char* path;
        Vector2     size;
    };
    for (Case c : {Case{"art/sized.svg", {120, 45}}, Case{"art/boxed.svg", {65, 32}}, Case{"art/tile.png", {7, 3}}}) {
        const Sprite* s = cache.Load(c.path);
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->size, c.size) << c.path;
    }
    EXPECT_EQ(cache.PageCount(), 0) << "nothing was packed";
}

}  // namespace
}  // namespace engine

// What the frame statistics count of a frame's drawing: draw calls, quads,
// texture switches, the area covered and the textures alive on the device.
#include "platform/host/PresentTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/FrameStats.h"

namespace engine {
namespace {

// A device of 100 x 50 design pixels that hands out texture ids and draws nothing.
class CountingDevice final : public RenderBackend {
public:
    bool                 DrawsPixels() const override { return true; }
    int                  DesignWidth() const override { return 100; }
    int                  DesignHeight() const override { return 50; }
    int                  OutputWidth() const override { return 100; }
    int                  OutputHeight() const override { return 50; }
    TextureId            CreateTexture(int, int) override { return ++lastId; }
    void                 UpdateTexture(TextureId, RectInt, const uint8_t*, int) override {}
    void                 DestroyTexture(TextureId) override {}
    void                 BeginFrame(Color) override {}
    void                 SetClip(const RectInt*) override {}
    void                 DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>) override {}
    void                 Present() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }

private:
    TextureId lastId = 0;
};

// Two triangles over the rectangle (x, y, w, h).
void DrawRect(RenderBackend& device, TextureId texture, float x, float y, float w, float h) {
    const std::vector<Vertex> v = {
        {{x, y}, {}, {}}, {{x + w, y}, {}, {}}, {{x + w, y + h}, {}, {}}, {{x, y + h}, {}, {}}};
    const std::vector<int> i = {0, 1, 2, 0, 2, 3};
    device.DrawGeometry(texture, v, i);
}

TEST(PresentTimerTest, CountsTheFramesDrawingAndTheLiveTextures) {
    PresentTimer    device(std::make_unique<CountingDevice>());
    const TextureId page  = device.CreateTexture(64, 32);
    const TextureId other = device.CreateTexture(10, 10);
    const TextureId gone  = device.CreateTexture(100, 100);
    device.DestroyTexture(gone);

    DrawRect(device, page, 0, 0, 100, 50);  // the whole screen
    DrawRect(device, page, 0, 0, 50, 50);   // half of it again, same texture
    DrawRect(device, other, 0, 0, 25, 10);  // a switch
    DrawRect(device, page, 0, 0, 10, 5);    // and back
    DrawFigures frame = device.TakeDrawFigures();
    EXPECT_EQ(frame.drawCalls, 4);
    EXPECT_DOUBLE_EQ(frame.quads, 4);
    EXPECT_EQ(frame.textureSwitches, 2);
    EXPECT_DOUBLE_EQ(frame.screensCovered, 1 + 0.5 + 0.05 + 0.01);
    EXPECT_EQ(frame.liveTextures, 2);
    EXPECT_EQ(frame.liveTextureBytes, 4 * (64 * 32 + 10 * 10));

    const DrawFigures next = device.TakeDrawFigures();
    EXPECT_EQ(next.drawCalls, 0) << "each frame counts afresh";
    EXPECT_EQ(next.liveTextureBytes, frame.liveTextureBytes) << "textures stay until destroyed";

    FrameStats stats;
    stats.AddDraw(frame);
    stats.AddDraw(next);
    const auto summary = stats.Summary();
    ASSERT_TRUE(summary.contains("draw"));
    EXPECT_EQ(summary["draw"]["drawCalls"]["worst"], 4);
    EXPECT_EQ(summary["draw"]["liveTextureBytes"]["most"], frame.liveTextureBytes);
    EXPECT_FALSE(FrameStats().Summary().contains("draw")) << "a run that draws nothing has no draw part";
}

}  // namespace
}  // namespace engine

/*
 * Measures the wrapped backend while passing the calls on to it. Present and DrawGeometry add to
 * running totals, which the Take methods hand over and reset. Texture bytes are a balance kept by
 * CreateTexture and DestroyTexture instead, and carry on from frame to frame.
 */
#include "platform/host/PresentTimer.h"

#include <chrono>
#include <cmath>

namespace engine {

void PresentTimer::Present() {
    const auto start = std::chrono::steady_clock::now();
    inner->Present();
    presentMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace engine

namespace engine {

TextureId PresentTimer::CreateTexture(int width, int height) {
    const TextureId texture = inner->CreateTexture(width, height);
    if (texture != kNoTexture) {
        // Starting from a 64-bit 4 keeps the whole product in 64 bits; 1024 x 1024 gives 4194304
        // bytes.
        const int64_t bytes = int64_t{4} * width * height;
        textureBytes[texture] += bytes;
        liveBytes += bytes;
    }
    return texture;
}

void PresentTimer::DestroyTexture(TextureId texture) {
    if (auto it = textureBytes.find(texture); it != textureBytes.end()) {
        liveBytes -= it->second;
        textureBytes.erase(it);
    }
    inner->DestroyTexture(texture);
}

void PresentTimer::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    // A frame's first call is never a switch: textures A, A, B, A count as two.
    if (frame.drawCalls > 0 && texture != lastTexture) ++frame.textureSwitches;
    ++frame.drawCalls;
    lastTexture = texture;
    frame.quads += static_cast<double>(indices.size() / 3) / 2;
    double area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto n = static_cast<int>(vertices.size());
        // A triangle with an index out of range is left out of the area only; the call is still
        // passed on unchanged.
        if (indices[i] < 0 || indices[i] >= n || indices[i + 1] < 0 || indices[i + 1] >= n || indices[i + 2] < 0 ||
            indices[i + 2] >= n)
            continue;
        const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                      c = vertices[indices[i + 2]].position;
        // Half the cross product of two edges, made absolute so that winding does not matter.
        // Clipped or off-screen parts count as well.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    const double design = static_cast<double>(inner->DesignWidth()) * inner->DesignHeight();
    if (design > 0) frame.screensCovered += area / design;
    inner->DrawGeometry(texture, vertices, indices);
}

DrawFigures PresentTimer::TakeDrawFigures() {
    DrawFigures figures      = frame;
    figures.liveTextures     = static_cast<int>(textureBytes.size());
    figures.liveTextureBytes = liveBytes;
    frame                    = {};
    lastTexture              = kNoTexture;
    return figures;
}

}  // namespace engine

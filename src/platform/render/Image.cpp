/*
 * Fills, reads and writes a flat array of four bytes per pixel, row after row. GetPixel and
 * SetPixel share one offset formula and assert that the coordinates lie inside, while
 * BleedIntoTransparent recolours pixels of zero alpha in place.
 */
#include "platform/render/Image.h"

#include <cassert>

namespace engine {

Image::Image(int width_, int height_, Color32 fill)
    : width(width_), height(height_), pixels(static_cast<size_t>(width_) * height_ * 4) {
    assert(width_ >= 0 && height_ >= 0 && "image size must not be negative");
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i]     = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Color32 Image::GetPixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the image");
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The cast makes the
    // product size_t, so large images do not overflow int.
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Color32 color) {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the image");
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0]       = color.r;
    p[1]       = color.g;
    p[2]       = color.b;
    p[3]       = color.a;
}

void Image::BleedIntoTransparent() {
    std::vector<uint8_t> source = pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const uint8_t* q = &source[(static_cast<size_t>(ny) * width + nx) * 4];
                    // Transparent neighbours are left out of the average, so colour spreads just
                    // one pixel outwards.
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            }
            // Without a visible neighbour the pixel keeps its colour, and the division below never
            // sees zero.
            if (n == 0) continue;
            p[0] = static_cast<uint8_t>(r / n);
            p[1] = static_cast<uint8_t>(g / n);
            p[2] = static_cast<uint8_t>(b / n);
        }
    }
}

}  // namespace engine

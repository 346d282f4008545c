#pragma once
// Pixels in memory: 8-bit RGBA, rows top to bottom, not premultiplied. What the
// image loader decodes into and what a frame read-back returns.
#include <cstdint>
#include <vector>

#include "platform/render/Color32.h"

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    int  Width() const { return width; }
    int  Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }

    Color32 GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel
    void    SetPixel(int x, int y, Color32 color);

    // Gives every fully transparent pixel the colour (not the alpha) of its
    // visible neighbours, so that linear filtering at the edge of the art does
    // not blend in the black of transparent pixels.
    void BleedIntoTransparent();

    // Four bytes per pixel, Width() * 4 bytes per row.
    const uint8_t* Data() const { return pixels.data(); }
    uint8_t*       Data() { return pixels.data(); }
    int            Pitch() const { return width * 4; }

private:
    int                  width  = 0;
    int                  height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace engine

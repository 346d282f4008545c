#pragma once
// Shelf packing of rectangles into one square atlas page. Rectangles are laid
// left to right on horizontal shelves; a new shelf opens below the last when
// none has room. Every placed rectangle keeps `padding` free pixels to its
// neighbours and to the page border, so that linear filtering never samples a
// neighbour's texels.
#include <optional>
#include <vector>

#include "platform/render/Rect.h"

namespace engine {

class AtlasPacker {
public:
    AtlasPacker(int pageSize, int padding);

    // Where a width x height rectangle goes, or nullopt when the page is full.
    std::optional<RectInt> Insert(int width, int height);
    // True when such a rectangle could ever fit on an empty page.
    bool Fits(int width, int height) const;

    int PageSize() const { return pageSize; }
    int Padding() const { return padding; }
    // Share of the page covered by placed rectangles (0..1).
    float Occupancy() const;

private:
    struct Shelf {
        int y, height, nextX;
    };
    int                pageSize;
    int                padding;
    int                nextShelfY;  // top of the next shelf to open
    long long          usedArea = 0;
    std::vector<Shelf> shelves;
};

}  // namespace engine

#include "platform/render/AtlasPacker.h"

#include <cassert>

namespace engine {

AtlasPacker::AtlasPacker(int pageSize_, int padding_) : pageSize(pageSize_), padding(padding_), nextShelfY(padding_) {
    assert(pageSize_ > 0 && padding_ >= 0 && "atlas page needs a size and a non-negative padding");
}

bool AtlasPacker::Fits(int width, int height) const {
    return width > 0 && height > 0 && width + 2 * padding <= pageSize && height + 2 * padding <= pageSize;
}

std::optional<RectInt> AtlasPacker::Insert(int width, int height) {
    if (!Fits(width, height)) return std::nullopt;
    const int limit = pageSize - padding;  // nothing may reach past this line

    // The lowest shelf that takes the rectangle wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.height < height || shelf.nextX + width > limit) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    // A shelf much taller than the rectangle would waste a strip; open a fitting one if there is room.
    bool wasteful = best && best->height > height * 2 && nextShelfY + height <= limit;
    if (!best || wasteful) {
        if (nextShelfY + height > limit) {
            if (!best) return std::nullopt;
        } else {
            shelves.push_back({nextShelfY, height, padding});
            nextShelfY += height + padding;
            best = &shelves.back();
        }
    }
    RectInt placed{best->nextX, best->y, width, height};
    best->nextX += width + padding;
    usedArea += static_cast<long long>(width) * height;
    return placed;
}

float AtlasPacker::Occupancy() const {
    return static_cast<float>(static_cast<double>(usedArea) / (static_cast<double>(pageSize) * pageSize));
}

}  // namespace engine

#pragma once
// A bone's transform relative to its parent: position, rotation in degrees
// (counter-clockwise, y up) and scale. Animations pose bones by writing these.
namespace engine {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    constexpr bool operator==(const BonePose&) const = default;
};

}  // namespace engine

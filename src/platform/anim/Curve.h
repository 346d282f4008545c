#pragma once
// How a keyframe eases towards the next one. A curve maps the linear progress
// between two keys (0..1) to the eased progress: linear, stepped (holds the key's
// value until the next key), or a cubic Bezier from (0,0) to (1,1) with two control
// points whose x lies in 0..1 (so that it is a function of time). The Bezier is
// flattened into a few straight segments when it is built, which is exact enough
// for motion and keeps evaluation to a short scan.
#include <array>
#include <cstdint>

namespace engine {

class Curve {
public:
    enum class Kind : uint8_t { Linear, Stepped, Bezier };

    static Curve Linear() { return Curve(Kind::Linear); }
    static Curve Stepped() { return Curve(Kind::Stepped); }
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2);

    Kind  GetKind() const { return kind; }
    float Apply(float progress) const;

private:
    static constexpr int Segments = 12;

    explicit Curve(Kind k) : kind(k) {}

    Kind kind = Kind::Linear;
    // Points of the flattened Bezier between (0,0) and (1,1): x then y, for the
    // inner points 1 .. Segments-1.
    std::array<float, 2 * (Segments - 1)> points{};
};

}  // namespace engine

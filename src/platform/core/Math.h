/*
 * Plain float arithmetic on values, with no shared state; the operators return new values and the
 * compound ones change the left side. Interpolation differs by type: the Lerp of the vectors and
 * of Color takes t as given, while Mathf::Lerp clamps it to 0..1.
 */
#pragma once
// Small value types shared by every module: vectors, colours and scalar helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2  operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2  operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2  operator-() const { return {-x, -y}; }
    constexpr Vector2  operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2  operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of each float, with no tolerance, so results reached by different
    // arithmetic may compare unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float           Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared distance, for example 25 for a length of
    // 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2         Normalized() const {
                float m = Magnitude();
                // Vectors of length 1e-5 or less give zero instead of a division by almost
                // nothing, so callers can get a result whose length is not 1.
                return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float             Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float   Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: 0 gives a, and 1.5 goes half the distance beyond b.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines we mirror

    // Explicit because z is lost, whereas the conversion from Vector2 loses nothing and sets z to
    // 0.
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2  xy() const { return {x, y}; }

    constexpr Vector3  operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3  operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3  operator-() const { return {-x, -y, -z}; }
    constexpr Vector3  operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3  operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    float   Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float             Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Moves along the straight line by at most maxStep. From the origin to (3, 4, 0) with a step
    // of 2 the distance is 5, giving (1.2, 1.6, 0).
    static Vector3           MoveTowards(Vector3 from, Vector3 to, float maxStep) {
                  Vector3 d = to - from;
                  float   m = d.Magnitude();
                  // Returning the target itself prevents overshoot and lands on it exactly. The
                  // second test keeps a near-zero distance out of the division below even when
                  // maxStep is negative.
                  if (m <= maxStep || m < 1e-6f) return to;
        return from + d / m * maxStep;
    }
};

// Colour with channels in 0..1.
struct Color {
    // A default Color is opaque white, unlike the vectors, which start at zero.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Maps 0 to 0 and 255 to exactly 1; 128 becomes about 0.502.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Blends alpha like the other channels and clamps nothing, so t outside 0..1 can push channels
    // out of range.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

namespace Mathf {
inline constexpr float PI      = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

// Needs lo <= hi. A NaN fails both comparisons and is returned unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Clamping t keeps the result between a and b; LerpUnclamped is the one that extrapolates.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float    MoveTowards(float from, float to, float maxStep) {
       if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}
}  // namespace Mathf

}  // namespace engine

#include "data/BaseDefine.h"

#include <cmath>

using engine::Vector3;

std::string BaseDefine::ToString(CoinReceivedPosition position) {
    switch (position) {
        case CoinReceivedPosition::System: return "System";
        case CoinReceivedPosition::Sign: return "Sign";
        case CoinReceivedPosition::Sign_VideoAD: return "Sign_VideoAD";
        case CoinReceivedPosition::Bank: return "Bank";
        case CoinReceivedPosition::Bank_VideoAD: return "Bank_VideoAD";
        case CoinReceivedPosition::Level: return "Level";
        case CoinReceivedPosition::Level_VideoAD: return "Level_VideoAD";
    }
    return std::to_string(static_cast<std::int32_t>(position));
}

std::string BaseDefine::ToString(CoinSpendPosition position) {
    switch (position) {
        case CoinSpendPosition::System: return "System";
        case CoinSpendPosition::Weapon_Update: return "Weapon_Update";
        case CoinSpendPosition::Weapon_Unlock: return "Weapon_Unlock";
        case CoinSpendPosition::Pet_Unlock: return "Pet_Unlock";
    }
    return std::to_string(static_cast<std::int32_t>(position));
}

namespace {

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

}  // namespace

// The rotation of the unit quaternion (sin(a/2) u, cos(a/2)) applied to v:
// v + 2w (u x v) + 2 u x (u x v), with u the scaled axis and w the scalar part.
Vector3 BaseDefine::V3Rotate(Vector3 origin, Vector3 axis, float angle) {
    const float length = axis.Magnitude();
    if (length < 1e-6f) return origin;
    const float   half = angle * engine::Mathf::Deg2Rad * 0.5f;
    const Vector3 u    = axis / length * std::sin(half);
    const float   w    = std::cos(half);
    const Vector3 t    = Cross(u, origin) * 2.0f;
    return origin + t * w + Cross(u, t);
}

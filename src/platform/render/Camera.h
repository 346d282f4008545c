#pragma once
// The orthographic 2D camera. It looks along +z from its object's position
// (the level camera sits at (0, 0, -10)); orthographicSize is half the visible
// height in world units (5.4 shows 100 pixels per unit at 1920 x 1080).
//
//   Camera* cam = Camera::main();
//   Vector3 world  = cam->ScreenToWorldPoint({touch.x, touch.y, 0});
//   float   rightX = cam->ScreenToWorldPoint({float(Screen::Width()), 0, 0}).x;
//
// Screen points are in screen pixels with the origin at the bottom-left (see
// Screen.h); the picture is letterboxed, so conversions use the game area.
// Camera::main() is the first active camera tagged "MainCamera", else the
// first active camera, else null.
//
// Template fields: "orthographicSize" (number), "backgroundColor" (colour).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/CameraView.h"

namespace engine {

class Camera final : public Component {
public:
    float orthographicSize = 5.4f;
    Color backgroundColor  = Color::Black();

    Camera();
    ~Camera() override;

    static Camera* main();

    CameraView View() const;
    Vector3    ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }
    Vector3    WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
    float      aspect() const { return View().Aspect(); }
    int        pixelWidth() const;  // of the game area on screen
    int        pixelHeight() const;

    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    static void Register();
};

}  // namespace engine

#pragma once
// The arithmetic of an orthographic 2D camera: what part of the world it shows
// and where on screen. `orthographicSize` is half the visible height in world
// units; at the reference 1920 x 1080 with size 5.4 one unit is 100 pixels.
// The view looks along +z, so screen z is the distance in front of the camera.
// The Camera component fills one of these each frame; tests use it directly.
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace engine {

struct CameraView {
    Vector3 position{0, 0, -10};
    float   orthographicSize = 5.4f;
    Rect    viewport{0, 0, 1920, 1080};  // screen pixels it draws to
    Vector2 canvasSize{1920, 1080};      // design pixels the viewport stands for

    // A view at `position` onto the current Screen's letterboxed viewport.
    static CameraView ForScreen(Vector3 position, float orthographicSize);

    float Aspect() const { return viewport.height > 0 ? viewport.width / viewport.height : 1.0f; }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return viewport.height / (2.0f * orthographicSize); }
    // Design (canvas) pixels per world unit: 100 at size 5.4, whatever the window.
    float CanvasPixelsPerUnit() const { return canvasSize.y / (2.0f * orthographicSize); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector2 WorldToCanvas(Vector2 world) const;
    Vector2 CanvasToWorld(Vector2 canvas) const;
};

}  // namespace engine

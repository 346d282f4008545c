/*
 * Converts points between the world and two y-up pixel spaces, screen and canvas, by scaling
 * around the camera position and the middle of the target area. Each pair of methods are inverses
 * using the same scale, and ForScreen fills the fields they read from the current Screen.
 */
#include "platform/render/CameraView.h"

#include "platform/render/Screen.h"

namespace engine {

CameraView CameraView::ForScreen(Vector3 position, float orthographicSize) {
    CameraView view;
    view.position         = position;
    view.orthographicSize = orthographicSize;
    view.viewport         = Screen::Viewport();
    view.canvasSize       = {static_cast<float>(Screen::DesignWidth()), static_cast<float>(Screen::DesignHeight())};
    return view;
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    float   ppu    = PixelsPerUnit();
    // Screen points include the viewport's offset, so letterbox bars shift them; canvas points
    // below start at the design area's own corner.
    Vector2 center = viewport.Center();
    return {center.x + (world.x - position.x) * ppu, center.y + (world.y - position.y) * ppu, world.z - position.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 screen) const {
    float   ppu    = PixelsPerUnit();
    Vector2 center = viewport.Center();
    return {position.x + (screen.x - center.x) / ppu, position.y + (screen.y - center.y) / ppu, position.z + screen.z};
}

Vector2 CameraView::WorldToCanvas(Vector2 world) const {
    float ppu = CanvasPixelsPerUnit();
    return {canvasSize.x * 0.5f + (world.x - position.x) * ppu, canvasSize.y * 0.5f + (world.y - position.y) * ppu};
}

Vector2 CameraView::CanvasToWorld(Vector2 canvas) const {
    float ppu = CanvasPixelsPerUnit();
    return {position.x + (canvas.x - canvasSize.x * 0.5f) / ppu, position.y + (canvas.y - canvasSize.y * 0.5f) / ppu};
}

}  // namespace engine

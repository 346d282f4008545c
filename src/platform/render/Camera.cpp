/*
 * Tracks living cameras, picks the main one and derives a camera's view from its position and
 * size. The constructor and destructor keep the list that main() walks, and the pixel sizes come
 * from the screen's viewport, whichever camera is asked.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Every camera alive, oldest first. Cameras are few and main() is asked often
// (every screen conversion), so it looks here rather than through the scenes.
std::vector<Camera*>& AllCameras() {
    // Being a function-local static, the list exists before the first camera constructor uses it.
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
    auto& cameras = AllCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* camera : AllCameras()) {
        // A camera is listed from construction, when it may not have an object yet, so the null
        // test must come before the calls through gameObject().
        if (!camera->gameObject() || !camera->IsActiveAndEnabled() || camera->IsDestroying() ||
            camera->gameObject()->IsDestroying())
            continue;
        if (camera->CompareTag("MainCamera")) return camera;
        // Only the oldest usable camera is kept, in case no tagged one follows.
        if (!fallback) fallback = camera;
    }
    return fallback;
}

CameraView Camera::View() const {
    Vector3 position = transform() ? transform()->Position() : Vector3{0, 0, -10};
    return CameraView::ForScreen(position, orthographicSize);
}

int Camera::pixelWidth() const { return static_cast<int>(Screen::Viewport().width); }
int Camera::pixelHeight() const { return static_cast<int>(Screen::Viewport().height); }

void Camera::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("backgroundColor", backgroundColor);
    bind.Field("orthographicSize", orthographicSize).Above(0);
    bind.Finish();
}

void Camera::Register() { ComponentRegistry::Add<Camera>("Camera"); }

}  // namespace engine

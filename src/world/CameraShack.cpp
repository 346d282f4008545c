#include "world/CameraShack.h"

#include "data/Data.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

using namespace engine;

CameraShack* CameraShack::instance = nullptr;

namespace {

Transform* MainCameraTransform() {
    Camera* camera = Camera::main();
    return camera ? camera->transform() : nullptr;
}

bool IsPlaying() { return engine::Expect(UIManager::init, "UIManager") && UIManager::init->isPlay; }

// A development key released in this frame, reported to the first fixed step
// of the frame only: a frame may run several steps and one release is one shake.
bool KeyReleasedOnce(int key, uint64_t& handledFrame) {
    InputSystem* input = Runtime::Current().GetSystem<InputSystem>();
    if (!input || !input->GetKeyUp(key)) return false;
    const uint64_t frame = Time::FrameCount();
    if (handledFrame == frame) return false;
    handledFrame = frame;
    return true;
}

}  // namespace

void CameraShack::Register() { ComponentRegistry::Add<CameraShack>("CameraShack"); }

// Published at creation as well as at start, so that a stamp in the level's
// first frame finds the shaker of the new scene and not a stale one.
void CameraShack::Awake() { instance = this; }
void CameraShack::Start() {
    instance = this;
    ApplySettings();
}

void CameraShack::ApplySettings() { strength = Data::init && Data::init->GetReducedShake() ? kReducedStrength : 1.0f; }

void CameraShack::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraShack::SetCameraShake(Vector3 power, float risis) {
    isNewShake        = true;
    risistance        = risis;
    Transform* camera = MainCameraTransform();
    OriginPoint       = camera ? camera->Position() : kRest;
    if (camera) camera->SetPosition({OriginPoint.x + power.x * strength, OriginPoint.y + power.y * strength, 0});
}

void CameraShack::Reset() {
    currentTime = totalTime = kShakeTime;
    if (Transform* camera = MainCameraTransform()) camera->SetPosition(kRest);
}

void CameraShack::FixedUpdate() {
    const bool upReleased = KeyReleasedOnce(KeyUp, upKeyFrame);
    if (upReleased) isshakeCamera = true;

    Transform* camera = MainCameraTransform();
    if (isshakeCamera && IsPlaying() && camera) {
        const Vector3 at = camera->Position();
        cameraPosition   = at.xy();
        const float t    = (totalTime > 0 ? currentTime / totalTime : 0) * strength;
        const float step = Time::DeltaTime();
        if (currentTime > 0) {
            // Each step starts from the already shaken position: the rocket and
            // bomb styles walk the camera leftwards until the reset snaps it back.
            if (isRocket) {
                camera->SetPosition({cameraPosition.x + Random::Range(-0.01f * t, 0.0f), cameraPosition.y, -10});
            } else if (isBoom) {
                camera->SetPosition({cameraPosition.x + Random::Range(-0.02f * t, 0.0f), cameraPosition.y, -10});
            } else {
                camera->SetPosition({cameraPosition.x, cameraPosition.y + Random::Range(0.0f, 0.01f * t), -10});
            }
            currentTime -= step;
        } else {
            if (isRocket) {
                isRocket = false;
            } else if (isBoom) {
                isBoom = false;
            }
            isshakeCamera = false;
            Reset();
        }
    }

    if (KeyReleasedOnce(KeyDown, downKeyFrame)) SetCameraShake({0, -2, 0}, 0.5f);
    if (isNewShake && IsPlaying() && nextSpeed == Vector3{}) {
        isNewShake = false;
        if (camera) camera->SetPosition(kRest);
    }
}

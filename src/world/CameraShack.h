#pragma once
// Shakes the main camera for a quarter of a second. Reached through
// CameraShack::instance; the shake is asked for with flags:
//
//   CameraShack::instance->isshakeCamera = true;   // a Strong zombie's stamp
//   CameraShack::instance->isRocket      = true;   // a rocket exploded: the next shake is its style
//   CameraShack::instance->isBoom        = true;   // a bomb exploded: likewise
//
// Every fixed step while UIManager::isPlay and a shake is due, the camera moves
// from where it is by a small random amount scaled by the time left (vertical
// for a stamp, leftwards for the rocket and bomb styles); after 0.25 s it snaps
// back to (0, 0, -10). A shake asked for while the level is paused waits for
// play. An explosion alone never starts a shake. SetCameraShake gives a
// one-step jolt. Development keys: up-arrow released shakes, down-arrow a jolt.
//
// It moves the main camera's object (Camera::main()), so it may sit on the
// camera itself or on any object of the level scene.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraShack : public engine::Component {
public:
    static CameraShack* instance;

    engine::Vector2 cameraPosition;         // the camera at the current step
    float           currentTime   = 0.25f;  // shake time left, seconds
    float           totalTime     = 0.25f;  // length of one shake
    bool            isshakeCamera = false;  // a shake is running or waiting for play
    bool            isRocket      = false;  // the next shake is the rocket style
    bool            isBoom        = false;  // the next shake is the bomb style
    bool            isNewShake    = false;  // a SetCameraShake jolt is to be undone
    float           risistance    = 0;      // kept by SetCameraShake; not read
    engine::Vector3 OriginPoint;            // camera position at SetCameraShake
    engine::Vector3 nextSpeed;              // always zero

    float                  strength         = 1;  // 1, or kReducedStrength with reduced shake set
    static constexpr float kReducedStrength = 0.3f;
    // Reads the settings' reduced shake; the settings page calls it after a change.
    void                             ApplySettings();
    static constexpr float           kShakeTime = 0.25f;
    static constexpr engine::Vector3 kRest{0, 0, -10};

    void SetCameraShake(engine::Vector3 power, float risis);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Register();  // the type name "CameraShack" for scenes and templates

private:
    void Reset();

    // The frame whose development-key release was already handled.
    uint64_t upKeyFrame   = UINT64_MAX;
    uint64_t downKeyFrame = UINT64_MAX;
};

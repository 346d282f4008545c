/*
 * Finds one device that can rumble, holds it open and plays every vibration on it. The constructor
 * starts SDL's controller and haptic subsystems and looks for a device; Vibrate looks again as
 * long as none is held. A game controller wins over a haptic device, and at most one of the two is
 * open.
 */
#include "platform/host/SdlVibrator.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/log/Debug.h"

namespace engine {

struct SdlVibrator::Devices {
    bool                subsystems = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic*         haptic     = nullptr;
};

SdlVibrator::SdlVibrator() : devices(std::make_unique<Devices>()) {
    bool& subsystems = devices->subsystems;
    subsystems       = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    if (!subsystems) Debug::Log(std::string("vibration: not available (") + SDL_GetError() + ")");
    Open();
}

SdlVibrator::~SdlVibrator() {
    // Handles are closed before their subsystems quit, and the subsystems quit only if this object
    // started them.
    auto& [subsystems, controller, haptic] = *devices;
    if (controller) SDL_GameControllerClose(controller);
    if (haptic) SDL_HapticClose(haptic);
    if (subsystems) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlVibrator::Open() {
    bool&                subsystems = devices->subsystems;
    SDL_GameController*& controller = devices->controller;
    SDL_Haptic*&         haptic     = devices->haptic;
    // Once a device is held the search is over, which makes calling this before each vibration
    // cheap.
    if (!subsystems || controller || haptic) return;
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        // A pad without rumble is closed again at once, so that only the chosen one stays open.
        if (pad && SDL_GameControllerHasRumble(pad))
            controller = pad;
        else if (pad)
            SDL_GameControllerClose(pad);
    }
    // Runs only when no controller was chosen; a haptic device must also pass rumble
    // initialisation before it can play.
    for (int i = 0; i < SDL_NumHaptics() && !controller && !haptic; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            haptic = device;
        else if (device)
            SDL_HapticClose(device);
    }
}

bool SdlVibrator::Available() const { return devices->controller || devices->haptic; }

void SdlVibrator::Vibrate(float strength, int milliseconds) {
    Open();
    const float  level    = std::clamp(strength, 0.0f, 1.0f);
    const Uint32 duration = static_cast<Uint32>(std::max(milliseconds, 0));
    // SDL takes controller rumble as 16 bits, so 0.5 becomes 32767, while haptic rumble takes the
    // 0 to 1 level itself.
    const Uint16 motor    = static_cast<Uint16>(level * 0xFFFF);
    if (devices->controller)
        SDL_GameControllerRumble(devices->controller, motor, motor, duration);
    else if (devices->haptic)
        SDL_HapticRumblePlay(devices->haptic, level, duration);
}

}  // namespace engine

#pragma once
// Vibration through SDL: the rumble of the first game controller that has one,
// else the first haptic device that can rumble (a phone's motor on Android).
// Devices plugged in later are found at the next Vibrate.
#include <memory>

#include "platform/device/Vibrator.h"

namespace engine {

class SdlVibrator final : public Vibrator {
public:
    SdlVibrator();
    ~SdlVibrator() override;
    SdlVibrator(const SdlVibrator&)            = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    bool Available() const override;
    void Vibrate(float strength, int milliseconds) override;

private:
    struct Devices;  // SDL's handles, kept out of this header
    void                     Open();
    std::unique_ptr<Devices> devices;
};

}  // namespace engine

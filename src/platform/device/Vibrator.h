#pragma once
// The device's vibration: a phone's motor, a game controller's rumble. The host
// provides one as a runtime service where the device has it; without one
// nothing vibrates.
//
//   if (auto* v = Runtime::Current().Service<engine::Vibrator>(); v && v->Available())
//       v->Vibrate(0.6f, 120);
namespace engine {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    // A device that can vibrate is there now.
    virtual bool Available() const = 0;
    // `strength` 0..1 for `milliseconds`; a newer call replaces a running one.
    virtual void Vibrate(float strength, int milliseconds) = 0;
};

}  // namespace engine

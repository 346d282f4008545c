#pragma once
// The press pulse of the game's buttons: a short squash to `animationRange`
// and back to full size, then the objects of `openUI` are shown, those of
// `closeUI` hidden and the `late` listeners called (`early` ones when the
// pulse begins). On an object with a Button it pulses on every click.
//
//   {"type": "ButtonAnimation"}                       // menu buttons, game time
//   {"type": "ButtonAnimation", "pause": true}        // buttons used while the game is paused
//
// With the defaults the button shrinks from 1 to 0.95 and grows back in steps
// of 0.01 every 0.01 s (about ten steps). `pause` runs the pulse from Update on
// unscaled time, so that it works at time scale 0 (the pause page); otherwise
// it is a routine on game time. Layout fields: "pause", "speed",
// "animationRange", "openUI", "closeUI" (node names or paths below the
// template's root). A pulse cut short by hiding the button leaves it at full
// size; a button hidden by its own press (listeners that ran first) skips the
// pulse and ends at once.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ClickEvent.h"

namespace engine {
class Button;
}

namespace VeltaTool {

class ButtonAnimation : public engine::Component {
public:
    engine::ClickEvent                           early;  // when the pulse starts
    engine::ClickEvent                           late;   // when it ends
    std::vector<engine::Ref<engine::GameObject>> openUI;
    std::vector<engine::Ref<engine::GameObject>> closeUI;
    bool                                         pause          = false;
    float                                        speed          = 0.01f;
    float                                        animationRange = 0.9f;
    bool                                         play           = false;  // a per-frame pulse is running
    float                                        time           = 0;      // unscaled time since the last per-frame step
    float                                        scaleU         = 0;      // pulse counter
    float                                        maxSU          = 0;      // rising scale in the second half

    static constexpr float kTick = 0.01f;

    // Begins a pulse (bound to the button's press).
    void Click();

    engine::Routine Scale();

    void        Awake() override;
    void        Start() override;
    void        Update() override;
    void        OnDisable() override;
    void        OnDestroy() override;
    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    void        ResolveReferences(engine::GameObject* templateRoot) override;
    static void Register();

private:
    float Midpoint() const { return animationRange + (1 - animationRange) / 2; }
    void  SetScale(float s);
    // One step of the pulse; false once the pulse has reached its end.
    bool Step();
    void Finish();
    void HookButton();

    std::vector<std::string>    openPaths, closePaths;
    engine::Ref<engine::Button> button;  // the press it pulses on
    int                         listener = 0;
    bool                        hooked   = false;
    bool                        pulsing  = false;  // a routine pulse is running
};

}  // namespace VeltaTool

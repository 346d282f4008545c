#pragma once
// Flips through a row of pictures on the object's SpriteRenderer (`sprite`
// true: thrown weapons, effects) or its interface image (`sprite` false).
//
//   {"type": "FrameAniamtion", "bg": ["art/weapons/rocket_0.svg", "art/weapons/rocket_1.svg"], "time": 0.05}
//
// Two ways of running:
//  1. Routine (default): on game time, started when the component is enabled
//     if `autoPlay` is set (or by Play()), so it stops with the game's pause.
//     Frame k shows for `time` seconds; after the last frame it wraps to the
//     first (backwards, `clockwise`, the other way round). Without `loop` the
//     wrapped-to frame is shown once more and the routine ends there.
//  2. Per frame (`pause` set): from Update on unscaled time, so it keeps
//     playing while the game is paused; `i` is the frame shown and `timeCache`
//     the time spent on it. Without `loop` it holds at the end.
// Hiding the object stops the routine; showing it again starts it anew from
// the first frame (from the last one backwards).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

class FrameAniamtion : public engine::Component {
public:
    std::vector<const engine::Sprite*> bg;                // the frames
    float                              time      = 0.1f;  // seconds per frame
    bool                               autoPlay  = true;
    bool                               clockwise = false;  // play last to first
    bool                               pause     = false;  // per-frame mode on unscaled time
    bool                               sprite    = true;   // target: SpriteRenderer (true) or interface image (false)
    bool                               loop      = true;
    int                                i         = 0;  // per-frame mode: the frame shown
    float                              timeCache = 0;  // per-frame mode: unscaled time on the current frame

    // Starts the routine when neither `pause` nor `autoPlay` is set (those start themselves).
    void Play();
    // Stops every routine of the component.
    void Stop();

    // The frame shown last, -1 before the first.
    int ShownFrame() const { return shown; }

    engine::Routine ChangeBG();

    void        OnEnable() override;
    void        Update() override;
    void        Configure(const nlohmann::json& fields, const std::string& where) override;
    static void Register();

private:
    void Show(int frame);
    int  Count() const { return static_cast<int>(bg.size()); }

    int shown = -1;
};

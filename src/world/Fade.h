#pragma once
// Fades the interface image on its own object out to transparent. Callers start
// a fade by making the image opaque and setting `isPlay` (and `DelayTime`):
//
//   fade->DelayTime = 1;      // stay opaque for one second first
//   fade->isPlay    = true;
//
// It counts real (unscaled) time every frame, so a fade started while the game
// is paused (time scale 0) still runs: after the delay the alpha drops by 0.05
// every 0.01 s until it reaches 0, then `isPlay` clears itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

class Fade : public engine::Component {
public:
    engine::Ref<engine::UiImage> image;  // the image on this object, taken at start
    bool                         isPlay    = false;
    float                        DelayTime = 0;  // real seconds before the alpha starts to drop
    float                        time      = 0;  // real seconds since the last alpha step

    static constexpr float kAlphaStep = 0.05f;
    static constexpr float kStepTime  = 0.01f;

    void Start() override;
    void Update() override;
    // Layout values: "isPlay", "DelayTime".
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "Fade" for layouts
};

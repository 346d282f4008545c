/*
 * Lowers an interface image's alpha in small steps, with Update moving from the delay to the fade
 * and then to idle.
 */
#include "world/Fade.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

void Fade::Register() { engine::ComponentRegistry::Add<Fade>("Fade"); }

void Fade::Start() { image = GetComponent<engine::UiImage>(); }

void Fade::Update() {
    if (!isPlay) return;
    const float realDelta = engine::Time::UnscaledDeltaTime();
    // DelayTime is used up by the countdown, so a later fade has no delay unless it is set again.
    if (DelayTime > 0) {
        DelayTime -= realDelta;
        return;
    }
    engine::UiImage* target = image.Get();
    if (target && target->color.a > 0) {
        // At most one alpha step happens per frame, and time beyond kStepTime is dropped. With
        // frames of 0.016 s, one frame fills the timer and the next lowers the alpha.
        if (time >= kStepTime) {
            time = 0;
            // Never below 0: twenty steps of 0.05 land a hair under zero in floats.
            target->color.a = std::max(0.0f, target->color.a - kAlphaStep);
        } else {
            time += realDelta;
        }
        return;
    }
    isPlay = false;
}

void Fade::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("isPlay", isPlay);
    bind.Field("DelayTime", DelayTime).AtLeast(0, "a number of seconds");
    bind.Finish();
}

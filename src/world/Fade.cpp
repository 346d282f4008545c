#include "world/Fade.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/time/Time.h"

void Fade::Register() { engine::ComponentRegistry::Add<Fade>("Fade"); }

void Fade::Start() { image = GetComponent<engine::UiImage>(); }

void Fade::Update() {
    if (!isPlay) return;
    const float realDelta = engine::Time::UnscaledDeltaTime();
    if (DelayTime > 0) {
        DelayTime -= realDelta;
        return;
    }
    engine::UiImage* target = image.Get();
    if (target && target->color.a > 0) {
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
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "isPlay" && it->is_boolean()) {
            isPlay = it->get<bool>();
        } else if (key == "DelayTime" && it->is_number() && it->get<double>() >= 0) {
            DelayTime = it->get<float>();
        } else if (key == "isPlay" || key == "DelayTime") {
            throw engine::TemplateError(where + "." + key + ": expected " +
                                        (key == "isPlay" ? "true or false" : "a number of seconds, 0 or more") +
                                        ", found " + it->dump());
        } else {
            throw engine::TemplateError(where + ": unknown field \"" + key + "\"");
        }
    }
}

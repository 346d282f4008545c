#include "platform/anim/SkeletonComponent.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/core/HtmlColor.h"
#include "platform/time/Runtime.h"

namespace engine {

bool SkeletonComponent::Initialize(bool overwrite) {
    if (state && !overwrite) return true;
    if (!data) {
        if (loadFailed) return false;
        if (skeletonPath.empty()) {
            Debug::LogError("Skeleton view on '" + name() + "' has no skeleton file");
            loadFailed = true;
            return false;
        }
        data = SkeletonDataCache::Get(Runtime::Current().Settings().assetsRoot, skeletonPath);
        if (!data) {
            loadFailed = true;
            return false;
        }
    }
    if (!skeleton || &skeleton->Data() != data.get()) {
        skeleton = std::make_unique<Skeleton>(data);
        state    = std::make_unique<AnimationState>(data);
    } else {
        skeleton->SetToSetupPose();
        state->ClearTracks();
    }
    if (!startingAnimation.empty()) state->SetAnimation(0, startingAnimation, startingLoop);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
    return true;
}

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> newData) {
    data       = std::move(newData);
    loadFailed = false;
    Initialize(true);
}

AnimationState* SkeletonComponent::GetAnimationState() {
    if (!state && !skeletonPath.empty()) Initialize();
    return state.get();
}

Skeleton* SkeletonComponent::GetSkeleton() {
    if (!skeleton && !skeletonPath.empty()) Initialize();
    return skeleton.get();
}

void SkeletonComponent::Advance(float deltaTime) {
    if (!state && (skeletonPath.empty() || !Initialize())) return;
    state->Update(deltaTime * timeScale);
    state->Apply(*skeleton);
    skeleton->UpdateWorldTransform();
}

void SkeletonComponent::Awake() {
    if (!skeletonPath.empty()) Initialize();
}

void SkeletonComponent::OnEnable() { AnimationSystem::Of(Runtime::Current()).Add(this); }

void SkeletonComponent::OnDisable() {
    if (auto* system = Runtime::Current().GetSystem<AnimationSystem>()) system->Remove(this);
}

void SkeletonComponent::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key   = it.key();
        const auto&        value = *it;
        const std::string  at    = where + "." + key;
        auto expect = [&](bool ok, const char* what) {
            if (!ok) throw TemplateError(at + ": expected " + what);
        };
        if (key == "type") continue;
        if (key == "skeleton") {
            expect(value.is_string(), "a skeleton file path");
            skeletonPath = value.get<std::string>();
        } else if (key == "animation") {
            expect(value.is_string(), "an animation name");
            startingAnimation = value.get<std::string>();
        } else if (key == "loop") {
            expect(value.is_boolean(), "true or false");
            startingLoop = value.get<bool>();
        } else if (key == "timeScale") {
            expect(value.is_number(), "a number");
            timeScale = value.get<float>();
        } else if (key == "unscaledTime") {
            expect(value.is_boolean(), "true or false");
            unscaledTime = value.get<bool>();
        } else if (key == "color") {
            std::optional<Color> c = value.is_string() ? HtmlColor::Parse(value.get<std::string>()) : std::nullopt;
            expect(c.has_value(), "a colour such as \"#ffffff\"");
            color = *c;
        } else if (!ConfigureSorting(key, value, where) && !ConfigureField(key, value, at)) {
            throw TemplateError(where + ": unknown field \"" + key + "\"");
        }
    }
}

}  // namespace engine

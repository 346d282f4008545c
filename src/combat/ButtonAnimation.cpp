/*
 * Plays a button's press pulse and then triggers what the press leads to. Click starts it, either
 * as the Scale coroutine or, with pause set, by arming counters that Update advances; both drive
 * Step and end in Finish. scaleU counts down through the whole pulse, while maxSU carries the
 * growing half. Configure stores node paths, which ResolveReferences must turn into objects before
 * Finish can show or hide them.
 */
#include "combat/ButtonAnimation.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"

namespace VeltaTool {

void ButtonAnimation::Register() { engine::ComponentRegistry::Add<ButtonAnimation>("ButtonAnimation"); }

void ButtonAnimation::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("pause", pause);
    bind.Field("speed", speed).Above(0.0f, "a scale step");
    bind.Field("animationRange", animationRange).In(0.0f, 1.0f, "a scale");
    bind.Field("openUI", openPaths);
    bind.Field("closeUI", closePaths);
    bind.Finish();
}

void ButtonAnimation::ResolveReferences(engine::GameObject* templateRoot) {
    openUI.clear();
    closeUI.clear();
    for (const std::string& path : openPaths) openUI.emplace_back(engine::FindNodeObject(templateRoot, path));
    for (const std::string& path : closePaths) closeUI.emplace_back(engine::FindNodeObject(templateRoot, path));
}

// Called from Awake and again from Start, so a Button missing at Awake can still be found;
// `hooked` prevents a second listener, which would handle each press twice.
void ButtonAnimation::HookButton() {
    if (hooked) return;
    if (auto* own = GetComponent<engine::Button>()) {
        listener = own->onClick.AddListener([this] { Click(); });
        button   = own;
        hooked   = true;
    }
}

void ButtonAnimation::OnDestroy() {
    // The button may outlive this component; its press must not call into it then.
    if (engine::Button* own = button.Get()) own->onClick.RemoveListener(listener);
}

void ButtonAnimation::Awake() { HookButton(); }
void ButtonAnimation::Start() { HookButton(); }

void ButtonAnimation::SetScale(float s) {
    engine::Vector3& scale = transform()->localScale;
    scale                  = {s, s, scale.z};
}

void ButtonAnimation::Click() {
    if (!gameObject()->ActiveInHierarchy()) {
        // The press already took its page away (the start button opens the level):
        // nothing to see pulse, but what the pulse leads to still happens.
        early.Invoke("ButtonAnimation.early");
        Finish();
        return;
    }
    if (!pause) {
        StopCoroutine("Scale");
        StartCoroutine("Scale", Scale());
        return;
    }
    early.Invoke("ButtonAnimation.early");
    scaleU = 1;
    maxSU  = Midpoint();
    time   = 0;
    play   = true;
}

bool ButtonAnimation::Step() {
    // With animationRange 0.9 the midpoint is 0.95: scaleU is shown directly while it falls from 1
    // to about 0.95, then, as it falls on to 0.9, maxSU climbs from 0.95 towards 1.
    if (scaleU < animationRange) return false;
    if (scaleU >= Midpoint()) {
        SetScale(scaleU);  // shrinking
    } else {
        SetScale(maxSU);  // growing back
        maxSU += speed;
    }
    scaleU -= speed;
    return true;
}

void ButtonAnimation::Finish() {
    // The stepped growth can end short of 1, so full size is set outright.
    SetScale(1);
    for (const auto& obj : openUI)
        if (engine::GameObject* o = obj.Get()) o->SetActive(true);
    for (const auto& obj : closeUI)
        if (engine::GameObject* o = obj.Get()) o->SetActive(false);
    late.Invoke("ButtonAnimation.late");
}

engine::Routine ButtonAnimation::Scale() {
    pulsing = true;
    early.Invoke("ButtonAnimation.early");
    scaleU = 1;
    maxSU  = Midpoint();
    while (Step()) co_await engine::WaitForSeconds(kTick);
    pulsing = false;
    Finish();
}

void ButtonAnimation::Update() {
    if (!pause || !play) return;
    time += engine::Time::UnscaledDeltaTime();
    if (time < kTick) return;
    // The remainder is dropped, so a frame makes at most one step and a low frame rate lengthens
    // the pulse.
    time = 0;
    if (Step()) return;
    // Cleared before Finish, so that a late listener calling Click can start a new pulse.
    play = false;
    Finish();
}

void ButtonAnimation::OnDisable() {
    // Hiding stops the routine; the button must not come back squashed.
    if (pulsing || play) SetScale(1);
    pulsing = false;
    play    = false;
}

}  // namespace VeltaTool

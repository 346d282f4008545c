/*
 * Plays keyframed changes of position, colour, visibility and the like, described in JSON, on the
 * animator's object and those below it. Configure reads states, parameters and transitions, then
 * checks the names they use, because playback looks them up without further tests. On Update,
 * Advance moves the state's time, follows the state's next or a matching transition, and gives
 * Apply a time; Apply samples the tracks and writes the values to their targets. Found targets are
 * kept in the track, and a track whose target or component is lacking is marked missing and
 * skipped from then on.
 */
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

// Stands for every state as a transition's source; ReadState refuses it as a state's name.
constexpr const char* kAnyState = "Any";

// A field without a default: checked after Finish, so that a misspelt name is
// reported as the unknown field it is.
void Require(const FieldBinder& bind, const char* name) {
    if (!bind.Has(name)) bind.Error("missing \"" + std::string(name) + "\"");
}

// Each type is packed into four floats with unused slots at 0, so Sample can blend them alike:
// position (3, 4) becomes {3, 4, 0, 0}.
std::array<float, 4> ReadKeyValue(Animator::Property property, const FieldValue& value) {
    using P = Animator::Property;
    switch (property) {
        case P::Position:
        case P::Scale: {
            const auto v = value.As<Vector2>();
            return {v.x, v.y, 0, 0};
        }
        case P::Rotation: return {value.As<float>(), 0, 0, 0};
        case P::Alpha:
        case P::FillAmount: {
            const auto v = value.As<float>();
            FieldCheck<float>(value, v).In(0, 1);
            return {v, 0, 0, 0};
        }
        case P::Color: {
            const auto c = value.As<Color>();
            return {c.r, c.g, c.b, c.a};
        }
        case P::Active: return {value.As<bool>() ? 1.0f : 0.0f, 0, 0, 0};
    }
    return {};
}

// One key, [time, value]; its time is not before `notBefore`, the previous key's.
Animator::Key ReadKey(Animator::Property property, const FieldValue& key, float notBefore) {
    const nlohmann::json& pair = key.Json();
    if (!pair.is_array() || pair.size() != 2) key.Fail("[time, value]");
    const FieldValue time(pair[0], key, "time");
    const auto       seconds = time.As<float>();
    FieldCheck<float>(time, seconds).AtLeast(0, "a time");
    // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, Sample at 1 takes the
    // second of the pair.
    if (seconds < notBefore) time.Error("keys must be in time order");
    return {seconds, ReadKeyValue(property, FieldValue(pair[1], key, "value"))};
}

void ReadKeys(const FieldValue& keys, Animator::Track& track) {
    const nlohmann::json& list = keys.Json();
    if (!list.is_array() || list.empty()) keys.Fail("a list of [time, value]");
    for (size_t i = 0; i < list.size(); ++i) {
        const float notBefore = track.keys.empty() ? 0 : track.keys.back().time;
        track.keys.push_back(ReadKey(track.property, keys.Element(i), notBefore));
    }
}

Animator::Track ReadTrack(const FieldValue& node) {
    using P = Animator::Property;
    Animator::Track track;
    FieldBinder     bind(node);
    bind.Field("target", track.target);
    bind.Choice("property", track.property,
                {{"position", P::Position},
                 {"scale", P::Scale},
                 {"rotation", P::Rotation},
                 {"alpha", P::Alpha},
                 {"color", P::Color},
                 {"fillAmount", P::FillAmount},
                 {"active", P::Active}});
    // The keys' values take the property's type; without a property Require reports it.
    bind.Custom("keys", [&](const FieldValue& keys) {
        if (bind.Has("property")) ReadKeys(keys, track);
    });
    bind.Finish();
    Require(bind, "property");
    Require(bind, "keys");
    return track;
}

Animator::Transition ReadTransition(const FieldValue& node) {
    Animator::Transition transition;
    FieldBinder          bind(node);
    bind.Field("atEnd", transition.atEnd);
    bind.Field("from", transition.from);
    bind.Field("to", transition.to);
    bind.Entries("when", [&](const std::string& parameter, const FieldValue& value) {
        transition.conditions.push_back({parameter, value.As<bool>()});
    });
    bind.Finish();
    if (transition.from.empty() || transition.to.empty()) bind.Error("a transition needs \"from\" and \"to\"");
    return transition;
}

}  // namespace

std::array<float, 4> Animator::Sample(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    // Outside the keys the end values hold; these two exits also guarantee that the search below
    // stops at a real key.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = 1;
    while (i < keys.size() && keys[i].time <= time) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Active switches at a key and is not blended. For the rest, keys at 0, 1 and 3 with time 2
    // give i = 2 and t = (2 - 1) / (3 - 1) = 0.5.
    if (track.property == Property::Active || b.time <= a.time) return a.value;
    float                t = (time - a.time) / (b.time - a.time);
    std::array<float, 4> out;
    for (int c = 0; c < 4; ++c) out[c] = Mathf::LerpUnclamped(a.value[c], b.value[c], t);
    return out;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(std::string_view state) const { return FindState(state) >= 0; }

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current >= 0 ? states[current].name : none;
}

bool Animator::IsStateFinished() const {
    // A looping state never finishes, so its next and its atEnd transitions have no effect.
    return current >= 0 && !states[current].loop && stateTime >= states[current].length;
}

// Changes a declared parameter only; transitions see the new value at the next Advance, and it
// stays until set again.
void Animator::SetBool(std::string_view parameter, bool value) {
    for (auto& [name, v] : parameters) {
        if (name == parameter) {
            v = value;
            return;
        }
    }
    Debug::LogWarning(gameObject()->Path() + ": the animator has no parameter \"" + std::string(parameter) + "\"");
}

bool Animator::GetBool(std::string_view parameter) const {
    for (const auto& [name, v] : parameters)
        if (name == parameter) return v;
    return false;
}

void Animator::Play(std::string_view state) {
    int index = FindState(state);
    if (index < 0) {
        Debug::LogError(gameObject()->Path() + ": the animator has no state \"" + std::string(state) + "\"");
        return;
    }
    // Restarts the state even if it is already playing, and shows its first frame without waiting
    // for Update.
    Enter(index);
    Apply(0);
}

void Animator::Enter(int state) {
    // All states' targets are looked up on the first entry, so a wrong path in a later state is
    // logged at once.
    if (!resolved) ResolveAll();
    current   = state;
    stateTime = 0;
    settled   = false;
}

void Animator::Advance(float deltaTime) {
    if (states.empty()) return;
    if (current < 0) Enter(std::max(0, FindState(defaultState)));
    stateTime += deltaTime * speed;
    if (IsStateFinished() && !states[current].next.empty()) {
        // The ending state shows its last frame before the next one starts.
        if (!settled) Apply(states[current].length);
        // Time past the end is not carried over: length 1 reached at 1.05 starts the next state at
        // 0, not 0.05.
        Enter(FindState(states[current].next));
    }
    // Checked after next, so they apply to the state just entered; the first match in list order
    // wins, and one Advance takes at most one of them.
    for (const Transition& t : transitions) {
        if (t.from != kAnyState && t.from != states[current].name) continue;
        // A transition into the current state is passed over, or an Any transition whose condition
        // stays true would restart it on every Advance.
        if (t.to == states[current].name || (t.atEnd && !IsStateFinished())) continue;
        // Without conditions all_of is true, so such a transition fires as soon as it is
        // considered.
        bool match = std::all_of(t.conditions.begin(), t.conditions.end(),
                                 [&](const Condition& c) { return GetBool(c.parameter) == c.value; });
        if (!match) continue;
        Enter(FindState(t.to));
        break;
    }
    const State& s = states[current];
    if (s.loop) {
        // Length 2 at time 4.5 shows 0.5; a length of 0 is kept from fmod, which would give NaN.
        Apply(s.length > 0 ? std::fmod(stateTime, s.length) : 0);
    } else if (!settled) {
        Apply(std::min(stateTime, s.length));
        // Once the last frame is written, a state that does not loop leaves its targets alone, so
        // other code can change them.
        settled = stateTime >= s.length;
    }
}

void Animator::Apply(float time) {
    if (current < 0) return;
    for (Track& track : states[current].tracks) ApplyTrack(track, time);
}

void Animator::ApplyTrack(Track& track, float time) {
    if (track.missing) return;
    if (!track.object) ResolveTrack(track);
    GameObject* target = track.object.Get();
    if (!target) return;
    std::array<float, 4> v           = Sample(track, time);
    Transform*           tr          = target->transform();
    // Marks the track, so the error is logged once and not on each frame.
    auto                 missingPart = [&](const char* what) {
        track.missing = true;
        Debug::LogError(where + ": animation target " + target->Path() + " has no " + what);
    };
    switch (track.property) {
        case Property::Position:
            // With a RectTransform the key is an anchored position; otherwise it sets local x and
            // y and leaves z.
            if (RectTransform* rt = target->GetComponent<RectTransform>())
                rt->SetAnchoredPosition({v[0], v[1]});
            else
                tr->localPosition = {v[0], v[1], tr->localPosition.z};
            break;
        case Property::Scale: tr->localScale = {v[0], v[1], tr->localScale.z}; break;
        case Property::Rotation: tr->localEulerZ = v[0]; break;
        case Property::Alpha:
            // A canvas group takes precedence; the graphic's own alpha is then left as it is.
            if (CanvasGroup* g = target->GetComponent<CanvasGroup>())
                g->alpha = v[0];
            else if (Graphic* gr = target->GetComponent<Graphic>())
                gr->color.a = v[0];
            else
                missingPart("canvas group or graphic for \"alpha\"");
            break;
        case Property::Color:
            if (Graphic* gr = target->GetComponent<Graphic>())
                gr->color = {v[0], v[1], v[2], v[3]};
            else
                missingPart("graphic for \"color\"");
            break;
        case Property::FillAmount:
            if (UiImage* image = target->GetComponent<UiImage>())
                image->fillAmount = v[0];
            else
                missingPart("image for \"fillAmount\"");
            break;
        case Property::Active: target->SetActive(v[0] >= 0.5f); break;
    }
}

void Animator::ResolveTrack(Track& track) {
    Transform* t = track.target.empty() ? transform() : transform()->Find(track.target);
    if (t) {
        track.object = t->gameObject();
        return;
    }
    track.missing = true;
    Debug::LogError(where + ": animation target \"" + track.target + "\" not found below " + gameObject()->Path());
}

void Animator::ResolveAll() {
    // Repeated calls look nothing up twice, as tracks already found or marked missing are skipped.
    resolved = true;
    for (State& s : states)
        for (Track& track : s.tracks)
            if (!track.object && !track.missing) ResolveTrack(track);
}

void Animator::ResolveReferences(GameObject*) { ResolveAll(); }

void Animator::OnEnable() {
    if (states.empty()) return;
    // Each time it is switched on the animator restarts at its default state, while parameters
    // keep their values.
    Enter(std::max(0, FindState(defaultState)));
    // A zero step shows the first frame now and lets transitions that already match fire, without
    // waiting for Update.
    Advance(0);
}

void Animator::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Configure(const nlohmann::json& fields, const std::string& whereInLayout) {
    where = whereInLayout;
    FieldBinder bind(fields, where);
    bind.Field("defaultState", defaultState);
    bind.Entries("parameters", [&](const std::string& name, const FieldValue& value) {
        parameters.emplace_back(name, value.As<bool>());
    });
    bind.Field("speed", speed);
    bind.Each("states", [&](const FieldValue& node, size_t) { states.push_back(ReadState(node)); });
    bind.Each("transitions", [&](const FieldValue& node, size_t) { transitions.push_back(ReadTransition(node)); });
    bind.Field("unscaledTime", unscaledTime);
    bind.Finish();
    CheckNames(bind);
}

Animator::State Animator::ReadState(const FieldValue& node) const {
    State       state;
    FieldBinder bind(node);
    bind.Field("length", state.length).In(0, 3600);
    bind.Field("loop", state.loop);
    bind.Field("name", state.name);
    bind.Field("next", state.next);
    bind.Each("tracks", [&](const FieldValue& track, size_t) { state.tracks.push_back(ReadTrack(track)); });
    bind.Finish();
    if (state.name.empty() || state.name == kAnyState)
        bind.Error("name", "a state needs a name (and \"Any\" is taken)");
    // Configure adds states one at a time, so this sees the ones read before it.
    if (HasState(state.name)) bind.Error("name", "a second state \"" + state.name + "\"");
    // Without a length the latest key decides: tracks ending at 0.5 and 1.2 give 1.2. An explicit
    // length may be shorter, which cuts the later keys off, or longer, which holds the last
    // values.
    if (!bind.Has("length")) {
        // Every track has a key.
        for (const Track& track : state.tracks) state.length = std::max(state.length, track.keys.back().time);
    }
    return state;
}

// Names are checked once everything is read, so the order of the fields does not matter.
void Animator::CheckNames(const FieldBinder& bind) {
    if (states.empty()) bind.Error("states", "an animator needs at least one state");
    if (defaultState.empty()) defaultState = states.front().name;
    if (!HasState(defaultState)) bind.Error("defaultState", "no state \"" + defaultState + "\"");
    for (const State& s : states)
        if (!s.next.empty() && !HasState(s.next))
            bind.Error("state \"" + s.name + "\": next state \"" + s.next + "\" does not exist");
    // Like the next states above, targets are checked here because Advance passes FindState's
    // result straight to Enter, where -1 would mean no state.
    for (size_t i = 0; i < transitions.size(); ++i) CheckTransition(bind, i);
}

void Animator::CheckTransition(const FieldBinder& bind, size_t index) const {
    const Transition& t            = transitions[index];
    const std::string at           = "transitions[" + std::to_string(index) + "]";
    auto              hasParameter = [&](const std::string& name) {
        return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
    };
    // Any is accepted as a source but not as a target, since no state can bear that name.
    if (t.from != kAnyState && !HasState(t.from)) bind.Error(at + ".from", "no state \"" + t.from + "\"");
    if (!HasState(t.to)) bind.Error(at + ".to", "no state \"" + t.to + "\"");
    for (const Condition& c : t.conditions)
        if (!hasParameter(c.parameter)) bind.Error(at + ".when", "no parameter \"" + c.parameter + "\"");
}

}  // namespace engine

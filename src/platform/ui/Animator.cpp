#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

constexpr const char* kAnyState = "Any";

std::array<float, 4> KeyValue(Animator::Property property, const nlohmann::json& value, const std::string& where) {
    using P = Animator::Property;
    switch (property) {
        case P::Position:
        case P::Scale: {
            Vector2 v = UiFields::Pair(value, where, "value");
            return {v.x, v.y, 0, 0};
        }
        case P::Rotation: return {UiFields::Number(value, where, "value"), 0, 0, 0};
        case P::Alpha:
        case P::FillAmount: return {UiFields::NumberIn(value, where, "value", 0, 1), 0, 0, 0};
        case P::Color: {
            Color c = UiFields::ColorValue(value, where, "value");
            return {c.r, c.g, c.b, c.a};
        }
        case P::Active: return {UiFields::Boolean(value, where, "value") ? 1.0f : 0.0f, 0, 0, 0};
    }
    return {};
}

const nlohmann::json& Field(const nlohmann::json& node, const char* key, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) throw TemplateError(where + ": missing \"" + key + "\"");
    return *it;
}

Animator::Track ReadTrack(const nlohmann::json& node, const std::string& where) {
    if (!node.is_object()) throw TemplateError(where + ": expected an object");
    Animator::Track track;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (it.key() != "target" && it.key() != "property" && it.key() != "keys") UiFields::Unknown(where, it.key());
    }
    if (auto t = node.find("target"); t != node.end()) track.target = UiFields::Text(*t, where, "target");
    track.property = static_cast<Animator::Property>(
        UiFields::Choice(Field(node, "property", where), where, "property",
                         {"position", "scale", "rotation", "alpha", "color", "fillAmount", "active"}));
    const nlohmann::json& keys = Field(node, "keys", where);
    if (!keys.is_array() || keys.empty()) UiFields::Expected(keys, where, "keys", "a list of [time, value]");
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string keyWhere = where + ".keys[" + std::to_string(i) + "]";
        const auto& k        = keys[i];
        if (!k.is_array() || k.size() != 2) throw TemplateError(keyWhere + ": expected [time, value], found " + k.dump());
        float time = UiFields::Number(k[0], keyWhere, "time");
        if (time < 0) throw TemplateError(keyWhere + ".time: expected a time of 0 or more");
        if (!track.keys.empty() && time < track.keys.back().time)
            throw TemplateError(keyWhere + ".time: keys must be in time order");
        track.keys.push_back({time, KeyValue(track.property, k[1], keyWhere)});
    }
    return track;
}

}  // namespace

std::array<float, 4> Animator::Sample(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = 1;
    while (i < keys.size() && keys[i].time <= time) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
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
    return current >= 0 && !states[current].loop && stateTime >= states[current].length;
}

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
    Enter(index);
    Apply(0);
}

void Animator::Enter(int state) {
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
        Enter(FindState(states[current].next));
    }
    for (const Transition& t : transitions) {
        if (t.from != kAnyState && t.from != states[current].name) continue;
        if (t.to == states[current].name || (t.atEnd && !IsStateFinished())) continue;
        bool match = std::all_of(t.conditions.begin(), t.conditions.end(),
                                 [&](const Condition& c) { return GetBool(c.parameter) == c.value; });
        if (!match) continue;
        Enter(FindState(t.to));
        break;
    }
    const State& s = states[current];
    if (s.loop) {
        Apply(s.length > 0 ? std::fmod(stateTime, s.length) : 0);
    } else if (!settled) {
        Apply(std::min(stateTime, s.length));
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
    std::array<float, 4> v = Sample(track, time);
    Transform*           tr = target->transform();
    auto missingPart = [&](const char* what) {
        track.missing = true;
        Debug::LogError(where + ": animation target " + target->Path() + " has no " + what);
    };
    switch (track.property) {
        case Property::Position:
            if (RectTransform* rt = target->GetComponent<RectTransform>()) rt->SetAnchoredPosition({v[0], v[1]});
            else tr->localPosition = {v[0], v[1], tr->localPosition.z};
            break;
        case Property::Scale: tr->localScale = {v[0], v[1], tr->localScale.z}; break;
        case Property::Rotation: tr->localEulerZ = v[0]; break;
        case Property::Alpha:
            if (CanvasGroup* g = target->GetComponent<CanvasGroup>()) g->alpha = v[0];
            else if (Graphic* gr = target->GetComponent<Graphic>()) gr->color.a = v[0];
            else missingPart("canvas group or graphic for \"alpha\"");
            break;
        case Property::Color:
            if (Graphic* gr = target->GetComponent<Graphic>()) gr->color = {v[0], v[1], v[2], v[3]};
            else missingPart("graphic for \"color\"");
            break;
        case Property::FillAmount:
            if (UiImage* image = target->GetComponent<UiImage>()) image->fillAmount = v[0];
            else missingPart("image for \"fillAmount\"");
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
    resolved = true;
    for (State& s : states)
        for (Track& track : s.tracks)
            if (!track.object && !track.missing) ResolveTrack(track);
}

void Animator::ResolveReferences(GameObject*) { ResolveAll(); }

void Animator::OnEnable() {
    if (states.empty()) return;
    Enter(std::max(0, FindState(defaultState)));
    Advance(0);
}

void Animator::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Animator::Configure(const nlohmann::json& fields, const std::string& whereInLayout) {
    where = whereInLayout;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type") continue;
        if (key == "defaultState") defaultState = UiFields::Text(value, where, key);
        else if (key == "unscaledTime") unscaledTime = UiFields::Boolean(value, where, key);
        else if (key == "speed") speed = UiFields::Number(value, where, key);
        else if (key == "parameters") {
            if (!value.is_object()) UiFields::Expected(value, where, key, "an object of names and true/false");
            for (auto p = value.begin(); p != value.end(); ++p)
                parameters.emplace_back(p.key(), UiFields::Boolean(p.value(), where + ".parameters", p.key()));
        } else if (key == "states") {
            if (!value.is_array()) UiFields::Expected(value, where, key, "a list of states");
            for (size_t i = 0; i < value.size(); ++i) {
                const auto& node      = value[i];
                std::string stateWhere = where + ".states[" + std::to_string(i) + "]";
                if (!node.is_object()) throw TemplateError(stateWhere + ": expected an object");
                State       state;
                std::optional<float> length;
                for (auto f = node.begin(); f != node.end(); ++f) {
                    const std::string& k = f.key();
                    if (k == "name") state.name = UiFields::Text(f.value(), stateWhere, k);
                    else if (k == "loop") state.loop = UiFields::Boolean(f.value(), stateWhere, k);
                    else if (k == "next") state.next = UiFields::Text(f.value(), stateWhere, k);
                    else if (k == "length") length = UiFields::NumberIn(f.value(), stateWhere, k, 0, 3600);
                    else if (k == "tracks") {
                        if (!f.value().is_array()) UiFields::Expected(f.value(), stateWhere, k, "a list of tracks");
                        for (size_t t = 0; t < f.value().size(); ++t)
                            state.tracks.push_back(
                                ReadTrack(f.value()[t], stateWhere + ".tracks[" + std::to_string(t) + "]"));
                    } else UiFields::Unknown(stateWhere, k);
                }
                if (state.name.empty() || state.name == kAnyState)
                    throw TemplateError(stateWhere + ".name: a state needs a name (and \"Any\" is taken)");
                if (FindState(state.name) >= 0) throw TemplateError(stateWhere + ".name: a second state \"" + state.name + "\"");
                float last = 0;
                for (const Track& t : state.tracks) last = std::max(last, t.keys.back().time);
                state.length = length.value_or(last);
                states.push_back(std::move(state));
            }
        } else if (key == "transitions") {
            if (!value.is_array()) UiFields::Expected(value, where, key, "a list of transitions");
            for (size_t i = 0; i < value.size(); ++i) {
                const auto& node = value[i];
                std::string tWhere = where + ".transitions[" + std::to_string(i) + "]";
                if (!node.is_object()) throw TemplateError(tWhere + ": expected an object");
                Transition t;
                for (auto f = node.begin(); f != node.end(); ++f) {
                    const std::string& k = f.key();
                    if (k == "from") t.from = UiFields::Text(f.value(), tWhere, k);
                    else if (k == "to") t.to = UiFields::Text(f.value(), tWhere, k);
                    else if (k == "atEnd") t.atEnd = UiFields::Boolean(f.value(), tWhere, k);
                    else if (k == "when") {
                        if (!f.value().is_object()) UiFields::Expected(f.value(), tWhere, k, "an object of parameters and true/false");
                        for (auto c = f.value().begin(); c != f.value().end(); ++c)
                            t.conditions.push_back({c.key(), UiFields::Boolean(c.value(), tWhere + ".when", c.key())});
                    } else UiFields::Unknown(tWhere, k);
                }
                if (t.from.empty() || t.to.empty()) throw TemplateError(tWhere + ": a transition needs \"from\" and \"to\"");
                transitions.push_back(std::move(t));
            }
        } else {
            UiFields::Unknown(where, key);
        }
    }
    // Names are checked once everything is read, so the order of the fields does not matter.
    if (states.empty()) throw TemplateError(where + ".states: an animator needs at least one state");
    if (defaultState.empty()) defaultState = states.front().name;
    if (FindState(defaultState) < 0) throw TemplateError(where + ".defaultState: no state \"" + defaultState + "\"");
    for (const State& s : states)
        if (!s.next.empty() && FindState(s.next) < 0)
            throw TemplateError(where + ": state \"" + s.name + "\": next state \"" + s.next + "\" does not exist");
    auto hasParameter = [&](const std::string& name) {
        return std::any_of(parameters.begin(), parameters.end(), [&](const auto& p) { return p.first == name; });
    };
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t      = transitions[i];
        std::string       tWhere = where + ".transitions[" + std::to_string(i) + "]";
        if (t.from != kAnyState && FindState(t.from) < 0) throw TemplateError(tWhere + ".from: no state \"" + t.from + "\"");
        if (FindState(t.to) < 0) throw TemplateError(tWhere + ".to: no state \"" + t.to + "\"");
        for (const Condition& c : t.conditions)
            if (!hasParameter(c.parameter)) throw TemplateError(tWhere + ".when: no parameter \"" + c.parameter + "\"");
    }
}

}  // namespace engine

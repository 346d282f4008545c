#pragma once
// A small state machine that plays property animations written in the layout:
// pages fading in and out, a "gameover" banner dropping in, a pulsing button.
//
//   animator->SetBool("isShow", true);     // a transition on it starts "FadeIn"
//   animator->Play("gameover");            // or go to a state at once, from its start
//
// A state has tracks; a track keys one property of one object (a path below
// the animator's object, "" for the object itself) over time, with straight
// lines between keys and the first and last values held outside them:
//
//   "position"    [x, y]     the RectTransform's anchored position (the
//                            Transform's local position without one)
//   "scale"       [x, y]     the Transform's local scale
//   "rotation"    degrees
//   "alpha"       0..1       the object's CanvasGroup, else its graphic's colour alpha
//   "color"       colour     its graphic's colour
//   "fillAmount"  0..1       its image's fill
//   "active"      true/false its active flag; steps, no blend
//
// A state plays for its `length` (the last key's time unless given), then
// holds, or starts over when it loops, or goes on to its `next` state. After
// it ended it writes nothing more, so game code may change those properties
// again. Transitions are checked every frame in the order written: the first
// whose `from` is the current state (or "Any"), whose `to` is another state,
// whose conditions all match the bool parameters and, with `atEnd`, whose
// state has ended, is taken. Entering the object (OnEnable) starts the default
// state over; parameters keep their values. Advances on the game's scaled
// time, or unscaled with `unscaledTime` (pause menus).
//
// Layout:
//   { "type": "Animator", "defaultState": "Idle", "unscaledTime": true,
//     "parameters": { "isShow": false },
//     "states": [
//       { "name": "Idle" },
//       { "name": "FadeIn", "next": "Idle", "tracks": [
//           { "target": "Panel", "property": "alpha", "keys": [[0, 0], [0.25, 1]] },
//           { "target": "Panel", "property": "scale", "keys": [[0, [0.8, 0.8]], [0.25, [1, 1]]] } ] } ],
//     "transitions": [ { "from": "Any", "to": "FadeIn", "when": { "isShow": true } } ] }
// Every state and parameter named must exist; a track whose target is not
// found is logged with its path and skipped.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class FieldBinder;
class FieldValue;

class Animator final : public Component {
public:
    enum class Property { Position, Scale, Rotation, Alpha, Color, FillAmount, Active };

    struct Key {
        float                time = 0;
        std::array<float, 4> value{};
    };
    struct Track {
        std::string      target;  // path below the animator's object
        Property         property = Property::Alpha;
        std::vector<Key> keys;    // in time order
        Ref<GameObject>  object;  // resolved target
        bool             missing = false;
    };
    struct State {
        std::string        name;
        float              length = 0;
        bool               loop   = false;
        std::string        next;
        std::vector<Track> tracks;
    };
    struct Condition {
        std::string parameter;
        bool        value = true;
    };
    struct Transition {
        std::string            from;  // a state or "Any"
        std::string            to;
        std::vector<Condition> conditions;
        bool                   atEnd = false;
    };

    float speed        = 1;
    bool  unscaledTime = false;

    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // Goes to `state` now, from its start, and shows its first frame.
    void               Play(std::string_view state);
    bool               HasState(std::string_view state) const;
    const std::string& CurrentState() const;
    float              StateTime() const { return stateTime; }
    // The current state played to its end (never for a looping one).
    bool IsStateFinished() const;

    // Moves on `deltaTime` seconds: transitions, then the current state's
    // tracks. Update() calls it with the frame's time.
    void Advance(float deltaTime);

    void OnEnable() override;
    void Update() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(GameObject* templateRoot) override;

    // Values a track has at `time`: clamped at the ends, linear between keys,
    // stepped for "active".
    static std::array<float, 4> Sample(const Track& track, float time);

private:
    int  FindState(std::string_view name) const;
    void Enter(int state);
    void Apply(float time);
    void ApplyTrack(Track& track, float time);
    void ResolveTrack(Track& track);
    void ResolveAll();
    // Reading the layout: a state's fields, then the names the states and transitions use.
    State ReadState(const FieldValue& node) const;
    void  CheckNames(const FieldBinder& bind);
    void  CheckTransition(const FieldBinder& bind, size_t index) const;

    std::vector<State>                        states;
    std::vector<Transition>                   transitions;
    std::vector<std::pair<std::string, bool>> parameters;
    std::string                               defaultState;
    std::string                               where;
    int                                       current   = -1;
    float                                     stateTime = 0;
    bool                                      settled   = false;  // a finished state wrote its last frame
    bool                                      resolved  = false;
};

}  // namespace engine

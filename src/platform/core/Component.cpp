/*
 * Supplies the parts of a component that lean on its owning object and the current runtime. State
 * queries combine the component's own flag with the owner's active state. Routine calls go to the
 * runtime's shared scheduler, keyed by this component's instance id, which is how stopping by name
 * or stopping all stays limited to this component.
 */
#include "platform/core/Component.h"

#include "platform/core/FieldBinder.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

namespace engine {

Component::Component()  = default;
Component::~Component() = default;

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

// These three need an owner, unlike transform() and IsActiveAndEnabled, which accept a component
// without one.
const std::string& Component::name() const { return owner->name; }
const std::string& Component::tag() const { return owner->tag; }
bool               Component::CompareTag(std::string_view other) const { return owner->tag == other; }

bool Component::IsActiveAndEnabled() const { return enabled && owner && owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool enable) {
    if (enabled == enable) return;
    bool objectActive = owner && owner->ActiveInHierarchy();
    enabled           = enable;
    GameObject::NoteHierarchyChanged();
    // On an inactive object, or before Awake, only the flag changes and no hook runs.
    if (!objectActive || !awoken) return;
    // Switching a component off does not stop its routines; switching its object off does.
    if (enable)
        OnEnable();
    else
        OnDisable();
}

// Routines started this way carry an empty name.
Coroutine Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

Coroutine Component::StartCoroutine(std::string routineName, Routine routine) {
    // A refused start logs a warning and returns a default Coroutine; the routine never runs.
    if (!owner || !owner->ActiveInHierarchy()) {
        Debug::LogWarning("cannot start routine " + routineName + " on " + (owner ? owner->Path() : "?") +
                          ": the object is inactive");
        return {};
    }
    return Runtime::Current().Routines().Start(GetInstanceID(), std::move(routineName), std::move(routine),
                                               owner->Path());
}

void Component::StopCoroutine(std::string_view routineName) {
    Runtime::Current().Routines().StopByName(GetInstanceID(), routineName);
}

void Component::StopCoroutine(const Coroutine& routine) { Runtime::Current().Routines().Stop(routine); }

void Component::StopAllCoroutines() { Runtime::Current().Routines().StopAll(GetInstanceID()); }

// With {"type": "X", "speed": 2}, Finish throws for "speed", since nothing here binds it.
void Component::Configure(const nlohmann::json& fields, const std::string& where) {
    // A component without template values accepts only its type name.
    FieldBinder(fields, where).Finish();
}

}  // namespace engine

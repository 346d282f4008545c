#pragma once
// A behaviour attached to a GameObject. The runtime calls the lifecycle hooks in
// the frame order (see time/Runtime.h):
//   Awake and OnEnable when the component is added to an active object (or when
//   its object first becomes active), Start once before its first FixedUpdate or
//   Update, then FixedUpdate per fixed step, Update and LateUpdate per frame,
//   OnDisable when it or its object is switched off, OnDestroy at the
//   end-of-frame destruction.
// Routines started on a component belong to it: they stop when its object is
// deactivated or the component is destroyed, and are not restarted on reactivation.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Object.h"
#include "platform/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject*        gameObject() const { return owner; }
    Transform*         transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool               CompareTag(std::string_view tag) const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines. Starting runs the routine at once up to its first wait.
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string name, Routine routine);
    void      StopCoroutine(std::string_view name);  // only routines started with that name
    void      StopCoroutine(const Coroutine& routine);
    void      StopAllCoroutines();

    // Lifecycle, overridden by behaviours.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The window gained or lost the keyboard focus (another window is in front,
    // the app switcher is open). The app still runs and shows.
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Template and layout values: the component reads its own fields from the
    // JSON object given in the template. `where` names the file and node for
    // error messages. Throws TemplateError on a bad value.
    virtual void Configure(const nlohmann::json& fields, const std::string& where);

    // Called once every object of a template or scene exists, so that fields
    // naming other nodes can be resolved.
    virtual void ResolveReferences(GameObject* /*templateRoot*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner   = nullptr;
    bool        enabled = true;
    bool        awoken  = false;
    bool        started = false;
};

}  // namespace engine

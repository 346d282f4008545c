/*
 * Runs an engine instance frame by frame and decides when component hooks fire and when objects
 * die. Tick updates the clock, passes each phase to the systems and calls the hooks through
 * CallOnActive, which works from a cached walk of the open scenes. That cache holds raw pointers,
 * so changes to the set of awake components must also raise the hierarchy version. Destruction
 * requested during a frame is only queued by id; ApplyDestruction carries it out after rendering.
 * A component moves from attached to awake, enabled and started, and flags on it keep Awake and
 * Start from running twice.
 */
#include "platform/time/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/io/FileRequest.h"
#include "platform/log/Debug.h"

namespace engine {
namespace {
// Runtimes nest like a stack: the constructor saves the old value and the destructor puts it back,
// so they must be destroyed in reverse order of creation.
Runtime* currentRuntime = nullptr;

// Laps of the steady clock: each Lap stores the time since the previous one.
class PhaseClock {
public:
    void Lap(double& micros) {
        const auto now = std::chrono::steady_clock::now();
        micros         = std::chrono::duration<double, std::micro>(now - last).count();
        last           = now;
    }

private:
    // Starts at construction, so the first Lap measures from there.
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};
}  // namespace

Runtime::Runtime(RuntimeSettings runtimeSettings) : settings(std::move(runtimeSettings)) {
    previous       = currentRuntime;
    // Set before the scene manager and resources are built, so Current() already gives this
    // instance while their constructors run.
    currentRuntime = this;
    scenes         = std::make_unique<SceneManager>(*this);
    templates      = std::make_unique<Resources>(settings.assetsRoot);
}

Runtime::~Runtime() {
    // Objects go first so that their OnDisable/OnDestroy can still reach the
    // systems (a collider removes its fixture from the physics world).
    for (const auto& scene : scenes->OpenScenes()) {
        while (!scene->roots.empty()) DestroyObjectNow(scene->roots.back().get());
    }
    // The scenes are released while the systems still exist. Members not reset here, such as the
    // templates, are destroyed after this body, when Current() already gives the previous runtime.
    scenes.reset();
    systems.clear();
    currentRuntime = previous;
}

Runtime& Runtime::Current() {
    assert(currentRuntime && "no engine runtime exists");
    return *currentRuntime;
}

bool Runtime::HasCurrent() { return currentRuntime != nullptr; }

void Runtime::AddSystem(std::unique_ptr<System> system) { systems.push_back(std::move(system)); }

void Runtime::Phase(FramePhase phase) {
    // Indexing and rereading the size let a system add another during OnPhase: the vector may
    // reallocate, and the newcomer still gets this phase.
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnPhase(phase);
}

void Runtime::Tick(double realDeltaSeconds) {
    // With the default limit a 0.5 s frame counts as 1/3 s, and a negative delta counts as 0. At a
    // time scale of 0.5 that frame then advances scaled time by about 0.167 s.
    double real              = std::clamp(realDeltaSeconds, 0.0, static_cast<double>(timing.maximumDeltaTime));
    timing.unscaledDeltaTime = static_cast<float>(real);
    timing.deltaTime         = static_cast<float>(real * timing.timeScale);
    timing.frameCount += 1;
    timing.time += timing.deltaTime;
    timing.unscaledTime += real;
    clock = {timing.time, timing.unscaledTime, timing.frameCount};

    Phase(FramePhase::Input);
    // Created after the input phase, so input time is not counted in fixedSteps.
    PhaseClock phases;
    RunFixedSteps();
    phases.Lap(lastFrame.fixedSteps);
    CallOnActive(&Component::Update, true);
    phases.Lap(lastFrame.update);
    routines.ResumeDue();
    phases.Lap(lastFrame.routines);
    CallOnActive(&Component::LateUpdate, false);
    phases.Lap(lastFrame.lateUpdate);
    Phase(FramePhase::Animation);
    phases.Lap(lastFrame.animation);
    Phase(FramePhase::Render);
    phases.Lap(lastFrame.render);
    // Objects destroyed by this frame's hooks stay in memory through rendering and are freed here,
    // before the scene manager advances.
    ApplyDestruction();
    scenes->Advance();
    FileRequest::PumpFrame();
    Phase(FramePhase::EndOfFrame);
}

void Runtime::RunFixedSteps() {
    // At the default step, a scaled delta of 0.05 s runs two steps and leaves 0.01 s for the next
    // frame.
    timing.fixedAccumulator += timing.deltaTime;
    const double step  = timing.fixedDeltaTime;
    int          steps = 0;
    // The small tolerance keeps 0.02 + 0.02 + ... from missing a step to rounding.
    while (timing.fixedAccumulator + 1e-9 >= step && steps < timing.maxFixedSteps) {
        timing.inFixedStep = true;
        timing.fixedTime += step;
        CallOnActive(&Component::FixedUpdate, true);
        Phase(FramePhase::FixedStep);
        timing.inFixedStep = false;
        // May end a hair below zero when the tolerance let the step in; the tiny debt carries
        // over.
        timing.fixedAccumulator -= step;
        ++steps;
    }
    // Drops whole steps beyond the limit but keeps the fraction. A delta of 1/3 s runs 8 steps of
    // 0.02 s, leaving about 0.173 s, which is cut to about 0.013 s.
    if (steps == timing.maxFixedSteps && timing.fixedAccumulator >= step)
        timing.fixedAccumulator = std::fmod(timing.fixedAccumulator, step);
}

const std::vector<Component*>& Runtime::ActiveList() const {
    const uint64_t version = GameObject::HierarchyVersion();
    if (activeListVersion == version) return activeList;
    activeList.clear();
    // Shared with ObjectsNamed to reuse its memory. Each walk drains it, so the next one starts
    // empty; a walk must not call hooks, which could start another walk on the same stack.
    std::vector<GameObject*>& stack = walkStack;
    for (const auto& scene : scenes->OpenScenes()) {
        const auto& roots = scene->GetRootGameObjects();
        // Pushed in reverse so that the first root is popped first; children below get the same
        // treatment, giving parent, first child and its subtree, then the second child.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Skipping before the children are pushed leaves out the whole subtree of an inactive
            // object.
            if (!o->activeSelf) continue;
            for (size_t i = 1; i < o->components.size(); ++i) {  // [0] is the Transform
                Component* c = o->components[i].get();
                if (c->enabled && c->awoken) activeList.push_back(c);
            }
            const auto& kids = o->childObjects;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
        }
    }
    activeListVersion = version;
    return activeList;
}

std::vector<Component*> Runtime::ActiveComponents() const { return ActiveList(); }

std::vector<GameObject*> Runtime::ObjectsNamed(std::string_view name) const {
    // The transparent hash allows lookup by string_view; a std::string is built only for a name
    // not asked for before.
    auto entry = namedObjects.find(name);
    if (entry == namedObjects.end()) entry = namedObjects.try_emplace(std::string(name)).first;
    auto&                    byScene = entry->second;
    std::vector<GameObject*> out;
    const auto&              open = scenes->OpenScenes();
    for (const auto& scene : open) {
        auto [slot, made]   = byScene.try_emplace(scene->Serial());
        NamedInScene& named = slot->second;
        // A new slot starts at version 0; a scene's first change makes it 1.
        if (made || named.objectsVersion != scene->ObjectsVersion()) {
            named.objects.clear();
            std::vector<GameObject*>& stack = walkStack;
            const auto&               roots = scene->GetRootGameObjects();
            for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (o->name == name) named.objects.push_back(o);
                const auto& kids = o->childObjects;
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
            }
            named.objectsVersion = scene->ObjectsVersion();
        }
        out.insert(out.end(), named.objects.begin(), named.objects.end());
    }
    // Every open scene has a slot by now, so a larger map must hold closed ones: three slots with
    // two open scenes means one is stale.
    if (byScene.size() > open.size())  // scenes that have closed
        std::erase_if(byScene, [&](const auto& kv) {
            return std::none_of(open.begin(), open.end(), [&](const auto& sc) { return sc->Serial() == kv.first; });
        });
    return out;
}

void Runtime::EnsureStarted(Component* component) {
    if (component->started) return;
    // Set before the call, so a nested EnsureStarted from within Start does not run it again.
    component->started = true;
    component->Start();
}

void Runtime::CallOnActive(void (Component::*hook)(), bool ensureStart) {
    // A snapshot: components added during the pass wait for the next one. While
    // the trees keep their shape every entry is still active and enabled; once an
    // earlier call has changed them, each is checked again before its call.
    const uint64_t          version  = GameObject::HierarchyVersion();
    // Copied because a hook may cause the cached list to be rebuilt. The copy holds raw pointers,
    // so components must not be freed during the pass; RequestDestroy respects this by only
    // queuing.
    std::vector<Component*> snapshot = ActiveList();
    for (Component* c : snapshot) {
        if (GameObject::HierarchyVersion() != version && !c->IsActiveAndEnabled()) continue;
        if (ensureStart && !c->started) {
            EnsureStarted(c);
            // Start may have switched the component off, in which case it misses the hook.
            if (!c->IsActiveAndEnabled()) continue;
        }
        (c->*hook)();
    }
}

void Runtime::OnComponentAttached(Component* component) {
    // While a tree is being built nothing wakes; ActivateTree does that later. Components attached
    // to an inactive object also stay asleep until then.
    if (constructing > 0) return;
    GameObject* owner = component->gameObject();
    if (!owner->ActiveInHierarchy()) return;
    component->awoken = true;
    // Makes the cached active list stale, so the next pass includes this component.
    GameObject::NoteHierarchyChanged();
    component->Awake();
    // Awake may have disabled the component, deactivated its owner or asked for destruction, so
    // all three are checked again.
    if (component->enabled && owner->ActiveInHierarchy() && !component->IsDestroying()) component->OnEnable();
}

void Runtime::ActivateTree(GameObject* root) {
    if (!root->ActiveInHierarchy()) return;
    // Collect first: Awake may create objects or switch others off.
    std::vector<ObjectId>    order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeSelf) continue;
        // Ids rather than pointers: an Awake or OnEnable further down may destroy a component
        // still waiting in the list, and its lookup then gives null.
        for (size_t i = 1; i < o->components.size(); ++i) order.push_back(o->components[i]->GetInstanceID());
        for (auto it = o->childObjects.rbegin(); it != o->childObjects.rend(); ++it) stack.push_back(it->get());
    }
    for (ObjectId id : order) {
        auto* c = static_cast<Component*>(Object::FindById(id));
        if (!c || !c->gameObject()->ActiveInHierarchy()) continue;
        if (!c->awoken) {
            c->awoken = true;
            GameObject::NoteHierarchyChanged();
            c->Awake();
        }
        // Also runs for components that woke earlier, so reactivating a tree calls OnEnable
        // without a second Awake. Nothing here records that it ran, so call ActivateTree once per
        // activation.
        if (c->enabled && c->gameObject()->ActiveInHierarchy()) c->OnEnable();
    }
}

void Runtime::RequestDestroy(Object* target, float delay) {
    if (!target) return;
    if (auto* t = dynamic_cast<Transform*>(target)) {
        Debug::LogError("a Transform cannot be destroyed on its own (" + t->gameObject()->Path() + ")");
        return;
    }
    // Only an immediate request marks the target now; a delayed one leaves the flag as it was.
    target->destroying = delay <= 0 ? true : target->destroying;
    // Due in scaled time: a delay of 1.5 s asked for at time 10 is applied at the end of the first
    // frame whose time reaches 11.5. A negative delay counts as 0.
    pendingDestroy.push_back({target->GetInstanceID(), timing.time + std::max(0.0f, delay)});
}

void Runtime::ApplyDestruction() {
    // OnDestroy may ask for more destruction; those due now are applied too.
    for (int round = 0; round < 16 && !pendingDestroy.empty(); ++round) {
        std::vector<ObjectId> due;
        // Moves requests that are not yet due to the front and keeps the order of both groups, so
        // the due ones are destroyed in the order they were asked for.
        auto                  keep = std::stable_partition(pendingDestroy.begin(), pendingDestroy.end(),
                                                           [&](const PendingDestroy& p) { return p.dueTime > timing.time; });
        for (auto it = keep; it != pendingDestroy.end(); ++it) due.push_back(it->id);
        // Removed from the queue before any hook runs, since OnDestroy may append to it. Requests
        // still due after 16 rounds wait for the next call.
        pendingDestroy.erase(keep, pendingDestroy.end());
        if (due.empty()) break;
        for (ObjectId id : due)
            if (Object* o = Object::FindById(id)) DestroyNow(o);
    }
}

void Runtime::DestroyNow(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target))
        DestroyObjectNow(object);
    else if (auto* component = dynamic_cast<Component*>(target))
        DestroyComponentNow(component);
}

void Runtime::DestroyImmediate(GameObject* object) { DestroyObjectNow(object); }

void Runtime::DestroyObjectNow(GameObject* object) {
    // Deactivation comes first, while the subtree is still whole and none of its objects has had
    // OnDestroy.
    if (object->ActiveInHierarchy()) object->PropagateActivation(false);
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying = true;
        subtree.push_back(o);
        for (const auto& kid : o->childObjects) stack.push_back(kid.get());
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            c->destroying = true;
            // Stopped before OnDestroy, so no routine of this component outlives it.
            routines.StopAll(c->GetInstanceID());
            if (c->awoken && c.get() != o->transformComponent) c->OnDestroy();
        }
    }
    for (GameObject* o : subtree)
        for (auto& s : systems) s->OnObjectDestroyed(o);
    // Takes ownership from whatever holds the object; the reset then frees it together with the
    // children it owns. This must come last, as the hooks and systems above still use the subtree.
    std::unique_ptr<GameObject> owned = object->DetachFromOwner();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component* component) {
    GameObject* owner = component->gameObject();
    // OnDisable is called only if the component was awake, enabled and in an active tree.
    if (component->awoken && component->enabled && owner->ActiveInHierarchy()) component->OnDisable();
    routines.StopAll(component->GetInstanceID());
    if (component->awoken) component->OnDestroy();
    auto& list = owner->components;
    auto  it   = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
    // The cached active list may still hold the freed pointer; the new version forces a fresh walk
    // before it is used again.
    GameObject::NoteHierarchyChanged();
}

void Runtime::SetApplicationPaused(bool paused) {
    applicationPaused = paused;
    // Works on a copy and checks each entry again, because an earlier handler may switch later
    // components off. Repeated calls with the same value notify again, unlike SetApplicationFocus.
    for (Component* c : ActiveComponents())
        if (c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Runtime::SetApplicationFocus(bool focused) {
    if (focused == applicationFocused) return;
    applicationFocused = focused;
    for (Component* c : ActiveComponents())
        if (c->IsActiveAndEnabled()) c->OnApplicationFocus(focused);
}

}  // namespace engine

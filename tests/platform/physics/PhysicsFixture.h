#pragma once
// A runtime with a physics world, objects with colliders made in one line, and
// a probe that records every trigger enter its object hears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Runtime.h"

namespace engine::test {

struct Enter {
    std::string self, other, otherTag;
    bool        operator==(const Enter&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Enter& e) {
    return out << e.self << "<-" << e.other << "(" << e.otherTag << ")";
}

// Records what its object hears, and counts calls that should never have been
// made: to an object being destroyed or switched off, or about a collider that
// is being destroyed or switched off.
struct TriggerProbe : Component {
    std::vector<Enter>*                             log        = nullptr;
    int*                                            violations = nullptr;
    std::function<void(TriggerProbe&, Collider2D*)> react;

    void OnTriggerEnter2D(Collider2D* other) override {
        auto going = [](const GameObject* o) {
            for (; o; o = o->parent())
                if (o->IsDestroying()) return true;
            return false;
        };
        if (going(gameObject()) || !IsActiveAndEnabled() || going(other->gameObject()) || !other->IsActiveAndEnabled())
            ++*violations;
        log->push_back({name(), other->name(), other->tag()});
        if (react) react(*this, other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        runtime.AddSystem(std::make_unique<PhysicsWorld>());
        world = runtime.GetSystem<PhysicsWorld>();
    }

    // An object with a box collider and a probe.
    GameObject* MakeBox(const std::string& name, Vector2 position, Vector2 size, bool trigger,
                        Transform* parent = nullptr, const std::string& tag = "Untagged") {
        GameObject* object = GameObject::Create(name, parent);
        object->tag        = tag;
        if (parent)
            object->transform()->localPosition = position;
        else
            object->transform()->SetPosition(position);
        auto* box      = object->AddComponent<BoxCollider2D>();
        box->size      = size;
        box->isTrigger = trigger;
        AddProbe(object);
        return object;
    }

    TriggerProbe* AddProbe(GameObject* object) {
        auto* probe       = object->AddComponent<TriggerProbe>();
        probe->log        = &enters;
        probe->violations = &violations;
        return probe;
    }

    // Frames of 1/60 s, as the game runs.
    void RunFor(double seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) runtime.Tick(1.0 / 60);
    }

    std::vector<Enter> EntersOf(const std::string& self) const {
        std::vector<Enter> out;
        for (const Enter& e : enters)
            if (e.self == self) out.push_back(e);
        return out;
    }

    Runtime            runtime;
    PhysicsWorld*      world = nullptr;
    std::vector<Enter> enters;
    int                violations = 0;
};

}  // namespace engine::test

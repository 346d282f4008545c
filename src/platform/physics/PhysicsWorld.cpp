#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <box2d/box2d.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Fixture and body user data hold our ids. A 32-bit target builds Box2D with
// 64-bit user data (the web build does).
static_assert(sizeof(b2BodyUserData::pointer) >= sizeof(ObjectId) &&
                  sizeof(b2FixtureUserData::pointer) >= sizeof(ObjectId),
              "ids are kept in Box2D user data");

// Solver passes per step: more passes make contacts stiffer and overlaps smaller, at the cost of
// time in every step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2  ToBox2D(Vector2 v) { return {v.x, v.y}; }
Vector2 FromBox2D(b2Vec2 v) { return {v.x, v.y}; }

// A transform's world pose as a body takes it.
struct Pose {
    Vector2 position{};
    float   degrees                       = 0;
    // Exact float comparison works here because Host::synced is always taken from PoseOf, so a
    // transform nobody touched gives the same numbers again.
    bool    operator==(const Pose&) const = default;
};

Pose PoseOf(const Transform* t) {
    const Vector3 p = t->Position();
    return {{p.x, p.y}, t->EulerZ()};
}

// True while the object or an ancestor waits for its end-of-frame destruction.
bool IsGoing(const GameObject* object) {
    for (; object; object = object->parent())
        if (object->IsDestroying()) return true;
    return false;
}

// p -> m p + t, with m's columns (a, b) and (c, d).
struct Affine {
    float   a = 1, b = 0, c = 0, d = 1;
    Vector2 t{};

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
    // This map after `inner`.
    Affine After(const Affine& inner) const {
        // The columns are the product of the two matrices; the new offset is inner's offset sent
        // through this map. Order matters: `inner` is applied to the point first.
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, Apply(inner.t)};
    }
};

Affine LocalAffine(const Transform* t) {
    const float    r  = t->localEulerZ * Mathf::Deg2Rad;
    const float    cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);  // exact for ±0
    const Vector3& s = t->localScale;
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, {t->localPosition.x, t->localPosition.y}};
}

// A circle stays a circle under uneven scale: its radius grows by the longer of the map's two
// columns. Radius 0.5 under scale (2, 3) becomes 1.5, and a negative scale still gives a positive
// radius because lengths are taken.
ColliderOutline Mapped(ColliderOutline outline, const Affine& map) {
    if (outline.circle) {
        outline.center      = map.Apply(outline.center);
        const float stretch = std::max(std::hypot(map.a, map.b), std::hypot(map.c, map.d));
        outline.radius *= stretch;
        return outline;
    }
    for (int i = 0; i < outline.count; ++i) outline.points[i] = map.Apply(outline.points[i]);
    return outline;
}

// The bodies of one host object: a rigidbody's object, or an object whose
// colliders have no rigidbody.
struct Host {
    ObjectId rigidbodyId = kNoObject;  // kNoObject: the colliders' own bodies
    // A rigidbody's body (always there), or the static body of the solid
    // colliders (while there are any).
    b2Body* body = nullptr;
    // Dynamic body with the triggers, when `body` is not dynamic (while there are any).
    b2Body* carrier = nullptr;
    // The transform's pose when the bodies last matched it: a different pose
    // means code moved the object.
    Pose synced{};
    // Set whenever a fixture comes or goes or the settings change, and handled once at the end of
    // Sync, so several changes cost one mass calculation.
    bool massChanged = false;

    // Within one step.
    b2Vec2 positionBefore{0, 0};
    // Pose at the start of the step; ReadBack compares with it to see whether the body moved, and
    // restores frozen axes from it.
    float  angleBefore = 0;
    bool   moving      = false;  // MovePosition set the velocity for this step
    // Velocity to go back to after a MovePosition step, so that the speed needed to reach the
    // target does not carry on.
    b2Vec2 velocityBeforeMove{0, 0};
};

// State of one registered collider, kept from AddCollider to RemoveCollider. The `built` fields
// describe the present fixture, and SyncCollider compares them with the collider to decide whether
// to rebuild.
struct ColliderRecord {
    ObjectId   hostObjectId = kNoObject;
    b2Fixture* fixture      = nullptr;  // null until built, or when the outline makes no shape
    // The collider's object up to the root, to notice re-parenting.
    std::vector<ObjectId> chain;
    // What the fixture was built from: the outline in the host body's frame.
    ColliderOutline built{};
    bool            builtTrigger = false;
    bool            onCarrier    = false;
    // True at first so that a new record is built at the next sync; DropHost sets it again when
    // the fixture is lost with its body.
    bool            needsBuild   = true;
};

struct ContactPair {
    ObjectId first, second;  // colliders
};

// Collects the contacts that begin during a step; keeps the colliders of one
// host apart (a rigidbody's triggers ride on a second body).
class ContactHooks final : public b2ContactListener, public b2ContactFilter {
public:
    // Filled while Box2D steps and emptied by Dispatch. It holds ids rather than pointers, as the
    // colliders may be gone by the time their pair is delivered.
    std::vector<ContactPair> begun;

    // Box2D calls this in the middle of a step, when its world is locked and bodies may not be
    // made or destroyed, so the pair is only noted here and no game code runs.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // Two solid shapes collide and raise no trigger call; one sensor is enough for the pair to
        // count.
        if (!a->IsSensor() && !b->IsSensor()) return;
        begun.push_back({a->GetUserData().pointer, b->GetUserData().pointer});
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // A host's body and its carrier hold the same host id, so this also separates a kinematic
        // rigidbody's solid colliders from its own triggers, which sit on another body.
        if (a->GetBody()->GetUserData().pointer == b->GetBody()->GetUserData().pointer) return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enum; such a body stays still.
    return b2_staticBody;
}

}  // namespace

struct PhysicsWorld::Impl {
    b2World      world{ToBox2D(kDefaultGravity)};
    ContactHooks hooks;
    // Ordered by id, that is by creation, so that bodies and fixtures are made
    // (and contacts reported) in the same order on every run.
    std::map<ObjectId, Host>           hosts;                 // by host object id
    std::map<ObjectId, ColliderRecord> colliders;             // by collider id
    std::map<ObjectId, ObjectId>       rigidbodyOfObject;     // enabled rigidbodies, by object id
    bool                               hostsChanged = false;  // a rigidbody came or went

    Impl() {
        world.SetAllowSleeping(false);
        // The world keeps these pointers without owning them. Impl lives behind a unique_ptr, so
        // the address of `hooks` does not change.
        world.SetContactListener(&hooks);
        world.SetContactFilter(&hooks);
    }

    // Every id the world keeps was taken from an object of the named type, and
    // ids are never reused, so a live id is that type: no dynamic_cast needed.
    static Rigidbody2D* RigidbodyById(ObjectId id) { return static_cast<Rigidbody2D*>(Object::FindById(id)); }
    static Collider2D*  ColliderById(ObjectId id) { return static_cast<Collider2D*>(Object::FindById(id)); }
    static GameObject*  ObjectById(ObjectId id) { return static_cast<GameObject*>(Object::FindById(id)); }

    b2Body* MakeBody(b2BodyType type, Pose pose, ObjectId hostObjectId, float gravityScale) {
        b2BodyDef def;
        def.type             = type;
        def.position         = ToBox2D(pose.position);
        def.angle            = pose.degrees * Mathf::Deg2Rad;
        def.allowSleep       = false;
        def.gravityScale     = gravityScale;
        // ContactHooks::ShouldCollide compares this id, so both bodies of a host must be made with
        // the same one.
        def.userData.pointer = hostObjectId;
        return world.CreateBody(&def);
    }

    // Box2D frees the fixtures along with the body, so records pointing at them must be cleared
    // first, as DropHost does, or the body must be empty, as in ReleaseEmptyBodies. Taking the
    // pointer by reference lets it null the Host field.
    void DestroyBody(b2Body*& body) {
        if (!body) return;
        world.DestroyBody(body);
        body = nullptr;
    }

    Host& HostFor(GameObject* object) {
        auto [it, made] = hosts.try_emplace(object->GetInstanceID());
        // A new host starts at the present pose, so SyncPose does not take its creation for a
        // move. The returned reference stays valid while other hosts are added or removed, since
        // std::map does not move its entries.
        if (made) it->second.synced = PoseOf(object->transform());
        return it->second;
    }

    // Removes the host's bodies; its colliders are built again at the next sync.
    void DropHost(ObjectId objectId) {
        auto it = hosts.find(objectId);
        if (it == hosts.end()) return;
        for (auto& [id, record] : colliders) {
            if (record.hostObjectId != objectId) continue;
            record.fixture      = nullptr;  // goes with its body
            // With no host on record, the next SyncCollider has no old host to clean up.
            record.hostObjectId = kNoObject;
            record.needsBuild   = true;
        }
        DestroyBody(it->second.carrier);
        DestroyBody(it->second.body);
        hosts.erase(it);
    }

    // Must run before the record's hostObjectId is overwritten, because the host whose mass
    // changes is found through it.
    void DropFixture(ColliderRecord& record) {
        if (!record.fixture) return;
        b2Body* body = record.fixture->GetBody();
        body->DestroyFixture(record.fixture);
        record.fixture = nullptr;
        if (auto it = hosts.find(record.hostObjectId); it != hosts.end()) it->second.massChanged = true;
    }

    // Bodies that carry nothing go, and a host without a rigidbody goes with its last body.
    void ReleaseEmptyBodies(ObjectId objectId) {
        auto it = hosts.find(objectId);
        if (it == hosts.end()) return;
        Host& host = it->second;
        if (host.carrier && !host.carrier->GetFixtureList()) DestroyBody(host.carrier);
        // A rigidbody's body stays even without fixtures, since it still moves its object; only
        // bodies made for loose colliders go when empty.
        if (host.rigidbodyId == kNoObject) {
            if (host.body && !host.body->GetFixtureList()) DestroyBody(host.body);
            if (!host.body && !host.carrier) hosts.erase(it);
        }
    }

    // --- before a step or a query -------------------------------------------------

    void Sync() {
        // Rigidbodies come first because SyncCollider reads the host body's type to choose between
        // body and carrier, and expects a rigidbody host to have its body already.
        SyncRigidbodies();
        for (auto it = colliders.begin(); it != colliders.end();) {
            Collider2D* collider = ColliderById(it->first);
            if (!collider) {  // cannot happen while OnDisable/OnDestroy report in; kept safe
                // Copied out because the record is erased before the host is tidied up.
                ObjectId hostId = it->second.hostObjectId;
                DropFixture(it->second);
                it = colliders.erase(it);
                ReleaseEmptyBodies(hostId);
                continue;
            }
            SyncCollider(it->first, it->second, *collider);
            ++it;
        }
        // Cleared only after the loop, so that every collider has had the chance to look for a new
        // host.
        hostsChanged = false;
        for (auto& [objectId, host] : hosts) {
            // Masses wait until all colliders are in place, as they are worked out from the
            // finished set of fixtures.
            if (host.massChanged) ApplyMass(host);
            SyncPose(objectId, host);
        }
    }

    void SyncRigidbodies() {
        for (const auto& [objectId, bodyId] : rigidbodyOfObject) {
            Rigidbody2D* rb     = RigidbodyById(bodyId);
            GameObject*  object = ObjectById(objectId);
            if (!rb || !object) continue;
            Host& host = HostFor(object);
            // The host is new, or was dropped when the rigidbody was added. Raising both flags
            // makes the fresh body take over the settings now and the rigidbody's velocity in
            // ApplyRequests.
            if (!host.body) {
                host.rigidbodyId    = bodyId;
                host.body           = MakeBody(ToBox2D(rb->bodyType), PoseOf(object->transform()), objectId, 1);
                host.synced         = PoseOf(object->transform());
                rb->settingsChanged = true;
                rb->velocityChanged = true;
            }
            if (rb->settingsChanged) ApplySettings(host, *rb);
        }
    }

    void ApplySettings(Host& host, Rigidbody2D& rb) {
        b2Body* body = host.body;
        if (body->GetType() != ToBox2D(rb.bodyType)) {
            body->SetType(ToBox2D(rb.bodyType));
            rb.velocityChanged = true;  // Box2D clears it for a static body; a moving one goes on as before
        }
        body->SetGravityScale(rb.gravityScale);
        const bool freeze = rb.FreezeRotation();
        // Flipping this flag makes Box2D clear the spin and recompute the mass from the shapes, as
        // SetType also does for the mass; hence massChanged below, so that ApplyMass puts the
        // rigidbody's mass back.
        if (body->IsFixedRotation() != freeze) body->SetFixedRotation(freeze);
        host.massChanged   = true;
        rb.settingsChanged = false;
    }

    // Box2D gives a body the mass of its shapes; ours is set by the rigidbody,
    // and the inertia is scaled with it.
    void ApplyMass(Host& host) {
        host.massChanged = false;
        if (!host.body || host.body->GetType() != b2_dynamicBody) return;
        Rigidbody2D* rb = RigidbodyById(host.rigidbodyId);
        if (!rb) return;
        // Starts again from the shapes, otherwise the factor would be measured against the mass
        // set last time. A 2 by 1 box at density 1 weighs 2; with rb->mass 6 the factor is 3 and
        // the inertia triples too. The centre of mass stays where the shapes put it. If Box2D
        // reports no mass, the factor stays 1 and nothing is divided by zero.
        host.body->ResetMassData();
        b2MassData data;
        host.body->GetMassData(&data);
        const float factor = data.mass > 0 ? rb->mass / data.mass : 1.0f;
        data.mass          = rb->mass;
        data.I *= factor;
        host.body->SetMassData(&data);
    }

    static bool SameChain(const GameObject* object, const std::vector<ObjectId>& chain) {
        size_t i = 0;
        for (; object; object = object->parent(), ++i)
            if (i >= chain.size() || chain[i] != object->GetInstanceID()) return false;
        // Catches a chain that has become shorter: with {7, 4, 1} on record and the object now
        // only under 4, the walk ends at i = 2, not 3. An empty chain never matches a real object,
        // so a new record counts as moved.
        return i == chain.size();
    }

    // The chain runs from the collider's object upward, so the first hit is the nearest rigidbody.
    // Without one, the collider's own object is the host. The chain must not be empty;
    // SyncCollider fills it before calling.
    ObjectId HostIdOf(const std::vector<ObjectId>& chain) const {
        for (ObjectId id : chain)
            if (rigidbodyOfObject.count(id)) return id;
        return chain.front();
    }

    // Works out where the collider belongs and what shape it has there, and replaces the fixture
    // only if that differs from what was built. It runs for every collider at every sync, so the
    // unchanged case has to end early.
    void SyncCollider(ObjectId colliderId, ColliderRecord& record, Collider2D& collider) {
        GameObject* object = collider.gameObject();
        bool        moved  = !SameChain(object, record.chain);
        if (moved) {
            record.chain.clear();
            for (const GameObject* o = object; o; o = o->parent()) record.chain.push_back(o->GetInstanceID());
        }
        // The recorded host still holds unless the record was reset, the object was re-parented or
        // a rigidbody came or went; only then is the chain searched.
        const ObjectId hostId =
            record.needsBuild || moved || hostsChanged ? HostIdOf(record.chain) : record.hostObjectId;

        // The collider's frame in its host body's frame: the local transforms
        // between them, then the host object's world scale (bodies do not scale).
        Affine      frame;
        GameObject* hostObject = object;
        // Ends at the host because hostId was taken from this very chain. The host's own position
        // and rotation are left out, since the body carries them. For a child at (1, 0) under a
        // host of world scale (2, 2), the collider point (0.5, 0) becomes (1.5, 0), then (3, 0).
        for (; hostObject->GetInstanceID() != hostId; hostObject = hostObject->parent())
            frame = LocalAffine(hostObject->transform()).After(frame);
        const Vector3 scale           = hostObject->transform()->LossyScale();
        frame                         = Affine{scale.x, 0, 0, scale.y, {}}.After(frame);
        const ColliderOutline outline = Mapped(collider.Outline(), frame);

        const bool trigger = collider.isTrigger;
        auto       hostIt  = hosts.find(hostId);
        const bool dynamic = hostIt != hosts.end() && hostIt->second.rigidbodyId != kNoObject &&
                             hostIt->second.body->GetType() == b2_dynamicBody;
        // Solid colliders go on the host's body. Triggers go there too if it is a dynamic
        // rigidbody; otherwise they need the carrier, because Box2D makes no contact between two
        // bodies that are not dynamic.
        const bool onCarrier = trigger && !dynamic;
        // Leaving an unchanged fixture alone is more than a saving: a new one would begin its
        // contacts afresh, and OnTriggerEnter2D would be called again for an overlap that never
        // ended.
        if (!record.needsBuild && hostId == record.hostObjectId && outline == record.built &&
            trigger == record.builtTrigger && onCarrier == record.onCarrier)
            return;

        const ObjectId oldHost = record.hostObjectId;
        // Drops the old fixture while the record still names its old host, so the right host is
        // marked for a new mass.
        DropFixture(record);
        record.hostObjectId = hostId;
        record.built        = outline;
        record.builtTrigger = trigger;
        record.onCarrier    = onCarrier;
        // Cleared even if the outline turns out to make no shape, so the warning below comes once
        // per change and not at every sync.
        record.needsBuild   = false;
        if (oldHost != kNoObject && oldHost != hostId) ReleaseEmptyBodies(oldHost);

        if (std::string problem = Collider2D::OutlineProblem(outline); !problem.empty()) {
            Debug::LogWarning("collider on " + object->Path() + " makes no shape: " + problem);
            // The dropped fixture may have been the last one on this host, whose bodies would then
            // carry nothing.
            ReleaseEmptyBodies(hostId);
            return;
        }
        Host&   host   = HostFor(hostObject);
        b2Body* target = nullptr;
        if (onCarrier) {
            // Gravity scale 0: a carrier must not fall, as it only follows its host.
            if (!host.carrier) host.carrier = MakeBody(b2_dynamicBody, CurrentPose(host, hostObject), hostId, 0);
            target = host.carrier;
        } else {
            // Uses the pose of the last sync, not the present one; if the transform has moved
            // since, SyncPose sees the difference later in this sync and moves both bodies
            // together.
            if (!host.body) host.body = MakeBody(b2_staticBody, host.synced, hostId, 1);
            target = host.body;
        }

        // These may live on the stack because CreateFixture makes its own copy of the shape.
        b2CircleShape  circle;
        b2PolygonShape polygon;
        b2FixtureDef   def;
        if (outline.circle) {
            circle.m_p      = ToBox2D(outline.center);
            circle.m_radius = outline.radius;
            def.shape       = &circle;
        } else {
            b2Vec2 points[ColliderOutline::kMaxPoints];
            for (int i = 0; i < outline.count; ++i) points[i] = ToBox2D(outline.points[i]);
            polygon.Set(points, outline.count);
            def.shape = &polygon;
        }
        def.isSensor = trigger;
        // Only a dynamic rigidbody's shapes give it mass; a carrier of triggers
        // keeps Box2D's unit mass at its origin, so it moves exactly as told.
        def.density          = target == host.body && dynamic ? 1.0f : 0.0f;
        // BeginContact and OverlapPoint read this id to get from a fixture back to its collider.
        def.userData.pointer = colliderId;
        record.fixture       = target->CreateFixture(&def);
        host.massChanged     = true;
    }

    // Where a new carrier starts: on its rigidbody's body, or on the transform.
    static Pose CurrentPose(const Host& host, const GameObject* hostObject) {
        if (host.rigidbodyId != kNoObject && host.body)
            return {FromBox2D(host.body->GetPosition()), host.body->GetAngle() * Mathf::Rad2Deg};
        return PoseOf(hostObject->transform());
    }

    void SyncPose(ObjectId objectId, Host& host) {
        GameObject* object = ObjectById(objectId);
        if (!object) return;
        const Pose now = PoseOf(object->transform());
        // Only a pose changed from outside gets here, since ReadBack updates `synced` after its
        // own writes. SetTransform leaves velocities alone, so a moving body goes on from its new
        // place.
        if (!(now == host.synced)) {
            const b2Vec2 p = ToBox2D(now.position);
            const float  a = now.degrees * Mathf::Deg2Rad;
            if (host.body) host.body->SetTransform(p, a);
            if (host.carrier) host.carrier->SetTransform(p, a);
            host.synced = now;
        }
        if (host.carrier && host.body) MatchCarrier(host);
    }

    static void MatchCarrier(Host& host) {
        const b2Transform& main = host.body->GetTransform();
        const b2Transform& ride = host.carrier->GetTransform();
        // Compares exactly and skips the call when nothing differs, because SetTransform also
        // updates Box2D's broad phase.
        if (main.p.x != ride.p.x || main.p.y != ride.p.y || host.body->GetAngle() != host.carrier->GetAngle())
            host.carrier->SetTransform(main.p, host.body->GetAngle());
    }

    // --- around the step ----------------------------------------------------------

    void ApplyRequests(float seconds) {
        for (auto& [objectId, host] : hosts) {
            if (host.rigidbodyId == kNoObject) continue;
            Rigidbody2D* rb = RigidbodyById(host.rigidbodyId);
            if (!rb) continue;
            b2Body*    body = host.body;
            const auto type = body->GetType();
            // A static body has no motion, so a velocity set by code is wiped instead of waiting
            // for a later change of type.
            if (type == b2_staticBody) {
                rb->velocity        = {};
                rb->angularVelocity = 0;
            } else if (rb->velocityChanged) {
                body->SetLinearVelocity(ToBox2D(rb->velocity));
                body->SetAngularVelocity(rb->angularVelocity * Mathf::Deg2Rad);
            }
            rb->velocityChanged = false;
            if (type == b2_dynamicBody) {
                // Forces and impulses come after the velocity, so they add to it: velocity (1, 0)
                // with impulse (4, 0) on mass 2 gives (3, 0). The force takes effect only during
                // the step.
                if (rb->pendingForce != Vector2{}) body->ApplyForceToCenter(ToBox2D(rb->pendingForce), true);
                if (rb->pendingImpulse != Vector2{})
                    body->ApplyLinearImpulseToCenter(ToBox2D(rb->pendingImpulse), true);
            }
            // Cleared for every body type, so requests made on a kinematic or static body do not
            // build up and burst out once it turns dynamic.
            rb->pendingForce = rb->pendingImpulse = {};
            // Comes after the impulses, so the velocity it saves for later includes them, and
            // before the constraints, so that a move sets no speed along a frozen axis.
            if (rb->hasMoveTarget) StartMove(objectId, host, *rb, seconds);

            const RigidbodyConstraints2D frozen = rb->constraints;
            b2Vec2                       v      = body->GetLinearVelocity();
            if (HasConstraint(frozen, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasConstraint(frozen, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            if (type != b2_staticBody) {
                body->SetLinearVelocity(v);
                if (rb->FreezeRotation()) body->SetAngularVelocity(0);
            }
            // Taken after StartMove, which may have teleported a static body.
            host.positionBefore = body->GetPosition();
            host.angleBefore    = body->GetAngle();
            if (host.carrier) {
                // The carrier starts from the same pose with the same velocities, so the triggers
                // sweep along with the body during the step.
                MatchCarrier(host);
                host.carrier->SetLinearVelocity(body->GetLinearVelocity());
                host.carrier->SetAngularVelocity(body->GetAngularVelocity());
            }
        }
    }

    void StartMove(ObjectId objectId, Host& host, Rigidbody2D& rb, float seconds) {
        // A target serves for one step only; code that wants to keep moving must ask again.
        rb.hasMoveTarget = false;
        b2Body* body     = host.body;
        if (body->GetType() == b2_staticBody) {
            GameObject* object = ObjectById(objectId);
            Transform*  t      = object->transform();
            // A static body takes no velocity, so its transform is set directly, keeping z, and
            // SyncPose carries the new pose to the bodies.
            t->SetPosition({rb.moveTarget.x, rb.moveTarget.y, t->Position().z});
            SyncPose(objectId, host);
            return;
        }
        host.moving             = true;
        host.velocityBeforeMove = body->GetLinearVelocity();
        // The speed that covers the distance in one step: 1 unit in 0.02 s gives 50 units per
        // second. For a dynamic body at gravity scale 1 and default gravity, 0.1962 is then added
        // to y, which the step's own gravity takes away again. `seconds` must not be zero; Step
        // sees to that.
        b2Vec2 v                = (1.0f / seconds) * (ToBox2D(rb.moveTarget) - body->GetPosition());
        // The step adds gravity before it moves a dynamic body; take it out in advance.
        if (body->GetType() == b2_dynamicBody) v -= (body->GetGravityScale() * seconds) * world.GetGravity();
        body->SetLinearVelocity(v);
    }

    void ReadBack() {
        for (auto& [objectId, host] : hosts) {
            if (host.rigidbodyId == kNoObject || host.body->GetType() == b2_staticBody) continue;
            Rigidbody2D* rb     = RigidbodyById(host.rigidbodyId);
            GameObject*  object = ObjectById(objectId);
            if (!rb || !object) continue;
            b2Body* body = host.body;

            b2Vec2     p       = body->GetPosition();
            b2Vec2     v       = body->GetLinearVelocity();
            const bool freezeX = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
            const bool freezeY = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
            // Gravity and contacts can still push a body along a frozen axis within the step, so
            // both its position and its speed there are put back.
            if (freezeX) {
                p.x = host.positionBefore.x;
                v.x = 0;
            }
            if (freezeY) {
                p.y = host.positionBefore.y;
                v.y = 0;
            }
            bool place = freezeX || freezeY;
            if (host.moving) {
                // Nothing stops a kinematic body, but Box2D caps a step's travel
                // (b2_maxTranslation): it arrives exactly where it was sent.
                if (body->GetType() == b2_kinematicBody) {
                    p     = ToBox2D(rb->moveTarget);
                    place = true;
                }
                v           = host.velocityBeforeMove;
                host.moving = false;
            }
            // SetTransform runs only if the position was overridden; otherwise the body is already
            // where Box2D left it.
            if (place) body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
            if (host.carrier) MatchCarrier(host);

            Transform* t       = object->transform();
            // Compares with the body's pose before the step, not with the transform, so an object
            // at rest is not rewritten and gathers no rounding error from converting between units
            // and frames.
            const bool shifted = p.x != host.positionBefore.x || p.y != host.positionBefore.y;
            const bool turned  = body->GetAngle() != host.angleBefore;
            if (shifted) t->SetPosition({p.x, p.y, t->Position().z});
            if (turned) t->SetEulerZ(body->GetAngle() * Mathf::Rad2Deg);
            // Reads the pose back from the transform instead of using p, because passing through a
            // parent's frame can round the numbers. Without this, the next SyncPose would take the
            // step's own motion for a move made by code.
            if (shifted || turned) host.synced = PoseOf(t);
            // Lets game code read the speed after collisions. velocityChanged stays as it is, so
            // this value is not sent back to the body as a request.
            rb->velocity        = FromBox2D(v);
            rb->angularVelocity = body->GetAngularVelocity() * Mathf::Rad2Deg;
        }
    }

    // --- after the step -----------------------------------------------------------

    // A collider that may still take part in a contact: enabled, built and not
    // being destroyed.
    Collider2D* Usable(ObjectId id) const {
        auto it = colliders.find(id);
        if (it == colliders.end() || !it->second.fixture) return nullptr;
        Collider2D* collider = ColliderById(id);
        if (!collider || !collider->IsActiveAndEnabled() || collider->IsDestroying() || IsGoing(collider->gameObject()))
            return nullptr;
        return collider;
    }

    void Dispatch() {
        std::vector<ContactPair> batch;
        // Takes the list away before any callback runs, so pairs added meanwhile cannot disturb
        // this loop; they wait for the next dispatch.
        batch.swap(hooks.begun);
        for (const ContactPair& pair : batch) {
            // Each side is told about the other in turn. Deliver checks both again, so what the
            // first side's callbacks do can cancel the second.
            Deliver(pair.first, pair.second);
            Deliver(pair.second, pair.first);
        }
    }

    void Deliver(ObjectId selfId, ObjectId otherId) {
        Collider2D* self = Usable(selfId);
        if (!self) return;
        // Ids, not pointers: a callback may add or destroy components.
        std::vector<ObjectId> receivers;
        auto                  collect = [&](const GameObject* object) {
            for (const auto& component : object->Components()) receivers.push_back(component->GetInstanceID());
        };
        collect(self->gameObject());
        const ObjectId hostId = colliders.at(selfId).hostObjectId;
        if (hostId != self->gameObject()->GetInstanceID())
            if (GameObject* hostObject = ObjectById(hostId)) collect(hostObject);

        for (ObjectId id : receivers) {
            auto* receiver = static_cast<Component*>(Object::FindById(id));  // collected from Components()
            if (!receiver || !receiver->IsActiveAndEnabled() || receiver->IsDestroying()) continue;
            Runtime::EnsureStarted(receiver);
            // Start or an earlier call may have switched off either side or the receiver.
            Collider2D* other = Usable(otherId);
            if (!other || !Usable(selfId)) return;
            if (receiver->IsActiveAndEnabled()) receiver->OnTriggerEnter2D(other);
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete; the unique_ptr cannot delete it from the header, where it
// is only declared.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find() {
    // Asks HasCurrent first, so Current is called only if there is a runtime.
    return Runtime::HasCurrent() ? Runtime::Current().GetSystem<PhysicsWorld>() : nullptr;
}

Vector2 PhysicsWorld::Gravity() const { return FromBox2D(impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 gravity) { impl->world.SetGravity(ToBox2D(gravity)); }

int PhysicsWorld::BodyCount() const { return impl->world.GetBodyCount(); }

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::FixedStep) Step(Runtime::Current().Timing().fixedDeltaTime);
}

void PhysicsWorld::Step(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    // StartMove divides by this value.
    if (!(seconds > 0)) return;
    impl->Sync();
    impl->ApplyRequests(seconds);
    // Sync and ApplyRequests must be finished by now, as Box2D allows no bodies or fixtures to be
    // made while it steps. ReadBack comes before Dispatch so that callbacks see the new transforms
    // and velocities.
    impl->world.Step(seconds, kVelocityIterations, kPositionIterations);
    impl->ReadBack();
    impl->Dispatch();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 worldPoint) {
    impl->Sync();
    struct Query final : b2QueryCallback {
        b2Vec2                point;
        std::vector<ObjectId> found;
        bool                  ReportFixture(b2Fixture* fixture) override {
            // The box search only compares bounding boxes, so a point beside a circle but inside
            // its box gets this far; TestPoint decides on the real shape.
            if (fixture->TestPoint(point)) found.push_back(fixture->GetUserData().pointer);
            // True asks for further fixtures; false would end the search at the first one.
            return true;
        }
    } query;
    query.point = ToBox2D(worldPoint);
    b2AABB box;
    // A tiny box around the point, since the broad phase searches by area and not by point.
    box.lowerBound = query.point - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = query.point + b2Vec2(b2_epsilon, b2_epsilon);
    impl->world.QueryAABB(&query, box);

    std::vector<Collider2D*> hits;
    for (ObjectId id : query.found)
        if (Collider2D* collider = Impl::ColliderById(id)) hits.push_back(collider);
    std::sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        const float za = a->transform()->Position().z, zb = b->transform()->Position().z;
        // Ids settle equal depths, so the order is the same on every call: z 0 with ids 12 and 5
        // and z -1 with id 20 come out as 20, 5, 12.
        return za != zb ? za < zb : a->GetInstanceID() < b->GetInstanceID();
    });
    return hits;
}

// Makes the record if there is none and only marks it; the fixture follows at the next sync.
// Adding a collider twice just rebuilds it.
void PhysicsWorld::AddCollider(Collider2D* collider) { impl->colliders[collider->GetInstanceID()].needsBuild = true; }

// Unlike adding, this acts at once: the fixture goes now, and bodies left empty go with it. A
// collider that was never built has no fixture to drop.
void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    auto it = impl->colliders.find(collider->GetInstanceID());
    if (it == impl->colliders.end()) return;
    const ObjectId hostId = it->second.hostObjectId;
    impl->DropFixture(it->second);
    impl->colliders.erase(it);
    impl->ReleaseEmptyBodies(hostId);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D* body) {
    GameObject*    object   = body->gameObject();
    const ObjectId objectId = object->GetInstanceID();
    if (auto it = impl->rigidbodyOfObject.find(objectId); it != impl->rigidbodyOfObject.end()) {
        // Adding the same rigidbody again is silently ignored; only a different one on the same
        // object earns the warning.
        if (it->second != body->GetInstanceID())
            Debug::LogWarning(object->Path() + " has a second Rigidbody2D; only the first one moves it");
        return;
    }
    impl->DropHost(objectId);  // the colliders' own bodies make way for the rigidbody's
    impl->rigidbodyOfObject[objectId] = body->GetInstanceID();
    // Colliders on child objects may now belong to this rigidbody although nothing about them
    // changed, so the next sync searches every collider's host again.
    impl->hostsChanged                = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D* body) {
    const ObjectId objectId = body->gameObject()->GetInstanceID();
    auto           it       = impl->rigidbodyOfObject.find(objectId);
    // A second rigidbody that was turned away in AddRigidbody must not take down the first one's
    // bodies when it is switched off.
    if (it == impl->rigidbodyOfObject.end() || it->second != body->GetInstanceID()) return;
    impl->DropHost(objectId);
    impl->rigidbodyOfObject.erase(it);
    // The colliders now fall to a rigidbody higher up or back to their own objects, which the next
    // sync finds out.
    impl->hostsChanged = true;
}

void RegisterPhysicsComponents() {
    ComponentRegistry::Add<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Add<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Add<PolygonCollider2D>("PolygonCollider2D");
    ComponentRegistry::Add<Rigidbody2D>("Rigidbody2D");
}

}  // namespace engine

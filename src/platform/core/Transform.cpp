/*
 * Converts between local and world space by walking the parent chain, and edits the hierarchy.
 * World values are not cached, so a change to a parent shows in the next read. The setters turn a
 * world value into a local one using the parent's current values. SetParent and SetSiblingIndex
 * move the owning pointers between or within the lists of GameObject and Scene, and report the
 * change through NoteHierarchyChanged.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

// Turns v counter-clockwise about z and keeps z: (1, 0) by 90 degrees gives (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    // Most objects are not turned; cos(±0) is 1 and sin(±0) is ±0 exactly, so
    // skipping the library calls for them changes no bit of the result.
    float r = degrees * Mathf::Deg2Rad;
    float c = r == 0 ? 1.0f : std::cos(r), s = r == 0 ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

// The order is scale, rotate, move, then the parent's turn. With scale 2, angle 90 and position
// (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    p                   = Rotate(p, localEulerZ) + localPosition;
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis scaled to zero cannot be
// undone and yields 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* up = parent();
    Vector3          p  = up ? up->InverseTransformPoint(world) : world;
    p                   = Rotate(p - localPosition, -localEulerZ);
    auto safeDiv        = [](float v, float s) { return std::fabs(s) < 1e-12f ? 0.0f : v / s; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

// An object's own rotation and scale do not move its origin, so the parent's transform is enough.
Vector3 Transform::Position() const {
    const Transform* up = parent();
    return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* up = parent();
    localPosition       = up ? up->InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 350 under a parent at 20 gives 370. A local 30 under a parent at 10 with
// scale (-1, 1) gives -30 + 10 = -20.
float Transform::EulerZ() const {
    float            angle = localEulerZ;
    const Transform* up    = parent();
    for (; up; up = up->parent()) {
        // A mirrored parent turns its children the other way round.
        float mirror = (up->localScale.x < 0) != (up->localScale.y < 0) ? -1.0f : 1.0f;
        angle        = angle * mirror + up->localEulerZ;
    }
    return angle;
}

// Inverse of EulerZ. The signs of the parent's LossyScale combine the mirrors of the whole chain.
// For a world angle of -20 under that mirrored parent at 10: (-20 - 10) * -1 = 30.
void Transform::SetEulerZ(float worldDegrees) {
    const Transform* up = parent();
    if (!up) {
        localEulerZ = worldDegrees;
        return;
    }
    float   parentAngle = up->EulerZ();
    Vector3 s           = up->LossyScale();
    float   mirror      = (s.x < 0) != (s.y < 0) ? -1.0f : 1.0f;
    localEulerZ         = (worldDegrees - parentAngle) * mirror;
}

// Multiplies axis by axis and leaves rotations between the levels out of account.
Vector3 Transform::LossyScale() const {
    Vector3          s  = localScale;
    const Transform* up = parent();
    for (; up; up = up->parent()) s = {s.x * up->localScale.x, s.y * up->localScale.y, s.z * up->localScale.z};
    return s;
}

Vector3 Transform::Right() const { return Rotate({1, 0, 0}, EulerZ()); }
Vector3 Transform::Up() const { return Rotate({0, 1, 0}, EulerZ()); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (newParent == parent()) return;
    assert(!newParent || !newParent->IsChildOf(this));
    // World values and the active state are read before detaching, while the old parent chain
    // still applies.
    Vector3 worldPos   = Position();
    float   worldAngle = EulerZ();
    Vector3 worldScale = LossyScale();
    bool    wasActive  = self->ActiveInHierarchy();

    // Holds ownership between the two lists; the object would be destroyed if this pointer were
    // dropped.
    std::unique_ptr<GameObject> owned = self->DetachFromOwner();
    if (newParent) {
        newParent->gameObject()->AdoptChild(std::move(owned), -1);
    } else {
        // An object without a parent joins the active scene, whichever scene it came from.
        Scene* scene     = Runtime::Current().Scenes().ActiveScene();
        owned->rootScene = scene;
        scene->roots.push_back(std::move(owned));
        GameObject::NoteHierarchyChanged(scene);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldAngle);
        Vector3 ps = newParent ? newParent->LossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent of 2 becomes 3; under a parent of 0 it stays 6, unlike the
        // zero in InverseTransformPoint.
        auto    d  = [](float v, float s) { return std::fabs(s) < 1e-12f ? v : v / s; };
        localScale = {d(worldScale.x, ps.x), d(worldScale.y, ps.y), d(worldScale.z, ps.z)};
    }
    // Activation is passed on just when the move changed the effective state, such as from an
    // active parent to an inactive one.
    bool nowActive = self->ActiveInHierarchy();
    if (wasActive != nowActive) self->PropagateActivation(nowActive);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const auto& list = self->parent() ? self->parent()->children() : self->scene()->GetRootGameObjects();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return static_cast<int>(i);
    return -1;
}

// The index is the final position: moving A to 2 in A, B, C, D gives B, C, A, D. It is clamped to
// size - 1, which is still a valid insertion point after the erase.
void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    auto&       list = self->parent() ? self->parent()->childObjects : self->scene()->roots;
    int         from = GetSiblingIndex();
    if (from < 0) return;
    index      = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto moved = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(moved));
    GameObject::NoteHierarchyChanged(self->scene());
}

// Relies on the clamp in SetSiblingIndex to bring the large index down to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// True for the transform itself, which lets the assert in SetParent catch an object made its own
// parent; false for null.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

// An empty path returns this transform. Among siblings of the same name the first is taken,
// without going back to try the next if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t           slash = path.find('/');
        std::string_view part  = path.substr(0, slash);
        const Transform* next  = nullptr;
        for (const auto& child : at->gameObject()->children())
            if (child->name == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        at   = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

}  // namespace engine

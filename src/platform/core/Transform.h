#pragma once
// Position, z rotation (degrees) and scale of a GameObject, relative to its
// parent. World values are computed through the parent chain on demand. The
// hierarchy itself (parent, children, sibling order) is owned by GameObject;
// Transform is its spatial view.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition{};
    float   localEulerZ = 0;  // degrees, counter-clockwise
    Vector3 localScale{1, 1, 1};

    Vector3 Position() const;
    void    SetPosition(Vector3 world);
    float   EulerZ() const;
    void    SetEulerZ(float worldDegrees);
    Vector3 LossyScale() const;
    void    Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 Right() const;  // world direction of local +x
    Vector3 Up() const;

    Transform* parent() const;
    void       SetParent(Transform* newParent, bool worldPositionStays = true);
    int        childCount() const;
    Transform* GetChild(int index) const;
    int        GetSiblingIndex() const;
    void       SetSiblingIndex(int index);
    void       SetAsLastSibling();
    void       SetAsFirstSibling() { SetSiblingIndex(0); }
    bool       IsChildOf(const Transform* other) const;

    // Finds a descendant by a relative path ("Body/Head"), inactive ones included.
    Transform* Find(std::string_view path) const;
};

}  // namespace engine

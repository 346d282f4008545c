#pragma once
// Internal to the ui module: the interface components of one object, found
// once and kept until the object's component list changes, so that the
// per-frame walks (layout, drawing, raycasts) do not search every object's
// components by type each frame. Whether a part is enabled is checked where
// it is used, since switching a component off does not change the list.
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class SkeletonGraphic;

struct UiParts {
    RectTransform*        rect     = nullptr;
    Canvas*               canvas   = nullptr;
    CanvasGroup*          group    = nullptr;
    RectMask2D*           mask     = nullptr;
    LayoutGroup*          layout   = nullptr;
    ContentSizeFitter*    fitter   = nullptr;
    Button*               button   = nullptr;
    SkeletonGraphic*      skeleton = nullptr;  // drawn in hierarchy order, after the graphics
    std::vector<Graphic*> graphics;            // in component order

    // The component of exactly type T (a final class) on `object`, or null:
    // a type comparison per component instead of a cast.
    template <class T>
    static T* Exact(const GameObject* object);

    // The parts of `object`: cached on its RectTransform or Canvas, else found
    // afresh into a buffer that the next such call reuses (do not hold that
    // one across a call that may look at another object).
    static const UiParts& Of(const GameObject* object);

    // Finds the parts again when the component list differs from the one they
    // were found in. Ids are never reused, so equal ids mean the same components.
    void Refresh(const GameObject* object);

private:
    std::vector<ObjectId> signature;
};

template <class T>
T* UiParts::Exact(const GameObject* object) {
    static_assert(std::is_final_v<T>);
    // Component 0 is always the object's Transform.
    const auto& components = object->Components();
    for (size_t i = 1; i < components.size(); ++i)
        if (typeid(*components[i]) == typeid(T)) return static_cast<T*>(components[i].get());
    return nullptr;
}

}  // namespace engine

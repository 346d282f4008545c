/*
 * Sorts an object's components into typed slots and remembers the instance ids they came from, so
 * that a later look at an unchanged object costs only an id comparison. Lookups go first to the
 * copy kept by the object's RectTransform or Canvas, and otherwise to one shared buffer per
 * thread.
 */
#include "platform/ui/UiParts.h"

#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace engine {

const UiParts& UiParts::Of(const GameObject* object) {
    if (RectTransform* rt = Exact<RectTransform>(object)) return rt->Parts();
    if (Canvas* canvas = Exact<Canvas>(object)) return canvas->Parts();
    // Anything else is looked at afresh; the result lasts until the next such call.
    thread_local UiParts scratch;
    scratch.Refresh(object);
    return scratch;
}

void UiParts::Refresh(const GameObject* object) {
    const auto& components = object->Components();
    bool        same       = components.size() == signature.size();
    // Ids are compared position by position, so a mere reordering also triggers a rebuild and
    // `graphics` keeps following component order.
    for (size_t i = 0; same && i < components.size(); ++i) same = components[i]->GetInstanceID() == signature[i];
    if (same) return;
    *this = UiParts{};
    for (const auto& owned : components) {
        Component* c = owned.get();
        signature.push_back(c->GetInstanceID());
        // Each component lands in the first kind that matches. A repeated RectTransform or Button
        // replaces the earlier one, while the other single slots keep their first match.
        if (auto* r = dynamic_cast<RectTransform*>(c))
            rect = r;
        else if (auto* g = dynamic_cast<Graphic*>(c))
            graphics.push_back(g);
        else if (auto* b = dynamic_cast<Button*>(c))
            button = b;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(c))
            group = group ? group : cg;
        else if (auto* l = dynamic_cast<LayoutGroup*>(c))
            layout = layout ? layout : l;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(c))
            fitter = fitter ? fitter : f;
        else if (auto* m = dynamic_cast<RectMask2D*>(c))
            mask = mask ? mask : m;
        else if (auto* cv = dynamic_cast<Canvas*>(c))
            canvas = canvas ? canvas : cv;
        else if (auto* sk = dynamic_cast<SkeletonGraphic*>(c))
            skeleton = skeleton ? skeleton : sk;
    }
}

}  // namespace engine

/*
 * Lays out, draws and hit-tests trees of interface objects with three recursive walks. LayoutNode
 * fixes the rectangles, and DrawNode and HitNode read them back through LaidOutRect, so layout has
 * to run first: Render does that itself, Raycast relies on an earlier pass. Enabled canvases
 * register in one static list, which TopmostFirst filters and sorts for RaycastAll and
 * UpdateAllLayouts. A nested canvas returns early from layout, drawing and raycasts, because the
 * outer canvas's walks already pass through it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace engine {
namespace {

Affine2D LocalMatrix(const Transform& t) {
    return Affine2D::TRS(t.localPosition.xy(), t.localEulerZ, t.localScale.xy());
}

// The matrix above the object, not its own: DrawNode and HitNode multiply in the local matrix
// themselves, so starting from the object's world matrix would apply the canvas scale twice.
Affine2D ParentMatrix(const GameObject* object) {
    return object->parent() ? Renderer::WorldMatrix(*object->parent()->transform()) : Affine2D::Identity();
}

// All four corners are mapped because under rotation any of them can be the outermost. The result
// is axis-aligned, so it can be larger than the shape: a 2 by 2 square turned 45 degrees gives a
// box about 2.83 wide.
Rect BoundsOf(const Affine2D& m, const Rect& r) {
    Vector2 a = m.Apply(r.Min()), b = m.Apply({r.x + r.width, r.y}), c = m.Apply(r.Max()),
            d  = m.Apply({r.x, r.y + r.height});
    float minX = std::fmin(std::fmin(a.x, b.x), std::fmin(c.x, d.x)),
          maxX = std::fmax(std::fmax(a.x, b.x), std::fmax(c.x, d.x));
    float minY = std::fmin(std::fmin(a.y, b.y), std::fmin(c.y, d.y)),
          maxY = std::fmax(std::fmax(a.y, b.y), std::fmax(c.y, d.y));
    return {minX, minY, maxX - minX, maxY - minY};
}

// Strict comparisons, so rectangles that only share an edge do not overlap: with a spanning 0 to
// 10 and b starting at 10, 10 < 10 fails.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Disjoint rectangles give a size of 0, never a negative one, and DrawNode tests for that. Spans
// 0..10 and 15..20 give x0 = 15 and x1 = 10, so the width is clamped to 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    float x1 = std::fmin(a.x + a.width, b.x + b.width), y1 = std::fmin(a.y + a.height, b.y + b.height);
    return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
}

// Enabled canvases on active objects, kept by the canvases themselves so that
// finding the topmost one does not search every object of every scene.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Where an object sits in the hierarchy: its scene's index, then sibling indices from the root.
std::vector<int> HierarchyKey(const GameObject* object) {
    // Filled from the object up to the root, then the scene, and reversed at the end so that
    // vectors compare from the outermost level inwards. Child 2 of root 1 in scene 0 collects {2,
    // 1, 0} and returns {0, 1, 2}.
    std::vector<int> key;
    for (const GameObject* o = object; o; o = o->parent()) key.push_back(o->transform()->GetSiblingIndex());
    const auto& scenes = Runtime::Current().Scenes().OpenScenes();
    Scene*      scene  = object->scene();
    int         index  = 0;
    while (index < static_cast<int>(scenes.size()) && scenes[index].get() != scene) ++index;
    key.push_back(index);
    std::reverse(key.begin(), key.end());
    return key;
}

void LayoutNode(GameObject* object, const Rect& parentRect) {
    if (!object->ActiveSelf()) return;
    const UiParts& parts = UiParts::Of(object);
    Rect           rect  = parentRect;
    if (RectTransform* rt = parts.rect) {
        // The fitter runs before ApplyLayout so that the rectangle computed next takes its result
        // into account.
        if (parts.fitter && parts.fitter->IsEnabled()) parts.fitter->Fit(*rt, parentRect);
        rect = rt->ApplyLayout(parentRect);
    }
    // Needs this object's final rectangle, and has to run before the loop below, which lays the
    // children out from what it arranged.
    if (parts.layout && parts.layout->IsEnabled()) parts.layout->Arrange(rect);
    for (const auto& child : object->children()) LayoutNode(child.get(), rect);
}

// State carried through one drawing walk. `clips` mirrors the PushClip and PopClip calls, and each
// entry is already cut by the ones outside it, so testing against the last is enough.
struct DrawPass {
    Graphics&         graphics;
    SortKey           sort;
    std::vector<Rect> clips;  // canvas pixels; the innermost last
};

// `parentRect` stands in for the rectangle of an object without a RectTransform.
void DrawNode(GameObject* object, const Affine2D& parent, const Rect& parentRect, float alpha, DrawPass& pass) {
    if (!object->ActiveSelf()) return;
    // Copied out first: looking at other objects (a button asking its groups) may reuse a shared buffer.
    const UiParts&   parts    = UiParts::Of(object);
    RectTransform*   rt       = parts.rect;
    CanvasGroup*     group    = parts.group;
    Button*          button   = parts.button;
    SkeletonGraphic* skeleton = parts.skeleton;
    bool             mask     = parts.mask && parts.mask->IsEnabled();
    const auto&      graphics = rt ? rt->Parts().graphics : parts.graphics;  // graphics always sit on a RectTransform
    Affine2D         m        = parent * LocalMatrix(*object->transform());
    if (group && group->IsEnabled()) alpha *= group->alpha;
    // Alpha is only multiplied on the way down, so once it is 0 nothing below can show and the
    // whole subtree is skipped, button refreshes included.
    if (alpha <= 0) return;
    Rect rect = rt ? rt->LaidOutRect() : parentRect;
    // Has to come before any drawing here, since it sets the tint and sprite the graphics are
    // drawn with. A target further down is drawn later still.
    if (button && button->IsEnabled()) button->RefreshLook();
    if (!graphics.empty()) {
        // What a mask hides entirely is not submitted at all: long lists stay cheap.
        bool hidden = !pass.clips.empty() && !Overlaps(BoundsOf(m, rect), pass.clips.back());
        for (Graphic* graphic : graphics)
            if (!hidden && graphic->IsEnabled()) graphic->Draw(pass.graphics, m, rect, alpha, pass.sort);
    }
    // An interface skeleton takes its place among its siblings, so a page shown
    // above it covers it (and it fades with the canvas groups above it).
    if (skeleton && skeleton->IsEnabled()) skeleton->DrawOnCanvas(pass.graphics, m, alpha, pass.sort);
    if (mask) {
        // Pushed only now, after the object's own graphics and skeleton, so a mask cuts its
        // children and not itself.
        Rect clip = BoundsOf(m, rect);
        if (!pass.clips.empty()) clip = Intersect(clip, pass.clips.back());
        // Leaves before anything is pushed, so pushes and pops stay paired; with an empty clip no
        // child could show.
        if (clip.width <= 0 || clip.height <= 0) return;
        pass.clips.push_back(clip);
        pass.graphics.PushClip(clip);
    }
    for (const auto& child : object->children()) DrawNode(child.get(), m, rect, alpha, pass);
    // Uses the value read at the start, so a mask switched on or off while the children draw
    // cannot unbalance the clip stack.
    if (mask) {
        pass.graphics.PopClip();
        pass.clips.pop_back();
    }
}

// Goes through the tree in the reverse of drawing order: children before the object itself, last
// sibling first, last graphic first. The first hit is therefore the one drawn on top.
GameObject* HitNode(GameObject* object, const Affine2D& parent, const Rect& parentRect, Vector2 point) {
    if (!object->ActiveSelf()) return nullptr;
    const UiParts& parts = UiParts::Of(object);
    if (parts.group && parts.group->IsEnabled() && !parts.group->blocksRaycasts) return nullptr;
    Affine2D               m     = parent * LocalMatrix(*object->transform());
    Rect                   rect  = parts.rect ? parts.rect->LaidOutRect() : parentRect;
    // This can come back empty. Then a masked subtree is refused and the object's own graphics
    // cannot be hit, but the children of an unmasked object are still tried.
    std::optional<Vector2> local = RectTransform::InverseApply(m, point);
    if (parts.mask && parts.mask->IsEnabled() && (!local || !rect.Contains(*local))) return nullptr;
    const auto& kids = object->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = HitNode(it->get(), m, rect, point)) return hit;
    if (!local) return nullptr;
    const UiParts& own = UiParts::Of(object);  // again: the children may have reused a shared buffer
    for (auto it = own.graphics.rbegin(); it != own.graphics.rend(); ++it) {
        Graphic* graphic = *it;
        if (graphic->IsEnabled() && graphic->raycastTarget && graphic->HitTest(*local, rect)) return object;
    }
    return nullptr;
}

}  // namespace

float Canvas::ScaleFactor() const {
    // Looked up each time: a canvas asks for it once per element of an on-demand rectangle.
    const CanvasScaler* scaler = UiParts::Exact<CanvasScaler>(gameObject());
    if (!scaler || !scaler->IsEnabled()) return 1.0f;
    return scaler->ScaleFor({static_cast<float>(Screen::DesignWidth()), static_cast<float>(Screen::DesignHeight())});
}

Rect Canvas::RootRect() const {
    float s = ScaleFactor();
    // With a design area of 1920 by 1080 and a factor of 1.5 this gives {-640, -360, 1280, 720}.
    // RootMatrix takes the left edge back to -640 * 1.5 + 960 = 0.
    float w = Screen::DesignWidth() / s, h = Screen::DesignHeight() / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

Affine2D Canvas::RootMatrix() const {
    float s = ScaleFactor();
    return Affine2D::TRS({Screen::DesignWidth() * 0.5f, Screen::DesignHeight() * 0.5f}, 0, {s, s});
}

bool Canvas::IsNested() const {
    // Starts at the parent, so a canvas does not count itself.
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (UiParts::Of(o).canvas) return true;
    return false;
}

void Canvas::UpdateLayout() {
    if (IsNested()) return;
    float      s     = ScaleFactor();
    Transform* t     = transform();
    // Position x and y, scale and rotation are overwritten on each pass, so changes made to them
    // elsewhere last only until the next layout; z is kept.
    t->localPosition = {Screen::DesignWidth() * 0.5f, Screen::DesignHeight() * 0.5f, t->localPosition.z};
    t->localScale    = {s, s, 1};
    t->localEulerZ   = 0;
    LayoutNode(gameObject(), RootRect());
}

void Canvas::Render(Graphics& graphics) {
    if (IsNested() || !graphics.Active()) return;
    // Laid out right before drawing, so changes made earlier in the frame are already in the
    // picture.
    UpdateLayout();
    DrawPass pass{graphics, CanvasSortKey(), {}};
    DrawNode(gameObject(), ParentMatrix(gameObject()), RootRect(), 1.0f, pass);
}

GameObject* Canvas::Raycast(Vector2 canvasPoint) const {
    if (IsNested()) return nullptr;
    return HitNode(gameObject(), ParentMatrix(gameObject()), RootRect(), canvasPoint);
}

std::vector<Canvas*> Canvas::TopmostFirst() {
    std::vector<Canvas*> canvases;
    if (!Runtime::HasCurrent()) return canvases;
    const auto& scenes = Runtime::Current().Scenes().OpenScenes();
    for (Canvas* c : EnabledCanvases()) {
        Scene* scene = c->gameObject()->scene();
        bool   open  = std::any_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
        if (open && c->IsActiveAndEnabled() && !c->IsNested()) canvases.push_back(c);
    }
    // With one canvas or none there is no order to settle, so the hierarchy walks for the keys are
    // saved.
    if (canvases.size() < 2) return canvases;
    // Each key is built once here, because building it inside the comparison would walk the
    // hierarchy again for every pair compared.
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : canvases) keyed.emplace_back(HierarchyKey(c->gameObject()), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const Canvas *x = a.second, *y = b.second;
        if (x->sortingLayer != y->sortingLayer) return x->sortingLayer > y->sortingLayer;
        if (x->sortingOrder != y->sortingOrder) return x->sortingOrder > y->sortingOrder;
        return a.first > b.first;  // later in the hierarchy is drawn later, so on top
    });
    for (size_t i = 0; i < keyed.size(); ++i) canvases[i] = keyed[i].second;
    return canvases;
}

const UiParts& Canvas::Parts() const {
    parts.Refresh(gameObject());
    return parts;
}

void Canvas::OnEnable() {
    auto& all = EnabledCanvases();
    // A second entry would make the canvas be laid out and hit-tested twice per pass.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    // Placed once at once, so that a page read before any frame is drawn (headless) is where it belongs.
    UpdateLayout();
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

// Covers a canvas destroyed without OnDisable, which would leave a dangling pointer in the list.
// Erasing one that is already gone does nothing.
Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

// A canvas without a hit lets the search go on to the one beneath it.
GameObject* Canvas::RaycastAll(Vector2 canvasPoint) {
    for (Canvas* canvas : TopmostFirst())
        if (GameObject* hit = canvas->Raycast(canvasPoint)) return hit;
    return nullptr;
}

void Canvas::UpdateAllLayouts() {
    for (Canvas* canvas : TopmostFirst()) canvas->UpdateLayout();
}

void Canvas::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    BindSorting(bind);
    bind.Finish();
}

}  // namespace engine

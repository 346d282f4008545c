/*
 * Finds interface nodes by name or path, and reads their visibility and text or taps them. The
 * queries and the tap all go through ResolveNode, which settles on one object or explains in
 * `error` why it cannot. TapNode then checks what would stop a finger, from hidden nodes to
 * covering ones, and only after that sends the pointer events to the handler.
 */
#include "platform/ui/UiScript.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Every node of that name, hidden ones included, in hierarchy order. The
// runtime keeps these lists and searches a scene again only after its objects
// changed, so a script or the bot asking for the same nodes every frame does
// not search the scenes.
std::vector<GameObject*> AllNamed(std::string_view name) {
    std::vector<GameObject*> out;
    // The name is compared again, so a listed object that no longer has this name is left out.
    for (GameObject* o : Runtime::Current().ObjectsNamed(name))
        if (o->name == name) out.push_back(o);
    return out;
}

std::string Paths(const std::vector<GameObject*>& objects) {
    std::string list;
    for (const GameObject* o : objects) list += (list.empty() ? "" : ", ") + o->Path();
    return list;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// Position and covering do not count: a node off screen or behind another one is still shown.
bool UiScript::IsShown(const GameObject* object) {
    return object->ActiveInHierarchy() && CanvasGroup::AlphaOf(object) > 0;
}

// A path gives the first match, hidden or not. A bare name prefers the single visible node, then a
// single hidden one; with several candidates it fails rather than pick one.
GameObject* UiScript::ResolveNode(std::string_view node, std::string& error) {
    if (node.empty()) {
        error = "no node given";
        return nullptr;
    }
    if (size_t slash = node.find('/'); slash != std::string_view::npos) {
        // "Canvas/Panel/Ok" looks for a root named "Canvas" and below it for "Panel/Ok", so a path
        // must start at a scene root. If that root lacks the rest, other roots of the same name
        // are tried.
        std::string_view rootName = node.substr(0, slash), rest = node.substr(slash + 1);
        for (const auto& scene : Runtime::Current().Scenes().OpenScenes())
            for (const auto& root : scene->GetRootGameObjects())
                if (root->name == rootName)
                    if (Transform* t = root->transform()->Find(rest)) return t->gameObject();
        error = "no node at path " + Quoted(node);
        return nullptr;
    }
    std::vector<GameObject*> all = AllNamed(node), shown;
    for (GameObject* o : all)
        if (IsShown(o)) shown.push_back(o);
    if (shown.size() == 1) return shown.front();
    if (shown.size() > 1) {
        error = std::to_string(shown.size()) + " visible nodes are named " + Quoted(node) + " (" + Paths(shown) +
                "); use a path";
        return nullptr;
    }
    // A hidden node is still returned, so that TapNode can say why it is hidden and NodeVisible
    // can answer false.
    if (all.size() == 1) return all.front();
    error = all.empty() ? "no node named " + Quoted(node)
                        : std::to_string(all.size()) + " hidden nodes are named " + Quoted(node) + " (" + Paths(all) +
                              "); use a path";
    return nullptr;
}

std::optional<bool> UiScript::NodeVisible(std::string_view node, std::string& error) {
    if (node.find('/') == std::string_view::npos) {
        std::vector<GameObject*> all      = AllNamed(node);
        bool                     anyShown = false;
        for (GameObject* o : all) anyShown = anyShown || IsShown(o);
        // Several hidden nodes of one name are an error for ResolveNode, but here the answer is
        // the same for all of them. No match, or several visible ones, goes on to ResolveNode for
        // its error.
        if (!all.empty() && !anyShown) return false;
    }
    GameObject* object = ResolveNode(node, error);
    if (!object) return std::nullopt;
    return IsShown(object);
}

// The node's own text comes first, then a single text below it, so a button can be read through
// its label. With several texts below, the caller has to name one.
std::optional<std::string> UiScript::NodeText(std::string_view node, std::string& error) {
    GameObject* object = ResolveNode(node, error);
    if (!object) return std::nullopt;
    if (const Text* text = object->GetComponent<Text>()) return text->DisplayedText();
    std::vector<Text*> below;
    object->GetComponentsInChildren<Text>(below, true);
    if (below.size() == 1) return below.front()->DisplayedText();
    error = object->Path() +
            (below.empty() ? " has no text" : " holds " + std::to_string(below.size()) + " texts; name one");
    return std::nullopt;
}

// The checks run from the node's own state to what lies over it, so the error gives the first
// obstacle found. No event is sent unless all of them pass.
bool UiScript::TapNode(std::string_view node, std::string& error) {
    GameObject* object = ResolveNode(node, error);
    if (!object) return false;
    std::string path = object->Path();
    if (!object->ActiveInHierarchy()) {
        // Climbs to the nearest inactive object to name it. It finds one because an object that is
        // inactive in the hierarchy is switched off itself or has a parent that is.
        const GameObject* off = object;
        while (off->ActiveSelf()) off = off->parent();
        error = "cannot tap " + path + ": it is hidden (" +
                (off == object ? "it is inactive" : off->Path() + " is inactive") + ")";
        return false;
    }
    if (CanvasGroup::AlphaOf(object) <= 0) {
        error = "cannot tap " + path + ": it is hidden (faded out by a canvas group)";
        return false;
    }
    // The handler may sit on a parent: tapping a label reaches the button around it.
    Component* handler = EventSystem::PressHandlerOf(object);
    if (!handler) {
        error = "cannot tap " + path + ": it takes no clicks (no button on it or above it)";
        return false;
    }
    // Only buttons are asked this; other handlers get the events and decide for themselves.
    if (auto* button = dynamic_cast<Button*>(handler); button && !button->IsInteractable()) {
        const CanvasGroup* group = CanvasGroup::Disallowing(button->gameObject(), &CanvasGroup::interactable);
        error                    = "cannot tap " + path + ": it is not interactable" +
                (button->interactable ? " (the canvas group on " + group->gameObject()->Path() + " is not)" : "");
        return false;
    }
    if (const CanvasGroup* group = CanvasGroup::Disallowing(object, &CanvasGroup::blocksRaycasts)) {
        error = "cannot tap " + path + ": the canvas group on " + group->gameObject()->Path() + " lets touches through";
        return false;
    }
    // Places must be up to date before the centre is read, or a node that was just added or
    // resized would be tapped where it used to be.
    Canvas::UpdateAllLayouts();
    const RectTransform* rt = object->GetComponent<RectTransform>();
    // The node's own rectangle is preferred, so tapping a label aims at the label's centre and not
    // at the button's.
    if (!rt) rt = handler->GetComponent<RectTransform>();
    if (!rt) {
        error = "cannot tap " + path + ": it has no place on a canvas (no RectTransform)";
        return false;
    }
    Vector2 centre = rt->LocalToCanvas().Apply(rt->rect().Center());
    if (centre.x < 0 || centre.y < 0 || centre.x > Screen::DesignWidth() || centre.y > Screen::DesignHeight()) {
        error = "cannot tap " + path + ": its centre (" + std::to_string(int(centre.x)) + ", " +
                std::to_string(int(centre.y)) + ") is off screen";
        return false;
    }
    GameObject* hit = Canvas::RaycastAll(centre);
    // Handlers are compared, not objects: an icon lying over the button's centre still counts as a
    // hit if its press goes to the same button.
    if (EventSystem::PressHandlerOf(hit) != handler) {
        error = "cannot tap " + path + ": " +
                (hit ? "it is covered by " + hit->Path() + " at its centre" : "nothing at its centre takes touches");
        return false;
    }
    // Both points are the centre, so the tap involves no movement.
    PointerEventData data{0, centre, centre, {}};
    EventSystem::Send(handler, &PointerHandler::OnPointerDown, data);
    EventSystem::Send(handler, &PointerHandler::OnPointerUp, data);
    EventSystem::Send(handler, &PointerHandler::OnPointerClick, data);
    return true;
}

}  // namespace engine

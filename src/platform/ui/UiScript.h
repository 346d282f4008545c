#pragma once
// What the automation script asks of the interface ("tap NODE",
// "expect text NODE ...", "expect visible NODE ..."). NODE is a full path
// from a scene root ("Canvas/UIMain/startBtnObj") or a name that is unique
// among the visible nodes of the open scenes.
//
//   std::string error;
//   if (!UiScript::TapNode("startBtnObj", error)) fail(error);
//
// A node is visible when it is active in the hierarchy and no canvas group
// above it has faded it to alpha 0. TapNode clicks the way a finger on the
// node's centre would: it fails, saying why, when the node is missing, hidden,
// takes no clicks, is not interactable, lets touches through, is off screen,
// or is covered there by another element; otherwise the button gets its down,
// up and click at once and its listeners run before TapNode returns.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class UiScript {
public:
    static GameObject* ResolveNode(std::string_view node, std::string& error);
    static bool        TapNode(std::string_view node, std::string& error);
    // The text the player reads on the node (its Text, or the only Text below it).
    static std::optional<std::string> NodeText(std::string_view node, std::string& error);
    // A name whose nodes are all hidden is not visible (rather than ambiguous).
    static std::optional<bool> NodeVisible(std::string_view node, std::string& error);

    static bool IsShown(const GameObject* object);
};

}  // namespace engine

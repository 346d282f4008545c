#pragma once
// How pages bind their fields: by node name, below the page's object.
//
//   startBtnText = FindNode<Text>(gameObject(), "startBtnText");
//   shopItems    = FindNode<GameObject>(gameObject(), "shopItems");
//   coinIcon     = FindNode<UiImage>(gameObject(), "CoinBar/icon");   // a relative path
//
// A plain name must belong to exactly one node of the subtree (the root not
// counted, inactive nodes counted); a name with '/' is a path from the root.
// A missing node, a name used twice, or a node without the wanted component
// throws TemplateError saying which, and where.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/TemplateError.h"

namespace engine {

// The node itself; throws TemplateError when missing or ambiguous.
GameObject* FindNodeObject(const GameObject* root, std::string_view name);
// A readable name of a component type for messages ("engine::Text").
std::string ComponentTypeName(const std::type_info& type);

template <class T>
T* FindNode(const GameObject* root, std::string_view name) {
    GameObject* node = FindNodeObject(root, name);
    if constexpr (std::is_same_v<T, GameObject>) {
        return node;
    } else {
        T* found = node->GetComponent<T>();
        if (!found) throw TemplateError(node->Path() + ": has no " + ComponentTypeName(typeid(T)));
        return found;
    }
}

template <class T>
T* FindNode(const Component* owner, std::string_view name) {
    return FindNode<T>(owner->gameObject(), name);
}

// For the nodes a layout may leave out (decorations, overlays): null instead of
// an error when the node is missing, ambiguous or lacks the component.
template <class T>
T* FindOptionalNode(const Component* owner, std::string_view name) {
    try {
        return FindNode<T>(owner, name);
    } catch (const TemplateError&) {
        return nullptr;
    }
}

}  // namespace engine

/*
 * Looks up a node either by path, through Transform::Find, or by plain name, by searching the
 * whole subtree. Failures throw TemplateError with enough of the path to find the layout at fault.
 */
#include "platform/ui/FindNode.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Goes depth first and continues below a match, so duplicates nested inside each other are found
// as well. The root itself is not compared.
void Collect(const GameObject* object, std::string_view name, std::vector<GameObject*>& out) {
    for (const auto& child : object->children()) {
        if (child->name == name) out.push_back(child.get());
        Collect(child.get(), name, out);
    }
}

}  // namespace

GameObject* FindNodeObject(const GameObject* root, std::string_view name) {
    if (!root) throw TemplateError("no node \"" + std::string(name) + "\": the page object is missing");
    if (name.find('/') != std::string_view::npos) {
        Transform* t = root->transform()->Find(name);
        if (!t) throw TemplateError(root->Path() + ": no node at path \"" + std::string(name) + "\"");
        return t->gameObject();
    }
    std::vector<GameObject*> found;
    Collect(root, name, found);
    if (found.empty()) throw TemplateError(root->Path() + ": no node named \"" + std::string(name) + "\"");
    // The message lists the path of every match, so that a caller can pick one to use instead of
    // the name.
    if (found.size() > 1) {
        std::string list;
        for (const GameObject* o : found) list += (list.empty() ? "" : ", ") + o->Path();
        throw TemplateError(root->Path() + ": " + std::to_string(found.size()) + " nodes named \"" + std::string(name) +
                            "\" (" + list + "); use a path");
    }
    return found.front();
}

std::string ComponentTypeName(const std::type_info& type) {
    int                                    status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : type.name();
}

}  // namespace engine

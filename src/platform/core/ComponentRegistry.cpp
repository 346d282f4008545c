/*
 * Keeps one table of component factories for the whole program, filled by Register and read by
 * name when a component has to be created.
 */
#include "platform/core/ComponentRegistry.h"

#include <map>

#include "platform/core/Component.h"

namespace engine {
namespace {
// Built on first use, so registration works however early it is called.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    // An unknown name gives null, which the caller must test.
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) { return Factories().find(typeName) != Factories().end(); }

// The names come out sorted, as the map keeps them.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

}  // namespace engine

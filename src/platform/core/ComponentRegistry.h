#pragma once
// Maps type names to component factories so that templates, scenes and layouts
// can name the components they need. Modules register their components once
// from a registration function that the host calls at start (static
// registrars would be dropped by the linker from static libraries); the game
// registers its own components the same way.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void                       Register(std::string typeName, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool                       Has(std::string_view typeName);
    static std::vector<std::string>   Names();

    template <class T>
    static bool Add(std::string typeName) {
        Register(std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        return true;
    }
};

}  // namespace engine

#pragma once
// The name of a type as written in code, for messages: TypeName<engine::Text>()
// is "engine::Text". Read from the compiler's own spelling of a function, so it
// costs nothing at run time and needs no RTTI.
#include <string_view>

// Outside namespace engine on purpose: GCC spells the types of the function's
// own namespace without their qualifier ("Text" instead of "engine::Text").
namespace uv_type_name {

template <class T>
constexpr std::string_view Spelling() {
    // GCC: "... Spelling() [with T = engine::Text; std::string_view = ...]"
    // Clang: "... Spelling() [T = engine::Text]"
    constexpr std::string_view full = __PRETTY_FUNCTION__;
    constexpr std::string_view key  = "T = ";
    constexpr auto             from = full.find(key) + key.size();
    constexpr auto             to   = full.find_first_of(";]", from);
    return full.substr(from, to - from);
}

}  // namespace uv_type_name

namespace engine {

template <class T>
constexpr std::string_view TypeName() {
    return uv_type_name::Spelling<T>();
}

}  // namespace engine

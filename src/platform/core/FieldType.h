#pragma once
// The trait a type specialises so that templates and layouts can hold its values
// (see FieldBinder.h). Declared apart from the binder, with JSON's types only
// forward-declared, so that a header adding a type of its own (Font.h's
// TextAnchor, RectOffset.h) does not bring the JSON parser to every file that
// includes it.
#include <nlohmann/json_fwd.hpp>

namespace engine {

template <class T, class Enable = void>
struct FieldType;  // specialised per type; a missing specialisation is a compile error

}  // namespace engine

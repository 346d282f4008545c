#pragma once
// Binds the template and layout values of a component to its fields, one line
// a field, with one error text for every component of the engine and the game.
//
//   void CanvasScaler::Configure(const nlohmann::json& fields, const std::string& where) {
//       FieldBinder bind(fields, where);
//       bind.Choice("uiScaleMode", uiScaleMode, {{"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
//                                                {"ConstantPixelSize", ScaleMode::ConstantPixelSize}});
//       bind.Field("referenceResolution", referenceResolution);
//       bind.Field("matchWidthOrHeight", matchWidthOrHeight).In(0, 1);
//       bind.Field("scaleFactor", scaleFactor).Above(0);
//       bind.Finish();   // a field nobody bound is an unknown field
//   }
//
// Rules:
//  1. A field that is absent keeps the member's value: the member's initialiser
//     is the default. A field that is present must have the field's type; null
//     is not a value of any type.
//  2. "type" names the component and is never a field.
//  3. Every fault throws TemplateError with one text:
//       "<where>.<field>: expected <what>, found <value>"   (wrong type or range)
//       "<where>.<field>: <message>"                        (Error: any other rule)
//       "<where>: unknown field \"<name>\""                  (Finish)
//     `where` names the file, the object's path and the component
//     ("Menu.json: Canvas/UIMain.components[2] (Button)"); nested values add
//     their path (".states[0].tracks[1].keys[0].value").
//  4. Finish must be called once everything is bound (asserted): it is where
//     misspelt fields are caught.
//
// Types: bool, int, int64_t, float, double, std::string, Vector2, Vector3, Color,
// and std::vector of any of them. A module adds a type of its own by
// specialising FieldType<T> beside that type (see render/Font.h for TextAnchor):
//   template <> struct FieldType<TextAnchor> {
//       static constexpr const char* kExpected = "an anchor such as \"MiddleCenter\"";
//       static bool Read(const nlohmann::json& value, TextAnchor& out);   // false: wrong type
//   };
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldType.h"
#include "platform/core/Math.h"

namespace engine {

template <>
struct FieldType<bool> {
    static constexpr const char* kExpected = "true or false";
    static bool                  Read(const nlohmann::json& value, bool& out);
};
template <>
struct FieldType<int> {
    static constexpr const char* kExpected = "a whole number";
    static bool                  Read(const nlohmann::json& value, int& out);
};
template <>
struct FieldType<std::int64_t> {
    static constexpr const char* kExpected = "a whole number";
    static bool                  Read(const nlohmann::json& value, std::int64_t& out);
};
template <>
struct FieldType<float> {
    static constexpr const char* kExpected = "a number";
    static bool                  Read(const nlohmann::json& value, float& out);  // finite
};
template <>
struct FieldType<double> {
    static constexpr const char* kExpected = "a number";
    static bool                  Read(const nlohmann::json& value, double& out);  // finite
};
template <>
struct FieldType<std::string> {
    static constexpr const char* kExpected = "a text";
    static bool                  Read(const nlohmann::json& value, std::string& out);
};
template <>
struct FieldType<Vector2> {
    static constexpr const char* kExpected = "[x, y]";
    static bool                  Read(const nlohmann::json& value, Vector2& out);
};
template <>
struct FieldType<Vector3> {
    static constexpr const char* kExpected = "[x, y] or [x, y, z]";
    static bool                  Read(const nlohmann::json& value, Vector3& out);
};
template <>
struct FieldType<Color> {
    static constexpr const char* kExpected = "a colour (\"#RRGGBB\", \"#RRGGBBAA\", a name or [r, g, b, a])";
    static bool                  Read(const nlohmann::json& value, Color& out);
};

// One value in a template, with the path that error texts name. A member or
// an element of another value keeps a pointer to it and makes its path only
// when an error asks for it: a layout binds thousands of fields, and almost
// none of them fail. Such a value lives no longer than the value it is part of.
class FieldValue {
public:
    FieldValue(const nlohmann::json& value, std::string path) : json(&value), path(std::move(path)) {}
    // The member `key` of `parent` (key outlives this value: a name in the code or a key of the document).
    FieldValue(const nlohmann::json& value, const FieldValue& parent, std::string_view key)
        : json(&value), parent(&parent), key(key) {}
    // The element `index` of `parent`.
    FieldValue(const nlohmann::json& value, const FieldValue& parent, size_t index)
        : json(&value), parent(&parent), index(index) {}

    const nlohmann::json& Json() const { return *json; }
    std::string           Where() const;
    // The element `i` of a list value.
    FieldValue Element(size_t i) const { return FieldValue((*json)[i], *this, i); }

    template <class T>
    T As() const {
        T out{};
        Read(out);
        return out;
    }
    template <class T>
    void Read(T& out) const;

    // One of the named values; the error lists the names.
    template <class E>
    E Choice(std::initializer_list<std::pair<const char*, E>> names) const {
        if (json->is_string())
            for (const auto& [text, value] : names)
                if (json->get_ref<const std::string&>() == text) return value;
        std::vector<const char*> texts;
        for (const auto& choice : names) texts.push_back(choice.first);
        Fail(ChoiceText(texts));
    }

    // "<where>: expected <what>, found <value>".
    [[noreturn]] void Fail(const std::string& what) const;
    // "<where>: <message>".
    [[noreturn]] void Error(const std::string& message) const;

    static std::string ChoiceText(const std::vector<const char*>& names);

private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    const nlohmann::json* json;
    std::string           path;              // the whole path, for a value made with one
    const FieldValue*     parent = nullptr;  // else the value this one is part of
    std::string_view      key;
    size_t                index = kNoIndex;
};

// A range check on a value just bound; absent fields are not checked.
template <class T>
class FieldCheck {
public:
    FieldCheck(std::optional<FieldValue> value, T number) : field(std::move(value)), number(number) {}
    // A check on a value read by hand.
    FieldCheck(const FieldValue& value, T number) : field(value), number(number) {}

    // noun: what the error calls the value ("a radius"); by default the type's word.
    FieldCheck& In(T lo, T hi, const char* noun = nullptr) {
        if (field && !(number >= lo && number <= hi)) field->Fail(Noun(noun) + " from " + Text(lo) + " to " + Text(hi));
        return *this;
    }
    FieldCheck& AtLeast(T lo, const char* noun = nullptr) {
        if (field && !(number >= lo)) field->Fail(Noun(noun) + " of at least " + Text(lo));
        return *this;
    }
    FieldCheck& Above(T lo, const char* noun = nullptr) {
        if (field && !(number > lo)) field->Fail(Noun(noun) + " above " + Text(lo));
        return *this;
    }

private:
    static std::string Noun(const char* noun) { return noun ? noun : FieldType<T>::kExpected; }
    static std::string Text(T value);

    std::optional<FieldValue> field;  // empty when the field is absent
    T                         number;
};

class FieldBinder {
public:
    FieldBinder(const nlohmann::json& fields, std::string where);
    explicit FieldBinder(const FieldValue& object);  // a nested object; fails when it is none
    ~FieldBinder();
    FieldBinder(const FieldBinder&)            = delete;
    FieldBinder& operator=(const FieldBinder&) = delete;

    bool Has(std::string_view name) const;

    // Binds a field of a FieldType; the returned check may add a range.
    template <class T>
    FieldCheck<T> Field(std::string_view name, T& member) {
        std::optional<FieldValue> value = Take(name);
        if (value) value->Read(member);
        return FieldCheck<T>(std::move(value), member);
    }
    template <class T>
    void Field(std::string_view name, std::vector<T>& member) {
        if (auto value = Take(name)) value->Read(member);
    }
    // A text that must not be empty (node names, asset paths).
    void Name(std::string_view name, std::string& member);

    // An enumeration written as one of its names.
    template <class E>
    void Choice(std::string_view name, E& member, std::initializer_list<std::pair<const char*, E>> names) {
        if (auto value = Take(name)) member = value->Choice(names);
    }

    // A field read by hand: `read` runs only when the field is present.
    void Custom(std::string_view name, const std::function<void(const FieldValue&)>& read);
    // An object of fields, bound by `bind` (whose Finish is called here).
    void Object(std::string_view name, const std::function<void(FieldBinder&)>& bind);
    // A list: `read` runs for each element, whose path is "<name>[i]".
    void Each(std::string_view name, const std::function<void(const FieldValue&, size_t)>& read);
    // An object of names and values: `read` runs for each entry, whose path is "<name>.<key>".
    void Entries(std::string_view name, const std::function<void(const std::string&, const FieldValue&)>& read);

    // Node names (or paths) inside the template, kept as names until the whole
    // object exists (ResolveReferences). An empty name leaves its slot empty,
    // so that the positions of a list keep their meaning; where every slot needs
    // its node, `empty` refuses it. The fixed form takes exactly slots.size()
    // names; `what` describes them in the error ("9 tile node names").
    enum class EmptyName { LeavesSlotEmpty, Refused };
    void NodeNames(std::string_view name, std::vector<std::string>& member);
    void NodeNames(std::string_view name, std::span<std::string> slots, const char* what,
                   EmptyName empty = EmptyName::LeavesSlotEmpty);

    // Errors about a field after binding ("<where>.<field>: <message>").
    [[noreturn]] void Error(std::string_view field, const std::string& message) const;
    // Errors about the whole object ("<where>: <message>").
    [[noreturn]] void Error(const std::string& message) const;

    std::string Where() const { return self.Where(); }

    // Throws for the first field that nothing bound.
    void Finish();

private:
    // Marks `name` as bound; the field's value when it is present. Field names
    // are names written in the code, so the binder keeps views of them.
    std::optional<FieldValue> Take(std::string_view name);

    static constexpr size_t kUsualFieldCount = 16;  // room for most components' fields at once

    FieldValue                    self;  // the object of fields
    std::vector<std::string_view> bound;
    bool                          finished = false;
};

// ---- implementation --------------------------------------------------------

template <class T>
struct IsFieldList : std::false_type {};
template <class T>
struct IsFieldList<std::vector<T>> : std::true_type {};

template <class T>
void FieldValue::Read(T& out) const {
    if constexpr (IsFieldList<T>::value) {
        if (!json->is_array()) Fail("a list");
        T list;
        list.reserve(json->size());
        for (size_t i = 0; i < json->size(); ++i) list.push_back(Element(i).As<typename T::value_type>());
        out = std::move(list);
    } else {
        if (!FieldType<T>::Read(*json, out)) Fail(FieldType<T>::kExpected);
    }
}

namespace detail {
std::string ShortestNumber(double value);
}

template <class T>
std::string FieldCheck<T>::Text(T value) {
    if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else
        return detail::ShortestNumber(static_cast<double>(value));
}

}  // namespace engine

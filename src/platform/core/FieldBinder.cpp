/*
 * Turns JSON values into typed fields and reports every fault with the path of the value at fault.
 * FieldBinder looks up a field with Take, which also notes its name as bound. The FieldType
 * readers then convert the value, returning false on a wrong type or range, and FieldValue turns
 * that into a TemplateError. Finish comes last and compares the object's keys with the names
 * noted. Nested values point to their parents, so a binder and its values must stay alive while
 * their members are in use.
 */
#include "platform/core/FieldBinder.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/HtmlColor.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

// The value as the error shows it: the JSON text, cut short for long lists.
std::string Found(const nlohmann::json& value) {
    std::string      text = value.dump();
    constexpr size_t kMax = 80;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

bool ReadFinite(const nlohmann::json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out);
}

}  // namespace

namespace detail {
// Writes the fewest digits that read back as the same value, so a limit of 0.5 shows as "0.5" and
// not "0.500000".
std::string ShortestNumber(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace detail

bool FieldType<bool>::Read(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

// Reads through the 64-bit type and checks the range before narrowing: 3000000000 is refused
// instead of wrapping to a negative number.
bool FieldType<int>::Read(const nlohmann::json& value, int& out) {
    std::int64_t wide = 0;
    if (!FieldType<std::int64_t>::Read(value, wide)) return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

bool FieldType<std::int64_t>::Read(const nlohmann::json& value, std::int64_t& out) {
    // The parser stores whole numbers without a minus sign as unsigned, so these are checked
    // against the signed maximum first. A number written as 2.0 is a floating-point value and is
    // refused below.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (!value.is_number_integer()) return false;
    out = value.get<std::int64_t>();
    return true;
}

bool FieldType<float>::Read(const nlohmann::json& value, float& out) {
    double wide = 0;
    // Checked while still a double: 1e39 is finite there but does not fit a float.
    if (!ReadFinite(value, wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(wide);
    return true;
}

bool FieldType<double>::Read(const nlohmann::json& value, double& out) { return ReadFinite(value, out); }

bool FieldType<std::string>::Read(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool FieldType<Vector2>::Read(const nlohmann::json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2) return false;
    float x = 0, y = 0;
    if (!FieldType<float>::Read(value[0], x) || !FieldType<float>::Read(value[1], y)) return false;
    out = {x, y};
    return true;
}

// With two numbers z stays 0, so [1, 2] gives (1, 2, 0).
bool FieldType<Vector3>::Read(const nlohmann::json& value, Vector3& out) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) return false;
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < value.size(); ++i)
        if (!FieldType<float>::Read(value[i], c[i])) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool FieldType<Color>::Read(const nlohmann::json& value, Color& out) {
    // A text is left to HtmlColor, and out changes only when it could be parsed.
    if (value.is_string()) {
        auto parsed = HtmlColor::Parse(value.get_ref<const std::string&>());
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    // Starts at 1 so that a list of three numbers gives an opaque colour: [1, 0, 0] becomes (1, 0,
    // 0, 1).
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i)
        if (!FieldType<float>::Read(value[i], c[i])) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// ---- FieldValue -------------------------------------------------------------

std::string FieldValue::Where() const {
    if (!parent) return path;
    std::string where = parent->Where();
    if (index != kNoIndex) {
        where += '[';
        where += std::to_string(index);
        where += ']';
    } else {
        where += '.';
        where += key;
    }
    return where;
}

void FieldValue::Fail(const std::string& what) const {
    throw TemplateError(Where() + ": expected " + what + ", found " + Found(*json));
}

void FieldValue::Error(const std::string& message) const { throw TemplateError(Where() + ": " + message); }

std::string FieldValue::ChoiceText(const std::vector<const char*>& names) {
    std::string text = "one of ";
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with "or", the ones before it with commas: "A", "B" or "C".
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += '"';
        text += names[i];
        text += '"';
    }
    return text;
}

// ---- FieldBinder ------------------------------------------------------------

FieldBinder::FieldBinder(const nlohmann::json& object, std::string path) : self(object, std::move(path)) {
    if (!object.is_object()) self.Fail("an object of fields");
    bound.reserve(kUsualFieldCount);
}

FieldBinder::FieldBinder(const FieldValue& object) : self(object) {
    if (!object.Json().is_object()) object.Fail("an object");
    bound.reserve(kUsualFieldCount);
}

FieldBinder::~FieldBinder() {
    // A binder left without Finish would let misspelt fields pass.
    assert((finished || std::uncaught_exceptions() > 0) && "FieldBinder: Finish() was not called");
}

// Does not count as binding: a field that is only tested with Has is still unknown to Finish.
bool FieldBinder::Has(std::string_view name) const { return self.Json().contains(name); }

std::optional<FieldValue> FieldBinder::Take(std::string_view name) {
    // Kept as a view, so the name must outlive the binder; a string literal does.
    bound.push_back(name);
    // A component's object holds a handful of fields: walking them, with the
    // length compared first, costs less than the map's string comparisons.
    const nlohmann::json& object = self.Json();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        // The value points to self for its path and must not be used after the binder is gone.
        if (key.size() == name.size() && key == name) return FieldValue(*it, self, name);
    }
    return std::nullopt;
}

void FieldBinder::Name(std::string_view name, std::string& member) {
    std::optional<FieldValue> value = Take(name);
    if (!value) return;
    // The type is tested first because get_ref throws the library's own error on a value that is
    // not a string.
    if (!value->Json().is_string() || value->Json().get_ref<const std::string&>().empty()) value->Fail("a name");
    member = value->Json().get<std::string>();
}

void FieldBinder::Custom(std::string_view name, const std::function<void(const FieldValue&)>& read) {
    if (auto value = Take(name)) read(*value);
}

void FieldBinder::Object(std::string_view name, const std::function<void(FieldBinder&)>& bind) {
    std::optional<FieldValue> value = Take(name);
    if (!value) return;
    // The nested binder keeps its own list of bound names, so a misspelt field inside the object
    // is reported with the object's path.
    FieldBinder inner(*value);
    bind(inner);
    // Called here, so bind only has to name the fields.
    inner.Finish();
}

void FieldBinder::Each(std::string_view name, const std::function<void(const FieldValue&, size_t)>& read) {
    std::optional<FieldValue> value = Take(name);
    if (!value) return;
    if (!value->Json().is_array()) value->Fail("a list");
    for (size_t i = 0; i < value->Json().size(); ++i) read(value->Element(i), i);
}

void FieldBinder::Entries(std::string_view                                                  name,
                          const std::function<void(const std::string&, const FieldValue&)>& read) {
    std::optional<FieldValue> value = Take(name);
    if (!value) return;
    if (!value->Json().is_object()) value->Fail("an object of names and values");
    // Every key is accepted, since the whole field counts as bound in the outer object. Checking
    // the names is up to read.
    for (auto it = value->Json().begin(); it != value->Json().end(); ++it)
        read(it.key(), FieldValue(it.value(), *value, it.key()));
}

namespace {
std::string NodeName(const FieldValue& value, FieldBinder::EmptyName empty) {
    const nlohmann::json& name = value.Json();
    if (!name.is_string() || (empty == FieldBinder::EmptyName::Refused && name.get_ref<const std::string&>().empty()))
        value.Fail("a node name");
    return name.get<std::string>();
}
}  // namespace

void FieldBinder::NodeNames(std::string_view name, std::vector<std::string>& member) {
    std::optional<FieldValue> value = Take(name);
    if (!value) return;
    if (!value->Json().is_array()) value->Fail("a list of node names");
    // Collected apart and moved at the end, so a bad element throws before the member has been
    // touched.
    std::vector<std::string> names;
    for (size_t i = 0; i < value->Json().size(); ++i)
        names.push_back(NodeName(value->Element(i), EmptyName::LeavesSlotEmpty));
    member = std::move(names);
}

void FieldBinder::NodeNames(std::string_view name, std::span<std::string> slots, const char* what, EmptyName empty) {
    std::optional<FieldValue> value = Take(name);
    if (!value) return;
    // Both a list that is too short and one that is too long are refused, because each name
    // belongs to the slot at its position.
    if (!value->Json().is_array() || value->Json().size() != slots.size()) value->Fail(what);
    std::vector<std::string> names;
    for (size_t i = 0; i < slots.size(); ++i) names.push_back(NodeName(value->Element(i), empty));
    // Fits exactly, as the list's length was checked against the slots above.
    std::move(names.begin(), names.end(), slots.begin());
}

void FieldBinder::Error(std::string_view field, const std::string& message) const {
    throw TemplateError(Where() + "." + std::string(field) + ": " + message);
}

void FieldBinder::Error(const std::string& message) const { throw TemplateError(Where() + ": " + message); }

void FieldBinder::Finish() {
    // Set before the check, so the binder counts as finished even when an unknown field throws.
    finished = true;
    for (auto it = self.Json().begin(); it != self.Json().end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        bool known = false;
        // Compares each key with every bound name, which is cheap for a handful of fields. If only
        // "speed" was bound, a key "sped" matches nothing and is reported.
        for (std::string_view name : bound) known = known || name == key;
        if (!known) throw TemplateError(Where() + ": unknown field \"" + key + "\"");
    }
}

}  // namespace engine

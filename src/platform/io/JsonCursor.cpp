/*
 * Turns JSON text into an nlohmann document and lets callers walk it with typed reads that name
 * the faulty field. ParseJson checks the text's size, then streams parser events through a builder
 * that tracks the current path while the document grows. A JsonCursor holds a pointer to one value
 * plus its file name and path. Each step down makes a new cursor with a longer path, and the
 * ReadInto overloads check the stored type before converting. Faults found by either half leave as
 * a JsonError.
 */
#include "platform/io/JsonCursor.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {
namespace {

using Json = nlohmann::json;

const char* Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        // Signed and unsigned storage is a library detail, so both read the same in a message.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a decimal number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::binary: return "binary data";
        case Json::value_t::discarded: return "nothing";
    }
    return "an unknown value";
}

// Line and column (in UTF-8 characters) of the byte at `offset`, both from 1.
void LineAndColumn(std::string_view text, size_t offset, int& line, int& column) {
    line   = 1;
    column = 1;
    // An offset past the end is clamped, so a fault at the end of the text still gets a position.
    offset = std::min(offset, text.size());
    for (size_t i = 0; i < offset; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The newline itself belongs to the line it ends; only bytes after it count as the next
        // line.
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte
            // Chinese character moves the column by one.
            ++column;
        }
    }
}

// Builds the document as nlohmann's own parser does, and keeps the path to the value
// being read, so that a number too large for a double or a nesting too deep is named
// like any other fault of a field ("Monster[3].Range").
class PathTrackingBuilder {
public:
    // The false turns off the library's exceptions: faults come back through parse_error and a
    // false result.
    explicit PathTrackingBuilder(Json& result) : builder(result, false) {}

    // A scalar in an array moves the index on to the next element. An oversized number reaches
    // parse_error without passing here, so the index still names that number.
    bool null() { return Value() && builder.null(); }
    bool boolean(bool v) { return Value() && builder.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return Value() && builder.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Value() && builder.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t& s) { return Value() && builder.number_float(v, s); }
    bool string(Json::string_t& v) { return Value() && builder.string(v); }
    bool binary(Json::binary_t& v) { return Value() && builder.binary(v); }
    // Open comes first, so a container past the depth limit is refused before the builder
    // allocates it.
    bool start_object(std::size_t n) { return Open(false) && builder.start_object(n); }
    bool end_object() { return Close() && builder.end_object(); }
    bool start_array(std::size_t n) { return Open(true) && builder.start_array(n); }
    bool end_array() { return Close() && builder.end_array(); }
    bool key(Json::string_t& k) {
        // Copied before the builder receives the key by non-const reference and may change it.
        if (!frames.empty()) frames.back().key = k;
        return builder.key(k);
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        errorPosition = position;
        errorToken    = token;
        errorId       = error.id;
        errorText     = error.what();
        // The path is taken now, while the frames still describe the place of the fault.
        errorPath     = Path();
        return false;
    }

    // Joins the frames from the root inwards. An object at "Monster", an array at index 3 and an
    // object at "Range" give "Monster[3].Range"; an outermost array gives "[3]" with no leading
    // dot.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames) {
            if (frame.array)
                path += "[" + std::to_string(frame.index) + "]";
            else if (!frame.key.empty() || frame.opened)
                path += (path.empty() ? "" : ".") + frame.key;
        }
        return path;
    }

    bool        tooDeep       = false;
    std::size_t errorPosition = 0;
    std::string errorToken, errorText, errorPath;
    int         errorId = 0;

private:
    struct Frame {
        bool        array  = false;
        bool        opened = false;  // an object that has read a key
        std::size_t index  = 0;      // of an array: the element being read
        std::string key;             // of an object: the member being read
    };

    bool Value() {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
        return true;
    }
    bool Open(bool array) {
        // With a limit of 64, the 64th nested container is accepted and the 65th refused.
        // Returning false stops the parser without a parse_error call, so the path and the flag
        // are recorded here.
        if (frames.size() >= MaxJsonDepth) {
            tooDeep   = true;
            errorPath = Path();
            return false;
        }
        frames.push_back(Frame{array, !array, 0, {}});
        return true;
    }
    // The index of the parent array moves only once the nested container is finished, so paths
    // inside it keep the right element. Closing the root leaves no frame to advance.
    bool Close() {
        frames.pop_back();
        return Value();
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder;
    std::vector<Frame>                          frames;
};

}  // namespace

Json ParseJson(std::string_view text, const std::string& fileName) {
    if (text.size() > MaxJsonBytes)
        throw JsonError(fileName, {},
                        "is " + std::to_string(text.size()) + " bytes long; a file the game reads may have at most " +
                            std::to_string(MaxJsonBytes) + " bytes");
    Json                result;
    PathTrackingBuilder builder(result);
    // On failure the partly built result is dropped and the builder's records decide which error
    // is thrown.
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return result;

    if (builder.tooDeep)
        throw JsonError(fileName, builder.errorPath,
                        "nested deeper than " + std::to_string(MaxJsonDepth) + " arrays and objects");
    // The position counts the characters read, the faulty one included.
    int line = 0, column = 0;
    // The position lies just after the number, so its length is taken off. In "[1e999]" the
    // position is 6 and the length 5, which gives offset 1 and column 2.
    if (builder.errorId == 406) {  // a number beyond the range of a double, placed at its first character
        const size_t length = builder.errorToken.size();
        LineAndColumn(text, builder.errorPosition > length ? builder.errorPosition - length : 0, line, column);
        throw JsonError(fileName, builder.errorPath,
                        "the number " + builder.errorToken + " at line " + std::to_string(line) + ", column " +
                            std::to_string(column) + " is too large",
                        line, column);
    }
    LineAndColumn(text, builder.errorPosition > 0 ? builder.errorPosition - 1 : 0, line, column);
    // Keep nlohmann's explanation, drop its own prefix and position.
    std::string  detail   = builder.errorText;
    // The library's text has its own "line, column" part followed by a colon; everything through
    // that colon goes. If the pattern is not found, the text stays whole.
    const size_t position = detail.find("column ");
    const size_t colon    = position == std::string::npos ? position : detail.find(": ", position);
    if (colon != std::string::npos) detail.erase(0, colon + 2);
    throw JsonError(
        fileName, {},
        "parse error at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail, line,
        column);
}

JsonCursor::JsonCursor(const Json& value, std::string file, std::string path)
    : value(&value), file(std::move(file)), path(std::move(path)) {}

// Line and column keep their default of 0, since a parsed value no longer knows its place in the
// text.
void JsonCursor::Fail(const std::string& message) const { throw JsonError(file, path, message); }

// A wrong container type is blamed on this cursor's path, a missing key on the child's: "[3]"
// without "ID" reports "[3].ID". A member that is null counts as found.
JsonCursor JsonCursor::operator[](std::string_view key) const {
    if (!value->is_object()) Fail(std::string("expected an object, found ") + Describe(*value));
    const std::string childPath = path.empty() ? std::string(key) : path + "." + std::string(key);
    auto              found     = value->find(key);
    if (found == value->end()) throw JsonError(file, childPath, "missing field");
    return JsonCursor(*found, file, childPath);
}

JsonCursor JsonCursor::At(size_t index) const {
    const size_t      size      = ArraySize();
    const std::string childPath = path + "[" + std::to_string(index) + "]";
    // The library does not check the index of a const array, so it must be refused here. An empty
    // array refuses every index.
    if (index >= size)
        throw JsonError(
            file, childPath,
            "index out of range (the array has " + std::to_string(size) + (size == 1 ? " element)" : " elements)"));
    return JsonCursor((*value)[index], file, childPath);
}

size_t JsonCursor::ArraySize() const {
    if (!value->is_array()) Fail(std::string("expected an array, found ") + Describe(*value));
    return value->size();
}

size_t JsonCursor::Size() const {
    // The library gives null a size of 0 and scalars a size of 1, so without this check a wrong
    // type would pass as a short list.
    if (!value->is_array() && !value->is_object())
        Fail(std::string("expected an array or an object, found ") + Describe(*value));
    return value->size();
}

// A null member counts as present here; HasValue is the stricter test.
bool JsonCursor::Has(std::string_view key) const {
    if (!value->is_object()) Fail(std::string("expected an object, found ") + Describe(*value));
    return value->find(key) != value->end();
}

bool JsonCursor::HasValue(std::string_view key) const {
    // Has also throws for a non-object, so the second lookup runs only on a key known to exist.
    if (!Has(key)) return false;
    return !value->find(key)->is_null();
}

void JsonCursor::ReadInto(std::int64_t& out) const {
    // The parser stores non-negative integers as unsigned. 9223372036854775808 is one above
    // INT64_MAX and would turn negative in the cast, so the range is checked first.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT64_MAX))
            Fail("expected a 64-bit integer, found " + std::to_string(number) + ", which is too large");
        out = static_cast<std::int64_t>(number);
        return;
    }
    // True for integer storage only, so 2.0 is refused just like 2.5.
    if (!value->is_number_integer()) Fail(std::string("expected an integer, found ") + Describe(*value));
    out = value->get<std::int64_t>();
}

void JsonCursor::ReadInto(int& out) const {
    std::int64_t wide = 0;
    // The 64-bit overload does the type check; 3000000000 passes there and is refused by the range
    // check below.
    ReadInto(wide);
    if (wide < INT_MIN || wide > INT_MAX)
        Fail("expected a 32-bit integer, found " + std::to_string(wide) + ", which is out of range");
    out = static_cast<int>(wide);
}

void JsonCursor::ReadInto(double& out) const {
    // Integers are accepted too; beyond 2^53 in magnitude they may be rounded.
    if (!value->is_number()) Fail(std::string("expected a number, found ") + Describe(*value));
    out = value->get<double>();
}

void JsonCursor::ReadInto(float& out) const {
    double wide = 0;
    ReadInto(wide);
    // 1e39 fits a double but exceeds FLT_MAX, about 3.4e38. The message dumps the stored value,
    // not a narrowed one.
    if (std::isfinite(wide) && std::fabs(wide) > FLT_MAX)
        Fail("expected a 32-bit float, found " + value->dump() + ", which is out of range");
    out = static_cast<float>(wide);
}

void JsonCursor::ReadInto(bool& out) const {
    // The numbers 0 and 1 are not taken as booleans.
    if (!value->is_boolean()) Fail(std::string("expected a boolean, found ") + Describe(*value));
    out = value->get<bool>();
}

void JsonCursor::ReadInto(std::string& out) const {
    if (!value->is_string()) Fail(std::string("expected a string, found ") + Describe(*value));
    out = value->get<std::string>();
}

}  // namespace engine

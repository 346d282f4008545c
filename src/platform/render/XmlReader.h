#pragma once
// A read-only view of a small XML document (bitmap-font descriptions), over
// pugixml. The document keeps its own copy of the text; elements are views into
// it and live as long as the document.
//
//   XmlDocument doc = XmlDocument::Parse(text, "fonts/ComboDigits.xml");
//   if (!doc.Ok()) Debug::LogError(doc.Error());   // "fonts/ComboDigits.xml:3: Start-end tags mismatch"
//   XmlElement chars = doc.Root().Child("chars");
//   for (XmlElement c : chars.Children()) int id = c.IntAttribute("id").value_or(0);
//
// Errors name the document and the line (1-based) where the parser stopped.
// An element that is missing reads as an invalid element, whose children and
// attributes are empty, so chains of Child() need no checks in between.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace engine {

class XmlDocument;

class XmlElement {
public:
    XmlElement() = default;

    bool             Valid() const { return node != nullptr; }
    std::string_view Name() const;
    // The first child element with this name; invalid when there is none.
    XmlElement Child(std::string_view name) const;
    // Every child element, in document order (text and comments left out).
    std::vector<XmlElement> Children() const;

    bool                            HasAttributes() const;
    std::optional<std::string_view> Attribute(std::string_view name) const;
    // The attribute as a whole number; empty when absent or not a whole number.
    std::optional<int> IntAttribute(std::string_view name) const;

    // The 1-based line the element starts on; 0 for an invalid element.
    int Line() const;

private:
    friend class XmlDocument;
    XmlElement(pugi::xml_node_struct* n, const XmlDocument* d) : node(n), doc(d) {}

    pugi::xml_node_struct* node = nullptr;
    const XmlDocument*     doc  = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // `name` is how errors name the document (its path).
    static XmlDocument Parse(std::string_view text, std::string name);

    bool               Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    const std::string& Name() const { return name; }

    // The document element when its name is `name` (any name when empty).
    XmlElement Root(std::string_view rootName = {}) const;

    // The 1-based line of a byte offset in the text.
    int LineOf(std::ptrdiff_t offset) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string           name;
    std::string           error;
};

}  // namespace engine

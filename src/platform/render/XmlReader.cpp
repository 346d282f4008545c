/*
 * Parses XML with pugixml and answers queries by walking its nodes. Parse keeps a copy of the text
 * beside the node tree; elements are light pairs of a node pointer and the address of their
 * XmlDocument, so take them once the document has reached its final place. Both parse errors and
 * Line turn byte offsets into line numbers through LineOf.
 */
#include "platform/render/XmlReader.h"

#include <algorithm>
#include <charconv>

#include <pugixml.hpp>

namespace engine {

struct XmlDocument::Impl {
    std::string        text;  // pugixml parses in place and offsets point into this copy
    pugi::xml_document document;
};

// These are defaulted here, where Impl is complete, because unique_ptr needs the full type to
// destroy it.
XmlDocument::XmlDocument()                                  = default;
XmlDocument::~XmlDocument()                                 = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept            = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::Parse(std::string_view text, std::string name) {
    XmlDocument doc;
    doc.name                            = std::move(name);
    doc.impl                            = std::make_unique<Impl>();
    doc.impl->text                      = std::string(text);
    // Naming UTF-8 avoids a conversion, so the offsets pugixml reports count bytes of the kept
    // text.
    const pugi::xml_parse_result result = doc.impl->document.load_buffer(doc.impl->text.data(), doc.impl->text.size(),
                                                                         pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        doc.error = doc.name + ":" + std::to_string(doc.LineOf(result.offset)) + ": " + result.description();
    } else if (!doc.impl->document.document_element()) {
        doc.error = doc.name + ":1: no document element";
    }
    return doc;
}

int XmlDocument::LineOf(std::ptrdiff_t offset) const {
    if (!impl || offset < 0) return 1;
    const auto end =
        impl->text.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(impl->text.size()));
    return 1 + static_cast<int>(std::count(impl->text.begin(), end, '\n'));
}

XmlElement XmlDocument::Root(std::string_view rootName) const {
    // A default-constructed document has no error and so counts as Ok, hence the separate test of
    // impl.
    if (!impl || !Ok()) return {};
    pugi::xml_node root = impl->document.document_element();
    if (!rootName.empty() && rootName != root.name()) return {};
    return XmlElement(root.internal_object(), this);
}

std::string_view XmlElement::Name() const { return node ? pugi::xml_node(node).name() : ""; }

XmlElement XmlElement::Child(std::string_view name) const {
    if (!node) return {};
    // The type test matters because text and comment nodes have empty names, which an empty `name`
    // would match.
    for (pugi::xml_node c : pugi::xml_node(node).children())
        if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c.internal_object(), doc);
    return {};
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!node) return out;
    for (pugi::xml_node c : pugi::xml_node(node).children())
        if (c.type() == pugi::node_element) out.push_back(XmlElement(c.internal_object(), doc));
    return out;
}

bool XmlElement::HasAttributes() const { return node && pugi::xml_node(node).first_attribute(); }

// An attribute present but empty gives an empty view, not nullopt. The view points into the
// document's memory.
std::optional<std::string_view> XmlElement::Attribute(std::string_view name) const {
    if (!node) return std::nullopt;
    for (pugi::xml_attribute a : pugi::xml_node(node).attributes())
        if (name == a.name()) return std::string_view(a.value());
    return std::nullopt;
}

std::optional<int> XmlElement::IntAttribute(std::string_view name) const {
    const auto text = Attribute(name);
    if (!text) return std::nullopt;
    int         value = 0;
    const char* first = text->data();
    const char* last  = first + text->size();
    // from_chars takes a minus sign but no plus, so "+7" needs this step.
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole value must be used: "12px" stops at 'p' and is refused, as are an empty text and a
    // number too large for int.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

int XmlElement::Line() const {
    if (!node || !doc) return 0;
    return doc->LineOf(pugi::xml_node(node).offset_debug());
}

}  // namespace engine

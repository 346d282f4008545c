/*
 * Turns markup into runs of equally styled text by scanning it once from left to right. ReadTag
 * either consumes a whole tag and updates the current style, or returns 0, and then the character
 * is appended as plain text. Strip joins the text of the same runs, so both functions agree on
 * what counts as a tag.
 */
#include "platform/ui/internal/RichText.h"

#include "platform/core/HtmlColor.h"

namespace engine {
namespace {

// Colours form a stack and bold is a counter, independent of each other, so tags may close out of
// order: in "<b><color=red>x</b>y</color>" x is bold red and y only red.
struct Style {
    std::vector<Color> colors;
    int                boldDepth = 0;
};

// Reads the tag starting at text[at] == '<'. Returns its length and applies it
// to `style`, or 0 when it is not a tag this markup knows.
size_t ReadTag(std::string_view text, size_t at, Style& style) {
    size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view tag    = text.substr(at + 1, close - at - 1);
    size_t           length = close - at + 1;
    if (tag == "b") {
        ++style.boldDepth;
        return length;
    }
    if (tag == "/b") {
        if (style.boldDepth == 0) return 0;
        --style.boldDepth;
        return length;
    }
    if (tag == "/color") {
        if (style.colors.empty()) return 0;
        style.colors.pop_back();
        return length;
    }
    if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        // The size test keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        std::optional<Color> c = HtmlColor::Parse(value);
        if (!c) return 0;
        style.colors.push_back(*c);
        return length;
    }
    return 0;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    Style                style;
    auto                 append = [&](char c) {
        std::optional<Color> color;
        if (!style.colors.empty()) color = style.colors.back();
        bool bold = style.boldDepth > 0;
        // A new run starts only when the style really differs, so "a<b></b>c" yields the single
        // run "ac".
        if (runs.empty() || runs.back().color != color || runs.back().bold != bold) runs.push_back({"", color, bold});
        runs.back().text += c;
    };
    for (size_t i = 0; i < markup.size();) {
        if (markup[i] == '<') {
            // After a 0 only the '<' is emitted and scanning resumes at the next character: in
            // "<<b>" the first '<' becomes text and "<b>" is still recognised.
            if (size_t n = ReadTag(markup, i, style)) {
                i += n;
                continue;
            }
        }
        append(markup[i]);
        ++i;
    }
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (const TextRun& run : Parse(markup)) out += run.text;
    return out;
}

}  // namespace engine

#pragma once
// The rules every screen of the game keeps, read off the interface as it is
// laid out now (canvas pixels, origin bottom-left):
//
//   text.fit      a text's block, laid out with the glyph widths of the font it
//                 is drawn with, fits its rectangle (a text that wraps must
//                 still fit in height, and no word of it may be cut)
//   offscreen     nothing interactive lies partly off the screen
//   covered       a button is not covered at its centre by another element
//                 drawn above it (what stops a finger, as `tap` finds it)
//   text.overlap  no two texts overlap
//   text.image    a text lies inside a picture or clear of it, never partly
//                 over one (an icon over its caption, a cross over a name)
//
// Only what the player can see is checked: shown nodes, inside the masks of
// their scroll views, and not under a pop-up's full-screen backdrop drawn after
// them (what lies under a pop-up is checked when the pop-up is closed).
#include <string>
#include <vector>

#include "platform/render/Rect.h"

namespace layout_check {

struct Fault {
    std::string  rule;  // "text.fit", "offscreen", "covered", "text.overlap", "text.image"
    std::string  path, other;
    engine::Rect rect{}, otherRect{};
    std::string  detail;
};

// A fault that is meant: a rule, a page ("*" any), an aspect ("*" any), the node's
// path or its end, the other node's path or its end ("" any), and why.
struct Exception {
    const char* rule;
    const char* page;
    const char* aspect;
    const char* path;
    const char* other;
    const char* reason;
};
const std::vector<Exception>& Exceptions();
// Faults that are known and not yet mended: reported, not failed.
const std::vector<Exception>& StillOpen();

// Every fault of the interface as it stands, on every open canvas.
std::vector<Fault> CheckScreen();

// "page @ aspect: rule: path (x, y, w x h) ..." for a test's message.
std::string Describe(const Fault& fault, const std::string& page, const std::string& aspect);
bool        Excused(const Fault& fault, const std::string& page, const std::string& aspect);  // deliberate
bool        KnownOpen(const Fault& fault, const std::string& page, const std::string& aspect);

}  // namespace layout_check

/*
 * Flattens the live interface into one list in drawing order and checks what is visible in it
 * against the layout rules. CheckScreen refreshes the layouts, lets Collect walk each canvas,
 * marks what a backdrop hides, then tests every remaining node for itself while gathering texts
 * and pictures for the pairwise passes at the end. A node's drawing order is also its index in
 * that list, which the hiding step and the ancestor tests rely on. Each fault can then be worded
 * by Describe and looked up in the exception lists through Excused and KnownOpen.
 */
#include "layout/LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/render/BitmapFont.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScript.h"

namespace layout_check {
namespace {

using engine::Rect;
using engine::Vector2;

constexpr float kSlack = 1.5f;  // canvas pixels a block may pass its rectangle by (rounding of glyph widths)

// The orders of a subtree form the half-open range from order to end, so a is an ancestor of b
// exactly when a.order < b.order and b.order < a.end. A parent at 4 with two childless children
// has end 7.
struct Node {
    engine::GameObject*    object = nullptr;
    engine::RectTransform* rt     = nullptr;
    int                    order  = 0;  // drawing order over all canvases: later is on top
    int                    end    = 0;  // the order after the node's last descendant
    // Empty when nothing clips the node. A node that carries a RectMask2D itself already has its
    // own bounds counted in here.
    std::optional<Rect>    mask;        // the visible part of the scroll views above it
};

// Rectangles that do not meet give a width or height of zero, not a negative one: spans 0 to 10
// and 15 to 20 give x0 = 15, x1 = 10 and width 0. Empty and the area test in IsBackdrop depend on
// that.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
bool Empty(const Rect& r) { return r.width <= 0.5f || r.height <= 0.5f; }

// All four corners are transformed because a rotation or a mirroring can make any of them the
// outermost. The result is upright, so for turned text it is larger than the text itself.
Rect Bounds(const engine::Affine2D& m, const Rect& r) {
    const Vector2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                               m.Apply({r.x + r.width, r.y + r.height})};
    float         x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScreenRect() {
    return {0, 0, static_cast<float>(engine::Screen::DesignWidth()),
            static_cast<float>(engine::Screen::DesignHeight())};
}

// Walks depth first, so a parent gets a lower order than its children and an earlier sibling's
// whole subtree comes before a later one. An inactive or fully transparent object returns before
// it is added and takes its descendants with it. The mask is passed by value, so narrowing it here
// does not touch the siblings.
void Collect(engine::GameObject* object, std::optional<Rect> mask, std::vector<Node>& out) {
    if (!object->ActiveInHierarchy() || engine::CanvasGroup::AlphaOf(object) <= 0) return;
    auto* rt = object->GetComponent<engine::RectTransform>();
    if (rt && object->GetComponent<engine::RectMask2D>()) {
        Rect own = rt->CanvasBounds();
        mask     = mask ? Intersect(*mask, own) : own;
    }
    // The index is kept instead of a reference because the recursion appends to the same vector
    // and may move its elements. The end is only known once the children are in.
    const size_t at = out.size();
    out.push_back({object, rt, static_cast<int>(at), 0, mask});
    for (const auto& child : object->children()) Collect(child.get(), mask, out);
    out[at].end = static_cast<int>(out.size());
}

// Accepts null, so callers can hand over the result of GetComponent directly. Both alphas count: a
// colour alpha of 0.5 in a group at 0.01 gives 0.005, which is not drawn.
bool Drawn(const engine::Graphic* g) {
    return g && g->IsEnabled() && g->color.a * engine::CanvasGroup::AlphaOf(g->gameObject()) > 0.01f;
}

// A pop-up's backdrop: a drawn graphic over (nearly) the whole screen that stops touches.
bool IsBackdrop(const Node& n) {
    const auto* g = n.object->GetComponent<engine::Graphic>();
    if (!n.rt || !Drawn(g) || !g->raycastTarget || dynamic_cast<const engine::Text*>(g)) return false;
    // Only the part on the screen counts towards the 95 percent, so size beyond the edges does not
    // help. On a screen of 1000 by 2000, a full-height graphic 960 wide passes and one 940 wide
    // does not.
    const Rect screen = ScreenRect(), covered = Intersect(n.rt->CanvasBounds(), screen);
    return covered.width * covered.height >= 0.95f * screen.width * screen.height;
}

// What the player sees of a text: its lines where they are drawn, canvas pixels.
struct TextBlock {
    Rect        ink{};
    // Compared with the RectTransform's own rect, not with its canvas bounds, so a scaled node
    // does not change the verdict.
    float       width = 0, height = 0;  // the block's size in the text's own units
    float       lineHeight = 0;
    std::string cutWord;  // a word wider than the whole rectangle
    // Stays false when no font face loads or the font size is not positive; CheckScreen then
    // applies neither the fit nor the overlap rules to the text.
    bool        measured = false;
};

// Repeats the placement of the text from its alignment, because the ink is usually smaller than
// the rectangle and may also pass it. A bitmap font is measured as one block; other fonts are laid
// out line by line and the ink is the union of the lines.
TextBlock Measure(engine::Text& text, engine::RectTransform& rt) {
    TextBlock         block;
    const Rect        r         = rt.rect();
    const auto        toCanvas  = rt.LocalToCanvas();
    const std::string displayed = text.DisplayedText();
    const float       size      = static_cast<float>(text.fontSize);
    if (text.bitmapFont) {
        const Vector2 s = text.bitmapFont->BlockSize(displayed, size);
        block.width = s.x, block.height = s.y, block.lineHeight = s.y;
        const float left = r.x + engine::AnchorX(text.alignment) * (r.width - s.x);
        // Canvas y grows upwards, so the top is found by going down from the upper edge by the
        // anchor's share of the spare height. With 100 spare and an anchor of 0.5 the block starts
        // 50 below the edge.
        const float top  = r.y + r.height - engine::AnchorY(text.alignment) * (r.height - s.y);
        block.ink        = Bounds(toCanvas, {left, top - s.y, s.x, s.y});
        block.measured   = true;
        return block;
    }
    engine::TextRenderer& renderer = engine::RenderSystem::Assets().Text();
    const engine::Font*   face     = renderer.LoadFont(text.font);
    if (!face || text.fontSize <= 0) return block;
    const float outputScale =
        engine::Screen::DesignHeight() > 0 ? engine::Screen::Viewport().height / engine::Screen::DesignHeight() : 1.0f;
    // Glyphs are measured at the size they have in output pixels, where widths may round
    // differently. LineHeight and LineWidth answer at that raster size and need k to return to
    // text units; the widths from Layout are used as they come.
    const int   raster = engine::TextRenderer::RasterSize(size * toCanvas.MaxScale() * outputScale);
    const float k      = size / static_cast<float>(raster);
    const auto& lines  = text.Layout(renderer, raster, r.width);
    block.lineHeight   = renderer.LineHeight(*face, raster) * k * text.lineSpacing;
    for (const auto& line : lines) block.width = std::max(block.width, line.width);
    // The last line's glyphs reach about one font size below its top.
    block.height           = block.lineHeight * static_cast<float>(lines.size() - 1) + size;
    // Alignment counts a full line height for every line, while block.height ends with one font
    // size. Three lines of height 36 at size 30 are placed as 108 high but need only 102 to fit.
    const float fullHeight = block.lineHeight * static_cast<float>(lines.size());
    const float top        = r.y + r.height - engine::AnchorY(text.alignment) * (r.height - fullHeight);
    bool        first      = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A blank line has no ink but keeps its index, so the lines after it stay at their proper
        // height.
        if (lines[i].width <= 0) continue;
        const float left    = r.x + engine::AnchorX(text.alignment) * (r.width - lines[i].width);
        const float lineTop = top - static_cast<float>(i) * block.lineHeight;
        const Rect  ink     = Bounds(toCanvas, {left, lineTop - size, lines[i].width, size});
        // The union starts from the first line with ink; starting from the zero rectangle would
        // stretch it to the canvas origin.
        if (first) {
            block.ink = ink;
            first     = false;
        } else {
            const float x0 = std::min(block.ink.x, ink.x), y0 = std::min(block.ink.y, ink.y);
            const float x1 = std::max(block.ink.x + block.ink.width, ink.x + ink.width);
            const float y1 = std::max(block.ink.y + block.ink.height, ink.y + ink.height);
            block.ink      = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    // Words are measured whole, apart from the wrapped lines, and the first one too wide is
    // enough. In a rectangle 100 wide, a word of 101 passes and one of 102 is reported.
    if (text.wrap && r.width > 0) {
        std::istringstream words(displayed);
        for (std::string word; words >> word;)
            if (renderer.LineWidth(*face, raster, word) * k > r.width + kSlack) {
                block.cutWord = word;
                break;
            }
    }
    block.measured = true;
    return block;
}

std::string Size(float w, float h) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f x %.0f", w, h);
    return buffer;
}

// An empty end matches every string. An end without a leading slash also matches longer names, as
// "Btn" does "level_NextBtn".
bool EndsWith(const std::string& s, const char* end) {
    const std::string e(end);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

std::vector<Fault> CheckScreen() {
    // Must come before any rectangle is read, or the checks would see positions from before the
    // latest changes.
    engine::Canvas::UpdateAllLayouts();
    std::vector<Node>            nodes;
    std::vector<engine::Canvas*> canvases = engine::Canvas::TopmostFirst();
    std::reverse(canvases.begin(), canvases.end());  // drawn bottom first
    for (engine::Canvas* canvas : canvases) Collect(canvas->gameObject(), std::nullopt, nodes);

    // The last backdrop drawn hides everything drawn before it that is not its own.
    std::vector<bool> hidden(nodes.size(), false);
    for (const Node& b : nodes) {
        if (!IsBackdrop(b)) continue;
        // The second condition spares the backdrop's ancestors. For a backdrop at 10, a pop-up
        // root at 8 with end 20 stays, while a menu node at 3 with end 8 is hidden.
        for (const Node& n : nodes)
            if (n.order < b.order && !(n.order < b.order && b.order < n.end))
                hidden[static_cast<size_t>(n.order)] = true;
    }

    const Rect         screen = ScreenRect();
    std::vector<Fault> faults;
    // Points into nodes, which must not grow after Collect has finished.
    struct Shown {
        const Node* node;
        Rect        ink;
    };
    std::vector<Shown> texts, images;
    for (const Node& n : nodes) {
        if (hidden[static_cast<size_t>(n.order)] || !n.rt) continue;
        const Rect bounds  = n.rt->CanvasBounds();
        const Rect visible = n.mask ? Intersect(bounds, *n.mask) : bounds;
        if (Empty(visible)) continue;  // scrolled out of its view
        const std::string path = n.object->Path();

        if (auto* text = n.object->GetComponent<engine::Text>(); Drawn(text)) {
            const std::string shown = text->DisplayedText();
            if (shown.find_first_not_of(" \n") != std::string::npos) {
                const TextBlock block = Measure(*text, *n.rt);
                const Rect      r     = n.rt->rect();
                if (block.measured) {
                    // One text yields at most one fit fault: the cut word is only reported when
                    // the block as a whole fits.
                    if (block.width > r.width + kSlack || block.height > r.height + kSlack)
                        faults.push_back({"text.fit", path, "", bounds, block.ink,
                                          "\"" + shown + "\" needs " + Size(block.width, block.height) + ", has " +
                                              Size(r.width, r.height)});
                    else if (!block.cutWord.empty())
                        faults.push_back({"text.fit", path, "", bounds, block.ink,
                                          "the word \"" + block.cutWord + "\" is wider than its rectangle"});
                    // Clipped to the mask, so lines scrolled out of view cannot overlap anything.
                    Rect ink = n.mask ? Intersect(block.ink, *n.mask) : block.ink;
                    if (!Empty(ink)) texts.push_back({&n, ink});
                }
            }
        }

        // Pictures of the interface's own size: icons, frames, cards (not the backdrop's bands and posters).
        if (auto* picture = n.object->GetComponent<engine::UiImage>();
            Drawn(picture) && picture->sprite && visible.width < 0.5f * screen.width)
            images.push_back({&n, visible});

        // This part has to stay last in the loop body, since its continue statements leave the
        // node altogether.
        auto* button = n.object->GetComponent<engine::Button>();
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        // Only a button partly outside is reported, not one wholly off the screen. On a screen
        // 1000 wide, a button 200 wide at x = 900 shows 100 and is a fault; at x = 801 it shows
        // 199 and passes within the slack.
        const Rect onScreen = Intersect(visible, screen);
        if (!Empty(onScreen) && (onScreen.width + kSlack < visible.width || onScreen.height + kSlack < visible.height))
            faults.push_back({"offscreen", path, "", bounds, screen, "part of it lies off the screen"});
        const Vector2 centre = n.rt->LocalToCanvas().Apply(n.rt->rect().Center());
        // A centre off the screen or scrolled out of its view cannot be pressed there, so being
        // covered says nothing about it.
        if (!screen.Contains(centre) || (n.mask && !n.mask->Contains(centre))) continue;
        engine::GameObject* hit = engine::Canvas::RaycastAll(centre);
        // Handlers are compared, not objects, because the ray may stop at a graphic that passes
        // its press on to this button.
        if (engine::EventSystem::PressHandlerOf(hit) != button) {
            Rect hitRect{};
            if (hit)
                if (auto* hrt = hit->GetComponent<engine::RectTransform>()) hitRect = hrt->CanvasBounds();
            faults.push_back({"covered", path, hit ? hit->Path() : "", bounds, hitRect,
                              hit ? "covered at its centre" : "nothing at its centre takes touches"});
        }
    }
    // Each pair is tested once, and as texts are in drawing order, path names the lower text and
    // other the upper one.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Rect both = Intersect(texts[i].ink, texts[j].ink);
            if (both.width > 2 && both.height > 2)
                faults.push_back({"text.overlap", texts[i].node->object->Path(), texts[j].node->object->Path(),
                                  texts[i].ink, texts[j].ink,
                                  "their lines overlap by " + Size(both.width, both.height)});
        }
    // A text stands on a picture (inside it) or clear of it, never half over one.
    for (const Shown& t : texts)
        for (const Shown& image : images) {
            const Node& i = *image.node;
            if (i.order < t.node->order && t.node->order < i.end) continue;  // the text's own plate or button
            const Rect both = Intersect(t.ink, image.ink);
            if (both.width <= 3 || both.height <= 3) continue;
            // The text is inside when the shared part is as large as its ink. For ink of 100 x 30,
            // sharing 99 x 30 counts as inside and 60 x 30 is a fault.
            const bool inside = both.width + kSlack >= t.ink.width && both.height + kSlack >= t.ink.height;
            if (!inside)
                faults.push_back({"text.image", t.node->object->Path(), i.object->Path(), t.ink, image.ink,
                                  "the text lies partly over the picture, by " + Size(both.width, both.height)});
        }
    return faults;
}

std::string Describe(const Fault& f, const std::string& page, const std::string& aspect) {
    auto rect = [](const Rect& r) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "[%.0f, %.0f, %.0f x %.0f]", r.x, r.y, r.width, r.height);
        return std::string(buffer);
    };
    std::string s = page + " @ " + aspect + ": " + f.rule + ": " + f.path + " " + rect(f.rect);
    // A covered button with nothing at its centre has no other path, so a dash and a zero
    // rectangle stand there.
    if (!f.other.empty() || f.rule == "text.overlap" || f.rule == "covered")
        s += " / " + (f.other.empty() ? std::string("-") : f.other) + " " + rect(f.otherRect);
    return s + ": " + f.detail;
}

namespace {
// All the fields of one entry must match the same fault; matches are not combined across entries.
bool Listed(const std::vector<Exception>& list, const Fault& f, const std::string& page, const std::string& aspect) {
    for (const Exception& e : list) {
        if (f.rule != e.rule) continue;
        if (std::string(e.page) != "*" && page != e.page) continue;
        if (std::string(e.aspect) != "*" && aspect != e.aspect) continue;
        // The two ends may match either way round, because which text of a pair comes first
        // depends on drawing order. An entry without an other end is compared with the fault's
        // path only.
        const bool pathMatches  = EndsWith(f.path, e.path) || (*e.other && EndsWith(f.other, e.path));
        const bool otherMatches = !*e.other || EndsWith(f.other, e.other) || EndsWith(f.path, e.other);
        if (pathMatches && otherMatches) return true;
    }
    return false;
}
}  // namespace

bool Excused(const Fault& f, const std::string& page, const std::string& aspect) {
    return Listed(Exceptions(), f, page, aspect);
}
bool KnownOpen(const Fault& f, const std::string& page, const std::string& aspect) {
    return Listed(StillOpen(), f, page, aspect);
}

}  // namespace layout_check

/*
 * Holds the output size, the design size and the letterboxed viewport in one process-wide state,
 * and converts points between spaces from it. Configure replaces the whole state, and the getters
 * and conversions read what it last stored. Before the first call they see 1920 x 1080 for both
 * sizes.
 */
#include "platform/render/Screen.h"

#include <cmath>

namespace engine {
namespace {

struct ScreenState {
    int  width = 1920, height = 1080, designWidth = 1920, designHeight = 1080;
    Rect viewport{0, 0, 1920, 1080};
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int  Screen::Width() { return State().width; }
int  Screen::Height() { return State().height; }
int  Screen::DesignWidth() { return State().designWidth; }
int  Screen::DesignHeight() { return State().designHeight; }
Rect Screen::Viewport() { return State().viewport; }

void Screen::Configure(int outputWidth, int outputHeight, int designWidth, int designHeight) {
    ScreenState& s = State();
    s.width        = outputWidth;
    s.height       = outputHeight;
    s.designWidth  = designWidth;
    s.designHeight = designHeight;
    s.viewport     = Letterbox(outputWidth, outputHeight, designWidth, designHeight);
}

// A 1280 x 1025 output with a 1920 x 1080 design has the wider design aspect, so the scale is 1280
// / 1920, h is 720 and top is 305 / 2 = 152. The result is {0, 153, 1280, 720}: the odd leftover
// row goes to the bottom bar.
Rect Screen::Letterbox(int outputWidth, int outputHeight, int designWidth, int designHeight) {
    // An empty rectangle marks a size that cannot be used; ScreenToCanvas tests for it before
    // dividing.
    if (outputWidth <= 0 || outputHeight <= 0 || designWidth <= 0 || designHeight <= 0) return {};
    float want = static_cast<float>(designWidth) / designHeight;
    float real = static_cast<float>(outputWidth) / outputHeight;
    int   x = 0, top = 0, w = outputWidth, h = outputHeight;
    // The tolerance absorbs float rounding, so that matching aspects do not lose a pixel to the
    // floor below.
    if (std::fabs(want - real) < 0.0001f) {
        // Same aspect: the whole output.
    } else if (want > real) {
        // The window is taller than the design: bars above and below.
        float scale = static_cast<float>(outputWidth) / designWidth;
        h           = static_cast<int>(std::floor(designHeight * scale));
        top         = (outputHeight - h) / 2;
    } else {
        float scale = static_cast<float>(outputHeight) / designHeight;
        w           = static_cast<int>(std::floor(designWidth * scale));
        x           = (outputWidth - w) / 2;
    }
    // SDL counts rows from the top; screen space counts them from the bottom.
    return {static_cast<float>(x), static_cast<float>(outputHeight - top - h), static_cast<float>(w),
            static_cast<float>(h)};
}

// With the viewport {0, 152, 1280, 720}, screen point (640, 512) gives (640 * 1920 / 1280, 360 *
// 1080 / 720) = (960, 540), the canvas centre. Points in the bars are not clamped and land outside
// the canvas.
Vector2 Screen::ScreenToCanvas(Vector2 screen) {
    const ScreenState& s = State();
    if (s.viewport.width <= 0 || s.viewport.height <= 0) return {};
    return {(screen.x - s.viewport.x) * s.designWidth / s.viewport.width,
            (screen.y - s.viewport.y) * s.designHeight / s.viewport.height};
}

Vector2 Screen::CanvasToScreen(Vector2 canvas) {
    const ScreenState& s = State();
    return {s.viewport.x + canvas.x * s.viewport.width / s.designWidth,
            s.viewport.y + canvas.y * s.viewport.height / s.designHeight};
}

Vector2 Screen::DesignToScreen(Vector2 design) {
    // Only y differs between design and canvas: with a design height of 1080, design y 0 is canvas
    // y 1080, the top edge.
    return CanvasToScreen({design.x, static_cast<float>(State().designHeight) - design.y});
}

}  // namespace engine

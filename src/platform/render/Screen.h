#pragma once
// The output the game is shown on, and its three coordinate spaces:
//
//   screen  device pixels of the window, origin bottom-left, y up. Touches and
//           Camera::ScreenToWorldPoint use it; Width() x Height() is its size.
//   canvas  design pixels (1920 x 1080), origin bottom-left, y up, covering the
//           letterboxed viewport: the interface is laid out in it.
//   design  the same design pixels with origin top-left and y down: what SDL
//           reports for mouse events once a logical size is set, and what
//           render backends draw in.
//
// The design area keeps its aspect on any window: it is scaled to fit and
// centred, and the bars left over (letterbox or pillarbox) stay black.
// Graphics::BeginFrame keeps this in step with the backend; tests may set it.
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static int DesignWidth();
    static int DesignHeight();
    // The letterboxed game area in screen pixels.
    static Rect Viewport();

    static void Configure(int outputWidth, int outputHeight, int designWidth = 1920, int designHeight = 1080);

    // Where a design area goes on an output: the largest centred rectangle of
    // the design's aspect (rounded as SDL rounds its logical-size viewport).
    static Rect Letterbox(int outputWidth, int outputHeight, int designWidth, int designHeight);

    static Vector2 ScreenToCanvas(Vector2 screen);
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 DesignToScreen(Vector2 design);  // e.g. an SDL mouse position
};

}  // namespace engine

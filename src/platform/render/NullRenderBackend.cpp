/*
 * Keeps the output and design sizes it is given and hands out texture ids from a counter, storing
 * nothing behind them.
 */
#include "platform/render/NullRenderBackend.h"

namespace engine {

NullRenderBackend::NullRenderBackend(int outputWidth_, int outputHeight_, int designWidth_, int designHeight_)
    : outputWidth(outputWidth_), outputHeight(outputHeight_), designWidth(designWidth_), designHeight(designHeight_) {}

void NullRenderBackend::SetOutputSize(int width, int height) {
    outputWidth  = width;
    outputHeight = height;
}

TextureId NullRenderBackend::CreateTexture(int width, int height) {
    // A refused size does not use up an id.
    if (width <= 0 || height <= 0) return kNoTexture;
    return nextTexture++;
}

}  // namespace engine

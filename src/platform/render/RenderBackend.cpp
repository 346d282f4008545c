/*
 * Builds screenshots on the virtual ReadPixels, so a backend supplies only the pixels and the PNG
 * writing is shared.
 */
#include "platform/render/RenderBackend.h"

#include "platform/log/Debug.h"
#include "platform/render/internal/ImageLoader.h"

namespace engine {

bool RenderBackend::SaveScreenshot(const std::filesystem::path& path) {
    std::optional<Image> frame = ReadPixels();
    // The null backend ends here, since its ReadPixels returns nullopt.
    if (!frame || frame->Empty()) {
        Debug::LogError("screenshot " + path.string() + ": this renderer has no frame to read");
        return false;
    }
    return ImageLoader::SavePng(*frame, path);
}

}  // namespace engine

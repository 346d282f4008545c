#pragma once
// Decodes image files into memory (SDL_image) and writes PNGs. SVG is our art
// format: it is rasterised at whatever pixel size it will be drawn at, so art
// stays sharp at any scale. Failures return nullopt and say why in `error`
// (naming the file); the caller decides whether and how to log.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace engine {

class ImageLoader {
public:
    // Any raster format SDL_image reads (PNG above all), at its own size.
    static std::optional<Image> Load(const std::filesystem::path& path, std::string& error);
    // An SVG at `width` x `height` pixels; 0 for both means the size the
    // document declares, 0 for one keeps the document's aspect.
    static std::optional<Image> LoadSvg(const std::filesystem::path& path, int width, int height, std::string& error);
    static bool                 IsSvg(const std::filesystem::path& path);

    // The pixel size of a PNG (from its header) or an SVG (from the root
    // element's width and height, else its viewBox) without decoding it: what
    // headless runs need. False when the file does not say; decode it then.
    static bool ReadSize(const std::filesystem::path& path, int& width, int& height);

    // Writes the image as a PNG. False, with an error logged, on failure.
    static bool SavePng(const Image& image, const std::filesystem::path& path);
};

}  // namespace engine

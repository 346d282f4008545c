/*
 * Moves pixels between image files and Image objects through SDL surfaces, and reads image sizes
 * from file headers without decoding. Load and LoadSvg share one path: OpenFile checks and opens
 * the file, SDL_image decodes it, and ToImage converts the surface and frees it. ReadSize stands
 * apart from that path and parses the first bytes itself, with the SVG helpers working on plain
 * text. SavePng goes the other way, wrapping an image's pixels in a surface.
 */
#include "platform/render/internal/ImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/io/TextFile.h"
#include "platform/log/Debug.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes ownership of the surface, so every return frees it. Null is accepted and means the decode
// failed, with SDL_image's last error giving the reason.
std::optional<Image> ToImage(SDL_Surface* raw, const std::filesystem::path& path, std::string& error) {
    SurfacePtr loaded(raw);
    if (!loaded) {
        error = path.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so paletted or differently
    // ordered files all end up in one layout.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = path.string() + ": cannot convert pixels: " + SDL_GetError();
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    // SDL requires the lock before the pixels of some surfaces, such as run-length encoded ones,
    // may be read.
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface may pad its rows, so the two pitches can differ. The
        // size_t casts keep the offsets from overflowing an int.
        std::memcpy(image.Data() + static_cast<size_t>(y) * image.Pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.Pitch()));
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

// The size cap is checked before the file is opened: 32 << 20 is 33,554,432 bytes. A stream that
// is returned belongs to the caller, who must see that it is closed.
SDL_RWops* OpenFile(const std::filesystem::path& path, std::string& error) {
    constexpr std::uintmax_t kMaxImageBytes = 32u << 20;  // the art is a few kilobytes of SVG or PNG each
    if (!FitsSizeCap(path, kMaxImageBytes, {}, error)) return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!file) error = path.string() + ": cannot open the file";
    return file;
}

}  // namespace

std::optional<Image> ImageLoader::Load(const std::filesystem::path& path, std::string& error) {
    SDL_RWops* file = OpenFile(path, error);
    if (!file) return std::nullopt;
    // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
    return ToImage(IMG_Load_RW(file, 1), path, error);
}

std::optional<Image> ImageLoader::LoadSvg(const std::filesystem::path& path, int width, int height,
                                          std::string& error) {
    SDL_RWops* file = OpenFile(path, error);
    if (!file) return std::nullopt;
    // The sized loader does not close the stream itself.
    SDL_Surface* surface =
        (width > 0 || height > 0) ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_LoadTyped_RW(file, 0, "SVG");
    // The unsized call is passed 0 to leave the stream open as well, so this one close serves both
    // branches.
    SDL_RWclose(file);
    return ToImage(surface, path, error);
}

// Goes by the extension alone, in any letter case; the contents are not looked at.
bool ImageLoader::IsSvg(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // The unsigned char parameter matters because tolower is undefined for negative values, which
    // non-ASCII bytes can be as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

namespace {

// The number at the start of an attribute value; only plain numbers and "px" count.
bool ParseLength(std::string_view text, float& out) {
    size_t used = 0;
    try {
        // stof throws when there is no number or it is out of range. Otherwise used tells where
        // the number ended: "64px" leaves "px" and passes, while "100%" leaves "%" and fails,
        // though out has been written by then.
        out = std::stof(std::string(text), &used);
    } catch (...) {
        return false;
    }
    std::string_view rest = text.substr(used);
    return out > 0 && (rest.empty() || rest == "px");
}

// The value of `name="..."` (or single quotes) inside an element's tag text.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // A match must follow whitespace and lead to an equals sign, so "width" is not found
        // inside "stroke-width".
        bool   starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t eq     = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (starts && eq != std::string_view::npos && tag[eq] == '=') {
            size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
            if (open == std::string_view::npos || (tag[open] != '"' && tag[open] != '\'')) return std::nullopt;
            // Looks for the same kind of quote that opened the value, so the other kind may appear
            // inside it.
            size_t close = tag.find(tag[open], open + 1);
            if (close == std::string_view::npos) return std::nullopt;
            return tag.substr(open + 1, close - open - 1);
        }
        at += name.size();
    }
    return std::nullopt;
}

bool SvgSize(const std::string& text, int& width, int& height) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return false;
    size_t end = text.find('>', start);
    if (end == std::string::npos) return false;
    std::string_view tag(text.data() + start, end - start);
    float            w = 0, h = 0;
    auto             aw = Attribute(tag, "width"), ah = Attribute(tag, "height");
    // Both lengths must be usable, otherwise both come from the viewBox, which overwrites anything
    // a failed attempt left in w and h.
    if (!(aw && ah && ParseLength(*aw, w) && ParseLength(*ah, h))) {
        auto box = Attribute(tag, "viewBox");
        if (!box) return false;
        // The copy lets commas become spaces and gives sscanf the terminating zero that a
        // string_view lacks. "0,0,48.5,32" reads as 48.5 by 32 and ends up as 49 x 32.
        std::string numbers(*box);
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        float x = 0, y = 0;
        if (std::sscanf(numbers.c_str(), "%f %f %f %f", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) return false;
    }
    // Rounding up keeps a fractional edge inside the image and makes the smallest positive size 1.
    width  = static_cast<int>(std::ceil(w));
    height = static_cast<int>(std::ceil(h));
    return true;
}

}  // namespace

bool ImageLoader::ReadSize(const std::filesystem::path& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    if (IsSvg(path)) {
        // Only the first 64 KiB are searched. If the root tag does not end within them, the size
        // counts as unknown.
        std::string text(64 * 1024, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A short file ends the read early, so gcount gives the true length and the unused zeros
        // are cut off.
        text.resize(static_cast<size_t>(in.gcount()));
        return SvgSize(text, width, height);
    }
    // PNG: the signature, then the IHDR chunk with the size as two big-endian words.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Byte 12 follows the 8-byte signature and the 4-byte chunk length. Short files and other
    // raster formats fail here, which tells the caller to decode instead.
    if (in.gcount() != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // The bytes are widened to uint32_t first so that a large top byte is not shifted into an
    // int's sign bit. 00 00 04 00 reads as 1024; a word with its top bit set turns negative and is
    // refused below.
    auto word = [&](int at) {
        return static_cast<int>((uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
                                (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]));
    };
    width  = word(16);
    height = word(20);
    return width > 0 && height > 0;
}

bool ImageLoader::SavePng(const Image& image, const std::filesystem::path& path) {
    if (image.Empty()) {
        Debug::LogError("cannot write " + path.string() + ": the image is empty");
        return false;
    }
    // The surface borrows the image's pixels without copying them, and freeing it leaves them
    // alone. SDL wants a non-const pointer, but saving only reads through it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Data()), image.Width(),
                                                          image.Height(), 32, image.Pitch(), SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
        Debug::LogError("cannot write " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine

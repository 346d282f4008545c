#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/log/Debug.h"
#include "platform/render/Screen.h"

namespace engine {

SdlRenderBackend::SdlRenderBackend(const SdlRenderOptions& options_) : options(options_) {}

// The object exists before any SDL call and is filled in step by step. On an early return the
// unique_ptr runs the destructor, which tests each handle and so releases only what was made.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(const SdlRenderOptions& options) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(options));
    SdlRenderOptions&                 o = backend->options;
    // One side that is not positive replaces both. Headless output then takes the design size, so
    // a screenshot has one pixel for each design pixel.
    if (o.windowWidth <= 0 || o.windowHeight <= 0) {
        o.windowWidth  = o.headless ? o.designWidth : 1280;
        o.windowHeight = o.headless ? o.designHeight : 720;
    }
    // The hints must be set before video starts and the renderer is created, since SDL picks its
    // drivers at those points.
    if (o.headless) {
        // Override, so that an SDL_VIDEODRIVER left in the environment cannot pick a real display.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("renderer: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // Set only after a successful start, so that the destructor's quit balances SDL's count of
    // subsystem users.
    backend->videoStarted = true;
    // If video was already running, SDL_InitSubSystem only raised its count and kept the old
    // driver, whatever the hint says. The driver in use is therefore checked by name.
    if (o.headless && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0) {
        Debug::LogError(std::string("renderer: headless drawing needs SDL's offscreen driver, but video already "
                                    "runs on ") +
                        SDL_GetCurrentVideoDriver());
        return nullptr;
    }

    // With high DPI allowed, the output can have more pixels than the window size asked for. That
    // is why OutputWidth and OutputHeight ask the renderer instead of the options.
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    backend->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                                       o.windowHeight, windowFlags);
    if (!backend->window) {
        Debug::LogError(std::string("renderer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }

    Uint32 rendererFlags = o.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (o.vsync && !o.headless) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    backend->renderer = SDL_CreateRenderer(backend->window, -1, rendererFlags);
    if (!backend->renderer && !o.headless) {
        // No accelerated driver, or none with vsync: whatever SDL can give, paced by Present().
        Debug::LogWarning(std::string("renderer: falling back from the accelerated renderer: ") + SDL_GetError());
        backend->renderer = SDL_CreateRenderer(backend->window, -1, 0);
    }
    if (!backend->renderer) {
        Debug::LogError(std::string("renderer: cannot create an SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(backend->renderer, &info);
    // Taken from the renderer SDL really made, since the fallback above can also end in software.
    // DrawGeometry chooses its quad workaround by this flag.
    backend->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    SDL_RenderSetLogicalSize(backend->renderer, o.designWidth, o.designHeight);
    // Geometry without a texture blends by the renderer's mode; textured geometry uses the mode
    // CreateTexture sets on the texture.
    SDL_SetRenderDrawBlendMode(backend->renderer, SDL_BLENDMODE_BLEND);
    Screen::Configure(backend->OutputWidth(), backend->OutputHeight(), o.designWidth, o.designHeight);
    return backend;
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures go before their renderer: SDL_DestroyRenderer frees the textures it still owns, and
    // destroying them afterwards would use dead pointers.
    for (auto& [id, texture] : textures) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Hints are process-wide, so the overrides are lifted to let a later windowed backend choose
    // its drivers normally.
    if (options.headless) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
}

int SdlRenderBackend::OutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderBackend::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

TextureId SdlRenderBackend::CreateTexture(int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Debug::LogError("renderer: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " texture: " + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // A static texture starts with undefined contents; atlas pages rely on transparent gaps.
    std::vector<uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
    SDL_UpdateTexture(texture, nullptr, clear.data(), width * 4);
    // Ids count upward and are not taken back by DestroyTexture, so a stale id finds no entry
    // instead of someone else's texture.
    TextureId id = nextTexture++;
    textures[id] = texture;
    return id;
}

void SdlRenderBackend::UpdateTexture(TextureId texture, RectInt area, const uint8_t* rgba, int pitch) {
    auto it = textures.find(texture);
    // An unknown id is ignored without a log line; only a failure reported by SDL is logged.
    if (it == textures.end()) return;
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    if (SDL_UpdateTexture(it->second, &rect, rgba, pitch) != 0)
        Debug::LogError(std::string("renderer: cannot update a texture: ") + SDL_GetError());
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
    auto it = textures.find(texture);
    if (it == textures.end()) return;
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

void SdlRenderBackend::BeginFrame(Color clearColor) {
    int width = OutputWidth(), height = OutputHeight();
    // The size is read again each frame, so a resized window reaches Screen here, before the
    // viewport is used below.
    Screen::Configure(width, height, options.designWidth, options.designHeight);
    // A clip left from the last frame would also cut the fill of the design area below.
    SDL_RenderSetClipRect(renderer, nullptr);
    Color32 c    = Color32::FromColor(clearColor);
    Rect    area = Screen::Viewport();
    // SDL_RenderClear paints the whole output, bars included, so it is enough by itself only when
    // the viewport covers everything.
    if (area.width >= width && area.height >= height) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer);
        return;
    }
    // The bars outside the design area stay black; the area itself gets the clear colour.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Fills are blended, so alpha is fixed at 255: a translucent clear colour would otherwise mix
    // with the black beneath.
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    // Given in design pixels, which the logical size scales: on a 1280 x 1024 output this 1920 x
    // 1080 rectangle covers 1280 x 720.
    SDL_Rect design{0, 0, options.designWidth, options.designHeight};
    SDL_RenderFillRect(renderer, &design);
}

void SdlRenderBackend::SetClip(const RectInt* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer, &rect);
}

void SdlRenderBackend::DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* sdlTexture = nullptr;
    // kNoTexture leaves the pointer null, which makes SDL draw plain vertex colours. An id that is
    // set but unknown draws nothing.
    if (texture != kNoTexture) {
        auto it = textures.find(texture);
        if (it == textures.end()) return;
        sdlTexture = it->second;
    }
    // Our vertex keeps SDL's field types, so SDL reads it in place through strides.
    static_assert(sizeof(Color32) == sizeof(SDL_Color));
    const Vertex* v = vertices.data();
    if (software) {
        // SDL's software renderer blits triangle pairs that form an upright
        // rectangle as a plain copy and so loses a quarter turn of the texture
        // (SDL 2.26). Moving one corner by a hundredth of a pixel keeps such a
        // quad off that path; the picture does not change.
        bool copied = false;
        // The caller's vertices are const, so the nudge goes into a copy, made at the first
        // triangle that needs it; other calls pay only for the scan. The test keeps reading the
        // original vertices, so an earlier nudge cannot hide a later match.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            if (!IsQuarterTurned(vertices, indices.subspan(t, 3))) continue;
            if (!copied) nudged.assign(vertices.begin(), vertices.end());
            copied = true;
            nudged[indices[t]].position.x += 0.01f;
        }
        if (copied) v = nudged.data();
    }
    SDL_RenderGeometryRaw(renderer, sdlTexture, &v->position.x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex), &v->uv.x, sizeof(Vertex),
                          static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                          sizeof(int));
}

// Looks for an edge level on screen along which only v changes. An edge from (0, 0) to (10, 0)
// with uv from (0, 0) to (0, 1) matches; on an unturned quad the level edge changes u and keeps v,
// so it does not. The comparisons are exact, so a slightly tilted edge does not count.
bool SdlRenderBackend::IsQuarterTurned(std::span<const Vertex> vertices, std::span<const int> triangle) {
    for (int e = 0; e < 3; ++e) {
        const Vertex& a = vertices[triangle[e]];
        // The modulo closes the triangle: the edges are 0-1, 1-2 and 2-0.
        const Vertex& b = vertices[triangle[(e + 1) % 3]];
        // An edge level on screen whose texture coordinates run vertically.
        if (a.position.y == b.position.y && a.position.x != b.position.x && a.uv.x == b.uv.x && a.uv.y != b.uv.y)
            return true;
    }
    return false;
}

void SdlRenderBackend::Present() {
    if (!options.headless && options.maxFramesPerSecond > 0) {
        // Vsync may be missing or faster than 60 Hz: wait out the rest of the frame.
        uint64_t frequency = SDL_GetPerformanceFrequency();
        uint64_t period    = frequency / static_cast<uint64_t>(options.maxFramesPerSecond);
        uint64_t now       = SDL_GetPerformanceCounter();
        // A lastPresent of 0 marks the first frame, which does not wait. At 60 frames a second and
        // 10,000,000 ticks a second the period is 166,666 ticks; if 100,000 have passed, the wait
        // is 66,666 * 1000 / 10,000,000 = 6 ms, rounded down.
        if (lastPresent != 0 && now < lastPresent + period) {
            SDL_Delay(static_cast<Uint32>((lastPresent + period - now) * 1000 / frequency));
            // Read again because the delay took time: the next period is counted from the end of
            // this wait.
            now = SDL_GetPerformanceCounter();
        }
        lastPresent = now;
    }
    SDL_RenderPresent(renderer);
}

std::optional<Image> SdlRenderBackend::ReadPixels() {
    int width = OutputWidth(), height = OutputHeight();
    if (width <= 0 || height <= 0) return std::nullopt;
    // SDL reads only inside its viewport, whose rounding in logical units we
    // cannot see from here. Without a viewport it reads the whole output;
    // setting the logical size again restores the letterbox.
    SDL_RenderSetViewport(renderer, nullptr);
    Image image(width, height);
    int   failed = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Data(), image.Pitch());
    // Restored before the result is checked, so that a failed read also leaves the letterbox in
    // place for later drawing.
    SDL_RenderSetLogicalSize(renderer, options.designWidth, options.designHeight);
    if (failed != 0) {
        Debug::LogError(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    return image;
}

void SdlRenderBackend::SetFullscreen(bool fullscreen) {
    if (fullscreen == IsFullscreen()) return;
    if (fullscreen) SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("renderer: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    // Back in a window, SDL can keep the full-screen size until the window
    // manager reports a new one (without one, for good), and the frame would be
    // drawn that large into the smaller window: ask for the old size again.
    if (!fullscreen && windowedWidth > 0 && windowedHeight > 0)
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    SDL_RenderSetLogicalSize(renderer, options.designWidth, options.designHeight);
    Screen::Configure(OutputWidth(), OutputHeight(), options.designWidth, options.designHeight);
}

bool SdlRenderBackend::IsFullscreen() const {
    // Asks the window instead of remembering the last request, so a change that SDL refused is not
    // reported as done.
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlRenderBackend::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(window, width, height);
    // The requested size is in window units, which high DPI can make smaller than the output, so
    // Screen gets the renderer's size. Doing it here lets layout code see the new size before the
    // next BeginFrame.
    Screen::Configure(OutputWidth(), OutputHeight(), options.designWidth, options.designHeight);
}

uint32_t SdlRenderBackend::WindowId() const { return SDL_GetWindowID(window); }

}  // namespace engine

/*
 * Connects the game to the page's UVWeb script object under Emscripten, with plain bodies for
 * other targets. The browser calls back later through free functions, so the game's callbacks are
 * kept in file-level variables: readiness comes in through uv_web_storage_ready, frames through
 * RunOneFrame, visibility through VisibilityChanged. Registering a callback again replaces the one
 * stored before.
 */
#include "platform/host/WebPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <utility>

namespace engine::web {
namespace {

std::function<void()>     storageReady;
std::function<bool()>     frameCallback;
std::function<void()>     finishedCallback;
std::function<void(bool)> visibilityCallback;

void RunOneFrame() {
    const bool more = frameCallback();
    // The save's writes of this frame go to the browser's storage now, not at the next write.
    EM_ASM({ UVWeb.writeBackIfSynced(); });
    if (more) return;
    // Cancelled before finishedCallback runs, so frameCallback is not asked for another frame once
    // it has returned false.
    emscripten_cancel_main_loop();
    EM_ASM({ UVWeb.writeBackIfSynced(); });
    if (finishedCallback) finishedCallback();
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (visibilityCallback) visibilityCallback(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace
}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void uv_web_storage_ready() {
    // Moved into a local first, so ready may itself mount again without overwriting the function
    // that is running.
    if (auto ready = std::move(engine::web::storageReady)) ready();
}

namespace engine::web {

void MountPersistentFolder(const std::string& folder, std::function<void()> ready) {
    // Stored before the script runs, so the callback is in place however soon the page reports
    // readiness.
    storageReady = std::move(ready);
    EM_ASM({ UVWeb.mount(UTF8ToString($0)); }, folder.c_str());
}

void RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    // With a last argument of 0, emscripten_set_main_loop returns at once, so RunFrames does too;
    // whatever these callbacks capture by reference must outlive the caller's scope.
    frameCallback    = std::move(frame);
    finishedCallback = std::move(finished);
    // 0: at the browser's own pace (requestAnimationFrame); the game measures its frames.
    emscripten_set_main_loop(RunOneFrame, 0, 0);
}

void OnVisibility(std::function<void(bool hidden)> changed) {
    visibilityCallback = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

void LandscapeViewport(int& width, int& height) {
    const int w = EM_ASM_INT({ return window.innerWidth; });
    const int h = EM_ASM_INT({ return window.innerHeight; });
    // A page 390 wide and 844 high gives width 844 and height 390.
    width       = w > h ? w : h;
    height      = w > h ? h : w;
}

std::string QueryParameter(const std::string& name) {
    // wasm32: a pointer fits the int that EM_ASM_INT returns.
    char*       value = reinterpret_cast<char*>(EM_ASM_INT(
              {
                  var v = new URLSearchParams(window.location.search).get(UTF8ToString($0)) || "";
                  var n = lengthBytesUTF8(v) + 1;
                  var p = _malloc(n);
                  stringToUTF8(v, p, n);
                  return p;
              },
              name.c_str()));
    // The script allocated this buffer with room for the terminating zero; text copies it before
    // free releases it.
    std::string text(value);
    free(value);
    return text;
}

void Announce(const std::string& fact) {
    EM_ASM({ UVWeb.announce(UTF8ToString($0)); }, fact.c_str());
}

}  // namespace engine::web

#else

namespace engine::web {

void MountPersistentFolder(const std::string&, std::function<void()> ready) { ready(); }

void RunFrames(std::function<bool()> frame, std::function<void()> finished) {
    // Blocks until frame returns false, unlike the browser version, which returns before the run
    // is over.
    while (frame()) {}
    finished();
}

void OnVisibility(std::function<void(bool hidden)>) {}

void LandscapeViewport(int& width, int& height) { width = height = 0; }

std::string QueryParameter(const std::string&) { return {}; }

void Announce(const std::string&) {}

}  // namespace engine::web

#endif

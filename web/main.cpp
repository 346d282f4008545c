// Undead Volley in a browser: the web build's entry point. The page's address
// is its command line: "?script=NAME" runs the packed automation script
// scripts/NAME (the desktop's tests/scripts) as --headless --script does on the
// desktop (nothing is drawn; the page logs "undead-volley: exit N" at the end).
// The save lives in /save, kept in the browser's storage; the assets are the
// build's, packed into undead-volley.data at /assets.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "platform/core/GameObject.h"
#include "platform/host/WebPlatform.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScript.h"

namespace {

constexpr const char* kSaveFolder = "/save";

std::unique_ptr<app::GameHost> host;
bool                           running = false;  // between Start() and Finish()

// A script name from the address: a plain file name, never a path.
bool IsScriptName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return false;
    return true;
}

std::string ScreenPoint(engine::Vector2 p) {
    char text[96];
    std::snprintf(text, sizeof text, "%.2f %.2f %d %d", p.x, p.y, engine::Screen::Width(), engine::Screen::Height());
    return text;
}

void StartGame() {
    app::Options options;
    options.dataDir   = kSaveFolder;
    options.assetsDir = "/assets";
    engine::web::LandscapeViewport(options.windowWidth, options.windowHeight);
    const std::string script = engine::web::QueryParameter("script");
    if (!script.empty()) {
        if (!IsScriptName(script)) {
            std::fprintf(stderr, "error: ?script=%s is not the name of a packed script\n", script.c_str());
            engine::web::Announce("exit 2");
            return;
        }
        options.script = "/scripts/" + script;
        // Replayed as the desktop suite replays it: headless, every frame 1/60 s of game
        // time, so that the script's timings hold however slowly the page draws.
        options.headless = true;
    }
    host = std::make_unique<app::GameHost>(options);
    if (std::optional<int> failed = host->Start()) {
        engine::web::Announce("exit " + std::to_string(*failed));
        return;
    }
    running = true;
    engine::web::Announce("started");
    // Out of sight is in the background, as a phone sends an app there.
    engine::web::OnVisibility([](bool hidden) {
        if (running) host->SetBackground(hidden);
    });
    engine::web::RunFrames([] { return host->Frame(); },
                           [] {
                               running        = false;
                               const int code = host->Finish();
                               engine::web::Announce("exit " + std::to_string(code));
                           });
}

}  // namespace

// The page's (and the browser test's) window into the running game: the
// automation script's names ("page", "money", "pref.KEY", "flag.isPlay", ...),
// and where to touch: "node NODE" gives a node's centre, "throw ANGLE DRAG" the
// start and end of a throw, each as "x y width height" in screen pixels
// (origin bottom-left). An error reads "error: ...".
extern "C" EMSCRIPTEN_KEEPALIVE const char* uv_web_query(const char* name, const char* argument) {
    static std::string answer;
    std::string        error;
    const std::string  what = name ? name : "", arg = argument ? argument : "";
    if (!running) {
        answer = "error: the game is not running";
        return answer.c_str();
    }
    if (what == "node") {
        engine::GameObject*          node = engine::UiScript::ResolveNode(arg, error);
        const engine::RectTransform* rt   = node ? node->GetComponent<engine::RectTransform>() : nullptr;
        if (rt) {
            answer = ScreenPoint(engine::Screen::CanvasToScreen(rt->LocalToCanvas().Apply(rt->rect().Center())));
            return answer.c_str();
        }
        if (error.empty()) error = arg + " has no place on a canvas";
    } else if (what == "throw") {
        double angle = 0, drag = 0;
        if (std::sscanf(arg.c_str(), "%lf %lf", &angle, &drag) == 2) {
            engine::Vector2 from, to;
            host->PlanThrow(angle, drag, from, to);
            answer = ScreenPoint(from) + " " + ScreenPoint(to);
            return answer.c_str();
        }
        error = "throw takes ANGLE DRAG";
    } else if (std::optional<std::string> value = host->Query(what, arg, error)) {
        answer = *value;
        return answer.c_str();
    }
    answer = "error: " + (error.empty() ? "unknown name \"" + what + "\"" : error);
    return answer.c_str();
}

int main() {
    // The saved files are read back from the browser's storage first; the game starts after.
    engine::web::MountPersistentFolder(kSaveFolder, StartGame);
    return 0;
}

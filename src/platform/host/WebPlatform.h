#pragma once
// What the game needs of the browser page it runs in (the web build only; on
// other targets these do nothing). A page may not block: the frame loop is the
// browser's, so the host hands it one frame at a time.
//
//   web::MountPersistentFolder("/save", [] { ... start the game ... });
//   web::RunFrames([] { return host.Frame(); }, [] { ... the run is over ... });
//   web::OnVisibility([](bool hidden) { host.SetBackground(hidden); });
//
// The persistent folder lives in the browser's IndexedDB through Emscripten's
// IDBFS, which is a copy in memory written back only when asked. Every file
// synced to disk there (SQLite syncs each committed write of the save) marks the
// folder written; RunFrames then writes it back after the frame in which that
// happened, one write-back at a time (a write made during one is written by the
// next). What a tab killed in between loses is the last frame's writes.
#include <functional>
#include <string>

namespace engine::web {

// Mounts the browser's persistent storage at `folder` and calls `ready` once its
// files are read back (later, from the browser's event loop; at once where
// there is no browser).
void MountPersistentFolder(const std::string& folder, std::function<void()> ready);

// Calls `frame` once per browser frame until it returns false, then `finished`
// once. The folder mounted above is written back after each frame that synced
// a file in it.
void RunFrames(std::function<bool()> frame, std::function<void()> finished);

// `changed(hidden)` whenever the page goes out of sight or comes back.
void OnVisibility(std::function<void(bool hidden)> changed);

// The page's size in CSS pixels, wider than high (a phone held upright reports
// its landscape size: the page asks the player to turn it).
void LandscapeViewport(int& width, int& height);

// The value of the page address's query parameter `name` ("" when absent).
std::string QueryParameter(const std::string& name);

// Tells the page (and a test driving it) a fact about the run: "menu", "exit 0", ...
void Announce(const std::string& fact);

}  // namespace engine::web

#pragma once
// What the game's test fixtures hold: the game built by its composition root
// (app::GameRuntime), used like a pointer to its engine runtime, so a test
// reads `runtime->Templates()` and `runtime.reset()` ends the game.
//
//   test::GameRuntimeHandle runtime;
//   runtime.Build({.assets = assets, .store = &store});
//   runtime->Tick(1.0 / 60);
//
// FramesUntil is the bounded wait for something the game should reach: it runs
// frames until the condition holds and fails, naming what was awaited, once
// `maxSeconds` of game time passed without it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "platform/time/Runtime.h"
// The systems the root installs, for the tests that reach one.
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Ui.h"

namespace test {

class GameRuntimeHandle {
public:
    // A new game; the previous one goes first, since one engine runtime is
    // current at a time (a runtime made while another lives would hand the
    // current role back to nothing when the older one goes).
    void Build(const app::GameRuntimeOptions& options) {
        game.reset();
        game = app::GameRuntime::Build(options);
    }
    void              reset() { game.reset(); }
    engine::Runtime*  operator->() const { return &game->runtime(); }
    engine::Runtime&  operator*() const { return game->runtime(); }
    explicit          operator bool() const { return game != nullptr; }
    app::GameRuntime& Game() const { return *game; }

private:
    std::unique_ptr<app::GameRuntime> game;
};

// Calls `frame` until `done` holds (checked before the first frame too).
inline ::testing::AssertionResult FramesUntil(engine::Runtime& runtime, const std::function<void()>& frame,
                                              const std::function<bool()>& done, double maxSeconds,
                                              const std::string& what) {
    const double until = runtime.Timing().unscaledTime + maxSeconds;
    while (!done()) {
        if (runtime.Timing().unscaledTime >= until)
            return ::testing::AssertionFailure() << what << ": not reached within " << maxSeconds << " s of game time";
        frame();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace test

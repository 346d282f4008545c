#pragma once
// Include in a test program that starts SDL's video (headless screenshots).
//
// SDL's video shutdown unloads driver libraries whose own allocations
// LeakSanitizer would then count as leaks of ours (7 KB per start and stop on
// SDL 2.26). One backend kept for the whole program keeps SDL's video running,
// so the tests' backends start and stop on top of it without unloading anything.
#include <gtest/gtest.h>

#include "platform/render/SdlRenderBackend.h"

namespace test {

class KeepSdlVideo : public ::testing::Environment {
public:
    void SetUp() override {
        kept = engine::SdlRenderBackend::Create({.windowWidth = 16, .windowHeight = 16, .headless = true}).release();
    }
    engine::SdlRenderBackend* kept = nullptr;
};

inline ::testing::Environment* const keepSdlVideo = ::testing::AddGlobalTestEnvironment(new KeepSdlVideo);

}  // namespace test

#pragma once
// Shared by the interface tests: a runtime with input and the event system,
// the ui components registered, layouts built from JSON text, and fingers
// placed in canvas pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Screen.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Ui.h"

namespace engine::test {

// The build's assets (fonts included) when they were copied, else the sources.
inline std::filesystem::path AssetsRoot() {
    std::filesystem::path built(UV_BUILD_ASSETS);
    return std::filesystem::exists(built / "fonts") ? built : std::filesystem::path(UV_SOURCE_ASSETS);
}

// Draws nothing but keeps every triangle batch, so tests can check where and
// in which colour things were drawn (design pixels, y down).
class RecordingBackend final : public RenderBackend {
public:
    struct Call {
        TextureId           texture;
        std::vector<Vertex> vertices;
        bool                clipped;
    };
    bool      DrawsPixels() const override { return true; }
    int       DesignWidth() const override { return 1920; }
    int       DesignHeight() const override { return 1080; }
    int       OutputWidth() const override { return 1920; }
    int       OutputHeight() const override { return 1080; }
    TextureId CreateTexture(int, int) override { return nextTexture++; }
    void      UpdateTexture(TextureId, RectInt, const uint8_t*, int) override {}
    void      DestroyTexture(TextureId) override {}
    void      BeginFrame(Color) override { calls.clear(); }
    void      SetClip(const RectInt* clip) override { clipped = clip != nullptr; }
    void      DrawGeometry(TextureId texture, std::span<const Vertex> vertices, std::span<const int>) override {
        calls.push_back({texture, {vertices.begin(), vertices.end()}, clipped});
    }
    void                 Present() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }

    std::vector<Call> calls;
    bool              clipped     = false;
    TextureId         nextTexture = 1;
};

class UiTest : public ::testing::Test {
protected:
    UiTest() : runtime(RuntimeSettings{AssetsRoot()}) {
        RegisterUiComponents();
        Screen::Configure(1920, 1080);
        auto owned = std::make_unique<InputSystem>();
        input      = owned.get();
        runtime.AddSystem(std::move(owned));
        auto events = std::make_unique<EventSystem>();
        eventSystem = events.get();
        runtime.AddSystem(std::move(events));
    }
    ~UiTest() override { Screen::Configure(1920, 1080); }

    // Builds a layout given as JSON text at the root of the active scene.
    GameObject* Build(const std::string& json) {
        return runtime.Templates().Build(nlohmann::json::parse(json), "test layout", nullptr, nullptr);
    }
    // A canvas (with a 1920 x 1080 scaler) holding `children`, a JSON list.
    GameObject* BuildCanvas(const std::string& children) {
        return Build(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
                         "children": )" +
                     children + "}");
    }
    GameObject* Node(const std::string& path) {
        GameObject* found = GameObject::Find(path);
        if (!found) ADD_FAILURE() << "no active node " << path;
        return found;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Tick(1.0 / 60);
    }
    // A finger at a canvas point, on the next frame.
    void Down(Vector2 canvas, int finger = 0) {
        input->FingerDown(finger, Screen::CanvasToScreen(canvas));
        Frame();
    }
    void Move(Vector2 canvas, int finger = 0) {
        input->FingerMove(finger, Screen::CanvasToScreen(canvas));
        Frame();
    }
    void Up(Vector2 canvas, int finger = 0) {
        input->FingerUp(finger, Screen::CanvasToScreen(canvas));
        Frame();
    }
    void Tap(Vector2 canvas, int finger = 0) {
        Down(canvas, finger);
        Up(canvas, finger);
    }

    Runtime      runtime;
    InputSystem* input       = nullptr;
    EventSystem* eventSystem = nullptr;
};

}  // namespace engine::test

#include "platform/render/RenderSystem.h"

#include <map>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace engine {
namespace {

// The backend is declared before the graphics because members are built in that order and the
// graphics is constructed over it. Destruction runs the other way, so the graphics goes first.
struct StandIn {
    NullRenderBackend backend;
    Graphics          graphics;
    explicit StandIn(const std::filesystem::path& root) : graphics(backend, root) {}
};

}  // namespace

RenderSystem::RenderSystem(Graphics& graphics_, bool drawEveryFrame_)
    : graphics(graphics_), drawEveryFrame(drawEveryFrame_) {}

RenderSystem* RenderSystem::Find() {
    return Runtime::HasCurrent() ? Runtime::Current().GetSystem<RenderSystem>() : nullptr;
}

Graphics& RenderSystem::Assets() {
    if (RenderSystem* system = Find()) return system->graphics;
    // One stand-in per assets folder, kept for the whole process: sprites made
    // by it may be held by objects of a runtime that has already gone.
    static std::map<std::filesystem::path, std::unique_ptr<StandIn>> standIns;
    std::filesystem::path                                            root;
    if (Runtime::HasCurrent()) root = Runtime::Current().Settings().assetsRoot;
    auto& slot = standIns[root];
    if (!slot) slot = std::make_unique<StandIn>(root);
    return slot->graphics;
}

void RenderSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Render && drawEveryFrame) RenderFrame();
}

void RenderSystem::RenderFrame() {
    if (!graphics.Active()) {
        // Headless: nothing is drawn or walked, but Screen follows the (null) output.
        graphics.BeginFrame();
        return;
    }
    Camera* camera = Camera::main();
    // Without a main camera the frame is still cleared, to black, and the renderers still run.
    graphics.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    if (camera) graphics.SetCamera(camera->View());
    if (Runtime::HasCurrent()) {
        for (Component* component : Runtime::Current().ActiveComponents()) {
            if (auto* renderer = dynamic_cast<Renderer*>(component); renderer && renderer->IsActiveAndEnabled())
                renderer->Render(graphics);
        }
    }
    // Flush comes after the last renderer and before Present, so that everything submitted this
    // frame is in the picture shown.
    graphics.Flush();
    graphics.Present();
}

void RenderSystem::RegisterComponents() {
    Camera::Register();
    SpriteRenderer::Register();
    TextMesh::Register();
}

}  // namespace engine

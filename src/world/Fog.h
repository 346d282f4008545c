#pragma once
// Drifts fog across the battlefield every fixed step while UIManager::isPlay.
//
// Without `cycle` it moves its own object by `offset` a step (right or left)
// and, once the object is 11 units beyond the screen edge it drifts towards,
// moves it 40 units back. With `cycle` it moves three strips (`cycleObj`, left
// to right, each `FogWidth` wide) as an endless band: the strip that leaves
// the screen on the side the band drifts to is put in front of the others at
// local height `FogPosY`. While the player retreats (AiGenerate::isMoving) the
// strips also move right with the world by the player's retreat speed / 120.
//
// Template values: "right" (bool), "offset" (number), "cycle" (bool),
// "cycleObj" (three node names below this object, left to right), "FogWidth",
// "FogPosY" (numbers).
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

class Fog : public engine::Component {
public:
    bool                                           right  = false;
    float                                          offset = 0.01f;  // world units per fixed step
    bool                                           cycle  = false;
    std::array<engine::Ref<engine::GameObject>, 3> cycleObj;  // the strips, left to right
    float                                          FogWidth = 0;
    float                                          FogPosY  = 0;

    static constexpr float kWrapMargin   = 11;   // how far beyond the edge a single fog goes before it wraps
    static constexpr float kWrapDistance = 40;   // how far it jumps back
    static constexpr float kRetreatShare = 120;  // retreat speed / this = extra drift per step

    void FixedUpdate() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();  // the type name "Fog" for scenes and templates

private:
    void DriftSingle(float leftEdge, float rightEdge);
    void DriftBand(float leftEdge, float rightEdge, float step);
    void Bind();

    std::array<std::string, 3> cycleNames;
    bool                       bound = false;
};

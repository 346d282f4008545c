/*
 * Drifts fog sideways while UIManager::isPlay is set, either as one object that jumps back across
 * the screen or as a band of three recycled strips. Configure reads the strip names and Bind looks
 * them up. Each fixed step then measures the screen edges and passes them to the drift that cycle
 * selects.
 */
#include "world/Fog.h"

#include <nlohmann/json.hpp>

#include "combat/Player.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/FindNode.h"
#include "world/AiGenerate.h"

using namespace engine;

namespace {

// World x of the screen's left and right edges through the main camera (the
// default level view when there is none).
void ScreenEdges(float& left, float& right) {
    const CameraView view = Camera::main() ? Camera::main()->View() : CameraView::ForScreen({0, 0, -10}, 5.4f);
    left                  = view.ScreenToWorldPoint({0, 0, 0}).x;
    right                 = view.ScreenToWorldPoint({static_cast<float>(Screen::Width()), 0, 0}).x;
}

}  // namespace

void Fog::Register() { ComponentRegistry::Add<Fog>("Fog"); }

void Fog::Configure(const nlohmann::json& fields, const std::string& where) {
    FieldBinder bind(fields, where);
    bind.Field("right", right);
    bind.Field("offset", offset);
    bind.Field("cycle", cycle);
    bind.Field("FogWidth", FogWidth).Above(0);
    bind.Field("FogPosY", FogPosY);
    bind.NodeNames("cycleObj", cycleNames, "three node names, left to right");
    bind.Finish();
}

void Fog::Bind() {
    if (bound) return;
    bound = true;
    for (size_t i = 0; i < cycleNames.size(); ++i)
        if (!cycleNames[i].empty()) cycleObj[i] = FindNode<GameObject>(this, cycleNames[i]);
}

void Fog::ResolveReferences(GameObject*) { Bind(); }

void Fog::FixedUpdate() {
    if (!engine::Expect(UIManager::init, "UIManager") || !UIManager::init->isPlay) return;
    float leftEdge = 0, rightEdge = 0;
    ScreenEdges(leftEdge, rightEdge);
    if (cycle) {
        // offset is a distance per fixed step, not per second; its sign is flipped here for a band
        // that drifts left.
        DriftBand(leftEdge, rightEdge, right ? offset : -offset);
    } else {
        DriftSingle(leftEdge, rightEdge);
    }
}

void Fog::DriftSingle(float leftEdge, float rightEdge) {
    Transform* own = transform();
    if (right) {
        own->Translate({offset, 0, 0});
        // The jump is relative, so any overshoot past the margin carries into the next pass.
        if (own->Position().x >= rightEdge + kWrapMargin) own->Translate({-kWrapDistance, 0, 0});
    } else {
        own->Translate({-offset, 0, 0});
        if (own->Position().x <= leftEdge - kWrapMargin) own->Translate({kWrapDistance, 0, 0});
    }
}

// Keeps cycleObj ordered left to right, which lets one end strip decide when to recycle.
void Fog::DriftBand(float leftEdge, float rightEdge, float step) {
    for (const auto& strip : cycleObj)
        if (!strip) return;  // a band moves only with all three strips

    // While the level is moving, the band also takes a share of the player's speed, added with the
    // same sign whichever way the fog drifts.
    float withWorld = 0;
    if (engine::Expect(AiGenerate::aiGenerate, "AiGenerate") && AiGenerate::aiGenerate->isMoving &&
        engine::Expect(Player::init, "Player"))
        withWorld = Player::init->GetMoveSpeed() / kRetreatShare;
    for (const auto& strip : cycleObj) strip->transform()->Translate({step + withWorld, 0, 0});

    if (right) {
        // The rightmost strip is recycled once its position is half a width past the edge: with
        // FogWidth 20 and the edge at 9.6, at x 19.6.
        if (cycleObj[2]->transform()->Position().x >= rightEdge + FogWidth * 0.5f) {
            // Strips A, B, C become C, A, B, so the indices below already refer to the new order.
            cycleObj             = {cycleObj[2], cycleObj[0], cycleObj[1]};
            Transform* front     = cycleObj[0]->transform();
            // Placed from its neighbour rather than moved by a fixed jump, so the spacing stays
            // exactly one FogWidth. These are local positions, so the strips need a common parent.
            front->localPosition = {cycleObj[1]->transform()->localPosition.x - FogWidth, FogPosY, 0};
        }
    } else {
        // The mirror case: A, B, C become B, C, A, and the old leftmost strip goes one width right
        // of the new middle one.
        if (cycleObj[0]->transform()->Position().x <= leftEdge - FogWidth * 0.5f) {
            cycleObj            = {cycleObj[1], cycleObj[2], cycleObj[0]};
            Transform* back     = cycleObj[2]->transform();
            back->localPosition = {cycleObj[1]->transform()->localPosition.x + FogWidth, FogPosY, 0};
        }
    }
}

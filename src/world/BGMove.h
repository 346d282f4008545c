#pragma once
// The level's parallax backdrop: nine tiles in three layers that slide right
// while the player retreats or is knocked back, and are recycled so that each
// layer always covers the screen. One per level scene, reached through
// BGMove::init (set at creation); the player drives it (Player::BGMove):
//
//   BGMove::init->Step(speed);   // one fixed step at `speed` world units per second of retreat
//
// Tiles 0..2 are the far layer, 3..5 the middle, 6..8 the near one; within a
// layer the first tile is the rightmost and each next one sits one tile width
// to its left. A step moves the layers by speed / 230, / 120 and / 60 (the far
// one slowest) and then recycles at most one tile per layer: once the middle
// tile of a layer has passed its threshold to the right, the rightmost tile
// is moved to the left end and the order rotates. Moving left (a negative
// speed, as the last step of a knock-back can give) recycles the mirror way,
// so the layers stay covered in both directions.
//
// Layout (template "Level/Backdrop", placed in the level scene as
// {"template": "Level/Backdrop"}): far and middle tiles are 28.28 units apart
// (the 19.2-unit art scaled by 1.473), near tiles 19.85 apart (scaled by 1.034).
// The tiles' local positions: far y -3.3, z 3; middle y -2.5, z 0; near y -4.17,
// z 0, relative to the backdrop object (at y 3.25, so the layers stand on the
// ground line). Field "background": the nine tile node names, in tile order.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BGMove : public engine::Component {
public:
    static BGMove* init;

    static constexpr int kTileCount  = 9;
    static constexpr int kLayerCount = 3;

    struct Layer {
        int   first;      // index of the layer's rightmost tile
        float divisor;    // the layer moves speed / divisor per step
        float threshold;  // the middle tile's local x beyond which a tile is recycled
        float spacing;    // distance between neighbouring tiles
        float y, z;       // local height and depth of a recycled tile
    };
    static constexpr std::array<Layer, kLayerCount> kLayers{{
        {0, 230, 1.5f, 28.28f, -3.3f, 3},
        {3, 120, 1.5f, 28.28f, -2.5f, 0},
        {6, 60, 4.5f, 19.85f, -4.17f, 0},
    }};

    std::array<engine::Ref<engine::GameObject>, kTileCount> background;

    // One step of the backdrop at `speed` (world units per second of retreat).
    void Step(float speed);
    // The tile's transform; null when that tile is not set or gone.
    engine::Transform* Tile(int index) const;

    void Awake() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    void StepLayer(const Layer& layer, float speed);

    std::array<std::string, kTileCount> tileNames;
};

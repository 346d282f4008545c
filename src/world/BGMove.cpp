#include "world/BGMove.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/FindNode.h"

using engine::GameObject;
using engine::Transform;

BGMove* BGMove::init = nullptr;

void BGMove::Register() { engine::ComponentRegistry::Add<BGMove>("BGMove"); }

void BGMove::Awake() { init = this; }

void BGMove::OnDestroy() {
    if (init == this) init = nullptr;
}

void BGMove::Configure(const nlohmann::json& fields, const std::string& where) {
    // Every tile takes part in the scrolling: none may be left unnamed.
    const std::string   what = std::to_string(kTileCount) + " tile node names";
    engine::FieldBinder bind(fields, where);
    bind.NodeNames("background", tileNames, what.c_str(), engine::FieldBinder::EmptyName::Refused);
    bind.Finish();
}

void BGMove::ResolveReferences(GameObject* templateRoot) {
    for (int i = 0; i < kTileCount; ++i)
        if (!tileNames[i].empty()) background[i] = engine::FindNodeObject(templateRoot, tileNames[i]);
}

Transform* BGMove::Tile(int index) const {
    if (index < 0 || index >= kTileCount) return nullptr;
    GameObject* tile = background[index].Get();
    return tile ? tile->transform() : nullptr;
}

void BGMove::Step(float speed) {
    for (const Layer& layer : kLayers) StepLayer(layer, speed);
}

void BGMove::StepLayer(const Layer& layer, float speed) {
    const int first = layer.first;
    for (int i = first; i < first + 3; ++i)
        if (Transform* tile = Tile(i)) tile->localPosition.x += speed / layer.divisor;

    // The middle tile decides: the layer covers the screen as long as the middle
    // tile's x stays within one spacing below the threshold. Past it, the tile at
    // the leading end goes round to the trailing end, so at most one tile moves.
    Transform* middle = Tile(first + 1);
    if (!middle) return;
    auto rotate = [&](int from, int to) {
        engine::Ref<GameObject> moved = background[from];
        if (from < to)
            for (int i = from; i < to; ++i) background[i] = background[i + 1];
        else
            for (int i = from; i > to; --i) background[i] = background[i - 1];
        background[to] = moved;
    };
    if (middle->localPosition.x > layer.threshold) {
        rotate(first, first + 2);  // the old rightmost becomes the leftmost
        Transform* newMiddle = Tile(first + 1);
        if (Transform* last = Tile(first + 2); last && newMiddle)
            last->localPosition = {newMiddle->localPosition.x - layer.spacing, layer.y, layer.z};
    } else if (middle->localPosition.x < layer.threshold - layer.spacing) {
        rotate(first + 2, first);  // scrolling left: the old leftmost becomes the rightmost
        Transform* newMiddle = Tile(first + 1);
        if (Transform* head = Tile(first); head && newMiddle)
            head->localPosition = {newMiddle->localPosition.x + layer.spacing, layer.y, layer.z};
    }
}

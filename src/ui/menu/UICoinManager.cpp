/*
 * Prepares a fan of coin images once and launches them together from one point to another.
 * SetUpCoins gives each image below this object a UICoinItem with its own burst direction, and
 * InitCoinEffect passes the two points to those items, which do the moving themselves. The same
 * coins serve every fly-in.
 */
#include "ui/menu/UICoinManager.h"

#include "data/BaseDefine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/UiImage.h"
#include "ui/menu/UICoinItem.h"

void UICoinManager::Register() { engine::ComponentRegistry::Add<UICoinManager>("UICoinManager"); }

void UICoinManager::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("MaxMoveSpeed", MaxMoveSpeed).Above(0);
    bind.Field("SpeedFactor", SpeedFactor).Above(0);
    bind.Field("DelayTime", DelayTime).AtLeast(0);
    bind.Field("beginPos", beginPosPath);
    bind.Field("endPos", endPosPath);
    bind.Finish();
}

// An empty path leaves its point unset; that matters to Test alone, since InitCoinEffect gets its
// positions from the caller.
void UICoinManager::ResolveReferences(engine::GameObject* templateRoot) {
    // The points are looked up below the template's root (the page), as written.
    if (!beginPosPath.empty()) beginPos = engine::FindNode<engine::GameObject>(templateRoot, beginPosPath);
    if (!endPosPath.empty()) endPos = engine::FindNode<engine::GameObject>(templateRoot, endPosPath);
}

void UICoinManager::Start() { SetUpCoins(); }

void UICoinManager::SetUpCoins() {
    // Start and InitCoinEffect both come here, in either order; a second pass would add another
    // UICoinItem to each image.
    if (coinsReady) return;
    coinsReady = true;
    std::vector<engine::UiImage*> images;
    gameObject()->GetComponentsInChildren<engine::UiImage>(images, true);
    const size_t n = images.size();
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* coin = images[i]->gameObject();
        UICoinItem*         item = coin->AddComponent<UICoinItem>();
        // Speeds and delay are copied once, so changing the manager's fields after setup does not
        // reach the coins.
        item->moveSpeed          = MaxMoveSpeed;
        item->speedFactor        = SpeedFactor;
        item->delayTime          = DelayTime;
        // Spreads the bursts evenly around the z axis: with 8 images the step is 45 degrees, so
        // coin 2 is turned by 90.
        item->direction =
            i == 0 ? engine::Vector3{0, 1, 0}
                   : BaseDefine::V3Rotate({0, 1, 0}, {0, 0, 1}, 360.0f / static_cast<float>(n) * static_cast<float>(i));
        listCoins.emplace_back(item);
        coin->SetActive(false);
    }
}

void UICoinManager::InitCoinEffect(engine::Vector3 beginPosition, engine::Vector3 endPosition) {
    SetUpCoins();  // a fly-in asked for in the frame the page appears
    for (const auto& coin : listCoins)
        if (UICoinItem* item = coin.Get()) item->Init(beginPosition, endPosition);
}

void UICoinManager::Test() {
    if (!beginPos || !endPos) {
        engine::Debug::LogError("UICoinManager.Test: " + gameObject()->Path() + " has no beginPos or endPos");
        return;
    }
    // A page shown this frame has not been laid out yet: place it first, so the
    // points are where they are drawn.
    engine::Canvas::UpdateAllLayouts();
    InitCoinEffect(beginPos->transform()->Position(), endPos->transform()->Position());
}

// Counts coins that were launched and have not reached the end point; landed coins drop out
// although they stay visible.
int UICoinManager::Flying() const {
    int n = 0;
    for (const auto& coin : listCoins)
        if (const UICoinItem* item = coin.Get(); item && item->isBegin && item->CheckEndPosition()) ++n;
    return n;
}

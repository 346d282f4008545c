#pragma once
// The coin fly-in: a ring of coin images bursts out from a start point, drifts
// to a stop and is pulled to an end point, typically from where coins were
// earned to the coin counter:
//
//   manager->InitCoinEffect(card->Position(), counterIcon->Position());
//   manager->Flying();   // coins still on their way
//
// At start every image of the manager's object and its children, in hierarchy
// order, gets a UICoinItem and is hidden; coin i of n bursts out along the up
// vector turned by 360 / n × i degrees. Launching again while coins fly starts
// every coin over from the new start point.
//
// Layout values: "MaxMoveSpeed" (burst start and top homing speed, units per
// second), "SpeedFactor" (units per second²), "DelayTime" (seconds), and
// "beginPos" / "endPos", node paths from the canvas for Test.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class UICoinItem;

class UICoinManager : public engine::Component {
public:
    float                                MaxMoveSpeed = 2400;
    float                                SpeedFactor  = 4800;
    float                                DelayTime    = 0.3f;
    engine::Ref<engine::GameObject>      beginPos;
    engine::Ref<engine::GameObject>      endPos;
    std::vector<engine::Ref<UICoinItem>> listCoins;

    void InitCoinEffect(engine::Vector3 beginPosition, engine::Vector3 endPosition);
    // InitCoinEffect from beginPos to endPos.
    void Test();
    // Coins launched that have not reached their end point yet.
    int Flying() const;

    void Start() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    void        SetUpCoins();
    bool        coinsReady = false;
    std::string beginPosPath, endPosPath;
};

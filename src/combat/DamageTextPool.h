#pragma once
// The floating damage numbers: `size` inactive copies of the world-space text
// template `damageTextPrefab`, made one every 0.1 s from the start (so that
// building them stalls no frame), handed out by damage_numbers::Spawn (which the
// controller's UIManager::SpawnDamgeText forwards to) and taken back by its
// NumberRise routine (the pop and rise the rules call MoveToTopHide). When every copy is showing, the
// oldest is taken for the new number. A number asked for while the copies are
// still being made (or before the pool's start) gets the next copy made at
// once, so no hit goes unnumbered.
//
//   GameObject* number = pool->CreatDamageText();   // inactive: place, fill and show it
//   pool->DeleteDamageText(number);                 // back, hidden
//
// Template values: "damageTextPrefab" (a template path), "size".
#include <string>
#include <vector>

#include "combat/PoolOneStruct.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace engine {
class GameObject;
}
class UIManager;

class DamageTextPool : public engine::Component {
public:
    std::string                damageTextPrefab;
    int                        size = 0;
    std::vector<PoolOneStruct> pool;
    int                        activeNum = 0;  // read by nothing

    static constexpr float kBuildStep = 0.1f;  // seconds between two copies made at start

    void                InitPool();
    engine::GameObject* CreatDamageText();
    void                DeleteDamageText(engine::GameObject* obj);
    // The hand-out stamp of `obj` (0 when it is not handed out): a number's
    // animation ends early once its copy has been handed out again.
    int HandOutStamp(const engine::GameObject* obj) const;
    // A number's pop and rise (the rules' MoveToTopHide), then back into the pool.
    engine::Routine NumberRise(engine::Ref<engine::GameObject> obj);

    void Start() override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "DamageTextPool" for templates

private:
    engine::Routine LoadPoolOne();
    void            MakeSlot();  // the next copy, made now
    int             made = 0;    // copies made so far (slots 0 .. made - 1 hold one)
};

// The numbers a hit shows. The controller holds the pool (UIManager::damageTextPool,
// made from kPoolTemplate at the first number) and owns each number's animation
// while its object is active:
//
//   damage_numbers::Spawn(*UIManager::init, at, 42.4, AiHurt::kHeadColor, AiHurt::kHeadFontSize, true);
namespace damage_numbers {

inline constexpr const char* kPoolTemplate = "Effect/DamageTextPool";
inline constexpr const char* kHeadShotMark = "\xE2\x98\x85";  // a star

// What a number shows: `damage` without decimals at `fontSize`; with the settings'
// head-shot marks on, a head shot's (as the hit says) is larger and starred.
struct Label {
    std::string text;
    int         fontSize = 0;
};
Label LabelFor(double damage, int fontSize, bool headShot, bool hitMarks);

// A number at world position `pos`: `damage` without decimals, in HTML colour
// `color` at `fontSize`; it pops, rises and goes back to the pool. Nothing while
// the settings switch the numbers off.
void Spawn(UIManager& flow, engine::Vector3 pos, double damage, const std::string& color, int fontSize, bool headShot);
// The stamp of `obj` in `pool` (0 when either is gone), see HandOutStamp.
int StampOf(const engine::Ref<DamageTextPool>& pool, const engine::Ref<engine::GameObject>& obj);

}  // namespace damage_numbers

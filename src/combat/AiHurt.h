#pragma once
// The hit resolver of a thrown weapon, beside Weapon on the same object. On a
// zombie's collider tagged "Head", "Body" or "Shield" it scores the hit:
//
//   damage = comboScore x (armsDamage x part factor)
//
// with comboScore the player's multiplier before this hit (the hit raises it
// afterwards), the part factor the monster row's Head or Body (a head shot is
// also multiplied by the pet's IncreaseHeadShotRate when a pet exists), and a
// bomb always scored as a head shot. It lowers the zombie's currenthp, shows
// the floating number (head "#FFFFFF" 6, body "#ec2b5a" 5, a bomb on a shield
// "#FFffff" 6), raises the combo, freezes the zombie for a moment and then:
//   - an injector sticks in the zombie (destroyed after 10 s or with it);
//   - a rocket passes on while ThroughTimes lasts, never hitting the zombie it
//     just passed (BeHurtObj) again, and bursts at the last;
//   - a bomb bursts into effect[0], whose Bomb component deals the area damage.
// A shield stops it: an injector clangs, deals nothing, breaks the combo and
// flies back (reflex); a rocket or bomb bursts on the shield.
// When the player is taking a blow every weapon that touches anything vanishes.
//
// Template values: "effect" (object templates: [0] body hit and burst, [1] head
// hit), "ThroughTimes", and optionally "color" and "fontSize".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/DateTime.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

class FrameAniamtion;
class Zombie;

class AiHurt : public engine::Component {
public:
    double                           comboScore = 0;      // the player's multiplier taken at the last hit
    float                            time       = 0;      // read by nothing
    float                            aiPosScpre = 0;      // part factor of the last hit
    float                            armsDamage = 0;      // the weapon's damage, set by the thrower
    double                           damage     = 0;      // of the last hit
    float                            aihealth1  = 0;      // read by nothing
    bool                             reflex     = false;  // struck a shield: Weapon flies it back
    bool                             isLeft     = false;  // read by nothing
    engine::DateTime                 nowTime, lastTime;   // read by nothing
    bool                             a = false;           // read by nothing
    std::vector<std::string>         effect;              // templates: [0] body hit and burst, [1] head hit
    bool                             isAttack = false;    // has hit: further contacts are ignored
    std::string                      color;               // colour of the last damage number
    int                              fontSize = 0;        // size of the last damage number
    int                              test     = 0;        // kills by this weapon
    engine::Ref<engine::AudioSource> audioSource;         // the clang on a shield
    engine::Ref<FrameAniamtion>      frameAniamtion;
    engine::Ref<engine::Rigidbody2D> rigidbody2d;
    int                              ThroughTimes = 0;  // zombies a rocket may still pass through
    engine::Ref<engine::GameObject>  BeHurtObj;         // the zombie a rocket last passed through

    // Damage-number styles.
    static constexpr const char* kHeadColor       = "#FFFFFF";
    static constexpr int         kHeadFontSize    = 6;
    static constexpr const char* kBodyColor       = "#ec2b5a";
    static constexpr int         kBodyFontSize    = 5;
    static constexpr const char* kShieldBombColor = "#FFffff";
    static constexpr int         kShieldBombSize  = 6;

    static constexpr float kHeadEffectOffsetX   = 0.5f;   // a head-shot effect, right of the weapon
    static constexpr float kShieldEffectOffsetX = 0.36f;  // a burst on a shield
    static constexpr float kEffectSeconds       = 1;      // hit effects are removed after this
    static constexpr float kStuckSeconds        = 10;     // a weapon stuck in a zombie

    // The end of a flight: `weapon` stays where it is, riding on `carrier` (null:
    // where it lies), static and touching nothing, until it goes after `seconds`
    // (or with what carries it).
    static void Stick(engine::GameObject* weapon, engine::Rigidbody2D* body, engine::Transform* carrier, float seconds);

    void initSprit();  // the first frame of the weapon's frames (when thrown)
    void lastSprit();  // the last frame (stuck in a zombie)

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Configure(const nlohmann::json& fields, const std::string& where) override;

    static void Register();  // the type name "AiHurt" for templates

private:
    void Attacked(engine::Collider2D* collision, engine::Transform* ts, double damage, bool bHeadShot);
    void Bomb(engine::Transform* ts, engine::Collider2D* collision);
};

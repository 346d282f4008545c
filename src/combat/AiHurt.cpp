/*
 * Decides what happens when a thrown weapon's trigger meets a zombie or its shield.
 * OnTriggerEnter2D sorts the contact by tag: head and body hits are priced there and passed to
 * Attacked for the number, the effect and the weapon's end, while shield hits go to Bomb, except
 * for needles, which bounce. `isAttack` is the latch that makes one contact count once, and only a
 * rocket with piercing left opens it again here. `color`, `fontSize` and `damage` carry the
 * current hit between these methods.
 */
#include "combat/AiHurt.h"

#include "combat/Bomb.h"
#include "combat/FrameAniamtion.h"
#include "combat/HitSupport.h"
#include "combat/Player.h"
#include "combat/Weapon.h"
#include "combat/Zombie.h"
#include "data/BaseDefine.h"
#include "data/Monster_struct.h"
#include "flow/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Pet.h"

namespace {

// The kind of weapon is read from the object's name, so renaming a weapon object changes how it
// hits.
bool IsBomb(const engine::GameObject* weapon) { return hit::NameHas(weapon, BaseDefine::Entity_Weapon_Boom); }
bool IsRocket(const engine::GameObject* weapon) { return hit::NameHas(weapon, BaseDefine::Entity_Weapon_Rocket); }
bool IsNeedle(const engine::GameObject* weapon) { return hit::NameHas(weapon, "Needle"); }

// Without a player the factor is 1, so damage is still dealt in full.
double ComboMultiplier() { return Player::init ? Player::init->comboScore : 1; }

void BreakCombo() {
    if (Player::init) Player::init->Clear();
}

void ShowNumber(engine::Vector3 at, double damage, const std::string& color, int size, bool headShot) {
    if (UIManager::init) UIManager::init->SpawnDamgeText(at, damage, color, size, headShot);
}

}  // namespace

// Ends the weapon's flight and leaves it hanging on `carrier` for `seconds`. The Weapon component
// goes first, so nothing steers the object any more. Callers that want it gone at once ask for a
// second Destroy afterwards.
void AiHurt::Stick(engine::GameObject* weapon, engine::Rigidbody2D* body, engine::Transform* carrier, float seconds) {
    if (Weapon* flight = weapon->GetComponent<Weapon>()) engine::Destroy(flight);
    engine::Destroy(weapon, seconds);
    // It stays put (static) and touches nothing more: its body and colliders go,
    // so that a zombie bristling with injectors costs the physics nothing.
    if (body) {
        body->SetVelocity({0, 0});
        body->SetBodyType(engine::RigidbodyType2D::Static);
        engine::Destroy(body);
    }
    for (engine::Collider2D* collider : weapon->GetComponents<engine::Collider2D>()) {
        collider->SetEnabled(false);
        engine::Destroy(collider);
    }
    if (carrier) weapon->transform()->SetParent(carrier, true);
}

namespace {}  // namespace

void AiHurt::Register() { engine::ComponentRegistry::Add<AiHurt>("AiHurt"); }

// The colour and font size read here last only until a hit: OnTriggerEnter2D sets both for a head
// or body, and Bomb sets them for a bomb on a shield.
void AiHurt::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("effect", effect);
    bind.Field("ThroughTimes", ThroughTimes).AtLeast(0);
    bind.Field("color", color);
    bind.Field("fontSize", fontSize).AtLeast(0);
    bind.Finish();
}

void AiHurt::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    rigidbody2d = GetComponent<engine::Rigidbody2D>();
    if (!frameAniamtion) frameAniamtion = GetComponent<FrameAniamtion>();
}

// A weapon leaves the hand on its first frame; an injector stuck in a zombie
// shows its last one (plunger home, barrel empty). A weapon without frames
// keeps the picture it has.
void AiHurt::initSprit() {
    // Looked up again because this can be called before Start has filled the field.
    if (!frameAniamtion) frameAniamtion = GetComponent<FrameAniamtion>();
    auto*           renderer = GetComponent<engine::SpriteRenderer>();
    FrameAniamtion* frames   = frameAniamtion.Get();
    if (renderer && frames && !frames->bg.empty()) renderer->sprite = frames->bg.front();
}

void AiHurt::lastSprit() {
    auto*           renderer = GetComponent<engine::SpriteRenderer>();
    FrameAniamtion* frames   = frameAniamtion.Get();
    if (renderer && frames && !frames->bg.empty()) renderer->sprite = frames->bg.back();
}

void AiHurt::OnTriggerEnter2D(engine::Collider2D* collision) {
    engine::GameObject* self = gameObject();
    // A weapon that has already hit ignores further contacts, so touching a head and a body
    // together costs the zombie one hit, not two.
    if (!collision || isAttack || hit::NameHas(self, BaseDefine::Entity_Weapon_Ball)) return;
    // The player is taking a blow: whatever is still in the air is gone.
    if (Player::init && Player::init->IsPlayerWillDie()) {
        engine::Destroy(self);
        return;
    }
    engine::GameObject* other = collision->gameObject();
    if (!hit::InPlay()) return;
    Zombie* zombie = hit::ZombieOf(other);

    if (other->CompareTag("Head") || other->CompareTag("Body")) {
        if (!zombie) return;
        // A piercing rocket is still inside the zombie it just hit and may touch its other
        // collider; only the latest zombie is remembered.
        if (IsRocket(self) && BeHurtObj == zombie->gameObject()) return;
        // Leaving before `isAttack` is set lets the weapon fly on through a dead zombie and hit
        // the next one.
        if (zombie->currenthp <= 0) return;
        const Monster_struct* monster = hit::Monster(zombie->id);
        if (!monster) return;
        isAttack = true;
        // The multiplier is the one before this hit; the hit raises it afterwards.
        comboScore          = ComboMultiplier();
        // A bomb counts as a head shot even on the body, which gives it the head's damage, colour
        // and size.
        const bool headShot = other->CompareTag("Head") || IsBomb(self);
        if (headShot) {
            aiPosScpre = static_cast<float>(monster->Head) * hit::PetHeadShotRate();
            color      = kHeadColor;
            fontSize   = kHeadFontSize;
        } else {
            aiPosScpre = static_cast<float>(monster->Body);
            color      = kBodyColor;
            fontSize   = kBodyFontSize;
        }
        // With a combo of 2, a weapon damage of 10 and a head value of 1.5 at a pet rate of 1,
        // this is 2 * (10 * 1.5) = 30.
        damage = comboScore * (armsDamage * aiPosScpre);
        zombie->currenthp -= static_cast<float>(damage);
        // Health is already lowered here, so Attacked only shows `damage` and must not subtract it
        // again.
        Attacked(collision, other->transform(), damage, headShot);
        if (zombie->currenthp <= 0) {
            zombie->Hurt();
            ++test;
        }
        return;
    }

    if (other->CompareTag("Shield")) {
        isAttack = true;
        reflex   = true;
        if (IsNeedle(self)) {
            BreakCombo();
            if (engine::AudioSource* clang = audioSource.Get()) {
                clang->SetMute(!hit::SoundOn());
                if (hit::SoundOn()) clang->Play();
            }
            damage = 0;
            return;  // Weapon flies it back
        }
        // Read before the call, because Bomb() asks for this object's destruction. A bomb keeps
        // the combo at a shield; other weapons lose it.
        const bool bomb = IsBomb(self);
        Bomb(other->transform(), collision);
        if (!bomb) BreakCombo();
    }
}

// Plays out a hit whose damage is already taken off. After the shared part there are three
// endings: a rocket pierces or is destroyed, an injector stays stuck in the zombie, and a bomb
// hands over to its blast and is destroyed.
void AiHurt::Attacked(engine::Collider2D* collision, engine::Transform* ts, double dealt, bool bHeadShot) {
    engine::GameObject* self   = gameObject();
    Zombie*             zombie = hit::ZombieOf(ts ? ts->gameObject() : nullptr);
    if (!zombie) return;
    const bool bomb = IsBomb(self);
    // A bomb's direct hit neither raises the combo nor reaches the pet.
    if (!bomb) {
        if (Player::init) Player::init->SetCombo();
        if (Pet::Instance) Pet::Instance->DeuceCDTime(bHeadShot, 1);
    }
    const engine::Vector3 at = transform()->Position();
    ShowNumber(at, dealt, color, fontSize, bHeadShot);
    zombie->Hurt();
    zombie->BeDongjie();

    // Entry 0 is the body effect and entry 1 the head effect; with a single entry a head shot
    // shows none.
    const size_t        which = bHeadShot ? 1 : 0;
    engine::GameObject* effectObj =
        which < effect.size()
            ? hit::CreateEffect(effect[which], {at.x + (bHeadShot ? kHeadEffectOffsetX : 0), at.y, at.z},
                                transform()->EulerZ(), transform(), kEffectSeconds)
            : nullptr;

    if (IsRocket(self)) {
        if (effectObj) effectObj->transform()->SetParent(hit::WeaponContainer(), true);
        hit::ShakeForRocket();
        // With ThroughTimes at 2 the rocket hits three zombies: the count goes to 1, then 0, and
        // the third hit destroys it. Clearing `isAttack` is what lets the next contact count.
        if (ThroughTimes > 0) {
            --ThroughTimes;
            BeHurtObj = zombie->gameObject();
            isAttack  = false;
            return;
        }
        engine::Destroy(self);
        return;
    }

    Stick(self, rigidbody2d.Get(), collision ? collision->gameObject()->transform() : ts, kStuckSeconds);
    if (!bomb) {
        lastSprit();
        return;
    }
    if (effectObj) {
        // Inside this class plain `Bomb` means the method, so the component type needs the leading
        // `::`.
        if (::Bomb* blast = effectObj->GetComponent<::Bomb>()) {
            blast->id = zombie->id;
            blast->combo += 1;
            blast->targetOBJ = zombie->gameObject();
        }
        effectObj->transform()->SetParent(hit::WeaponContainer(), true);
    }
    hit::ShakeForBomb();
    engine::Destroy(self);
}

// Handles a shield hit by anything but a needle. Every such weapon bursts and is destroyed, but
// only a bomb goes on to hurt the zombie behind the shield. Unlike Attacked, this method works out
// the damage and subtracts it itself.
void AiHurt::Bomb(engine::Transform* ts, engine::Collider2D* collision) {
    Zombie* zombie = hit::ZombieOf(ts ? ts->gameObject() : nullptr);
    if (!zombie) return;
    engine::GameObject*   self  = gameObject();
    const engine::Vector3 at    = transform()->Position();
    engine::GameObject*   burst = effect.empty() ? nullptr
                                                 : hit::CreateEffect(effect[0], {at.x + kShieldEffectOffsetX, at.y, at.z},
                                                                     transform()->EulerZ(), transform(), kEffectSeconds);
    Stick(self, rigidbody2d.Get(), collision ? collision->gameObject()->transform() : ts, kStuckSeconds);
    // The burst was created with the weapon's transform, so it moves to the shared container
    // before the weapon is destroyed.
    if (burst) burst->transform()->SetParent(hit::WeaponContainer(), true);
    const bool bomb = IsBomb(self);
    if (bomb)
        hit::ShakeForBomb();
    else
        hit::ShakeForRocket();
    engine::Destroy(self);
    if (!bomb) return;

    const Monster_struct* monster = hit::Monster(zombie->id);
    if (burst)
        if (::Bomb* blast = burst->GetComponent<::Bomb>()) {
            blast->id        = zombie->id;
            blast->targetOBJ = zombie->gameObject();
            blast->combo += 1;
        }
    // Without monster data the blast has still been given its target, but no direct damage is
    // dealt.
    if (!monster) return;
    // The head value is used although the shield was struck: combo 2, weapon damage 10, head 1.5
    // and pet rate 1.2 give 2 * (10 * 1.5 * 1.2) = 36.
    damage   = ComboMultiplier() * (armsDamage * static_cast<float>(monster->Head) * hit::PetHeadShotRate());
    color    = kShieldBombColor;
    fontSize = kShieldBombSize;
    ShowNumber(at, damage, color, fontSize, false);  // the blast behind a shield: not starred
    zombie->currenthp -= static_cast<float>(damage);
    zombie->Hurt();
}

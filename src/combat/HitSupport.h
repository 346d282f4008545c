#pragma once
// What the thrown weapons, their hit resolver, the bomb blast and the gravity
// well share: the level's flags, the selected weapon's row, the monster rows,
// the pet's head-shot factor and the hit effects. Internal to the combat code.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct Monster_struct;
struct Prop_struct;
class Zombie;

namespace hit {

bool InPlay();   // UIManager::isPlay
bool SoundOn();  // the sound switch of the save store
// The row of the selected weapon (UIManager::currentWeapon); null, logged once, without one.
const Prop_struct*    SelectedWeapon();
const Monster_struct* Monster(int id);
// The pet's head-shot factor, 1 without a pet.
float PetHeadShotRate();
// The zombie a collider belongs to: its object or the first ancestor carrying one.
Zombie* ZombieOf(engine::GameObject* object);
bool    NameHas(const engine::GameObject* object, std::string_view word);
// A hit effect from template `path` at `position`, turned by `degrees`, under
// `parent` (null: the thrown-weapon container), removed after `lifetime`
// seconds (0: never by this call). Its sounds are muted when sound is off.
// Null (logged by Resources) when the template does not load.
engine::GameObject* CreateEffect(const std::string& path, engine::Vector3 position, float degrees,
                                 engine::Transform* parent, float lifetime);
// The thrown-weapon container of the spawner (null without a spawner).
engine::Transform* WeaponContainer();
// The camera's shake in the style of a rocket or a bomb.
void ShakeForRocket();
void ShakeForBomb();

// The device vibrates for `milliseconds` at `strength` (0..1) when the settings
// allow it and the host provides a vibrator; otherwise nothing happens.
void                   Vibrate(float strength, int milliseconds);
inline constexpr float kBlowVibration    = 0.8f;  // the player takes a blow
inline constexpr int   kBlowVibrationMs  = 180;
inline constexpr float kBlastVibration   = 0.5f;  // a rocket or bomb goes off
inline constexpr int   kBlastVibrationMs = 120;

}  // namespace hit

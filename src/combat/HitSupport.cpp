/*
 * Answers what the thrown weapons ask on a hit (is the level running, which weapon and monster
 * rows apply, whose collider is it) and creates the effects, shakes and vibration that follow. It
 * keeps no state but a flag for an error already logged; the rest is read at call time from
 * singletons such as UIManager::init. When one of those is missing, the lookups give null, false
 * or a neutral value.
 */
#include "combat/HitSupport.h"

#include "combat/Zombie.h"
#include "data/Data.h"
#include "data/Monster_class.h"
#include "data/Prop_class.h"
#include "data/ReadMonster.h"
#include "data/ReadProp.h"
#include "flow/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/device/Vibrator.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"
#include "world/AiGenerate.h"
#include "world/CameraShack.h"
#include "world/Pet.h"

namespace hit {

bool InPlay() { return UIManager::init && UIManager::init->isPlay; }
bool SoundOn() { return Data::init && Data::init->GetSound() == 1; }

// An index outside the table gives null, and the error is logged on the first such call only, as
// weapons may ask again and again. The pointer refers into the Prop table itself, so it must not
// be kept across a change of that table.
const Prop_struct* SelectedWeapon() {
    static bool reported = false;
    const int   row      = UIManager::init ? UIManager::init->currentWeapon : -1;
    if (ReadProp::init && row >= 0 && row < static_cast<int>(ReadProp::init->Prop.size()))
        return &ReadProp::init->Prop[static_cast<size_t>(row)];
    if (!reported)
        engine::Debug::LogError("thrown weapons: the selected weapon " + std::to_string(row) +
                                " is not a row of the weapon table");
    reported = true;
    return nullptr;
}

// A linear search by ID, not by position in the table; the first match wins, and an unknown id
// gives null, which callers must check.
const Monster_struct* Monster(int id) {
    if (ReadMonster::init)
        for (const Monster_struct& m : ReadMonster::init->Monster)
            if (m.ID == id) return &m;
    return nullptr;
}

// 1 is the neutral factor: without a pet the head damage it multiplies stays as it is.
float PetHeadShotRate() { return Pet::Instance ? Pet::Instance->IncreaseHeadShotRate : 1.0f; }

Zombie* ZombieOf(engine::GameObject* object) { return object ? object->GetComponentInParent<Zombie>() : nullptr; }

bool NameHas(const engine::GameObject* object, std::string_view word) {
    return object && object->name.find(word) != std::string::npos;
}

engine::GameObject* CreateEffect(const std::string& path, engine::Vector3 position, float degrees,
                                 engine::Transform* parent, float lifetime) {
    if (path.empty()) return nullptr;
    if (!parent) parent = WeaponContainer();
    engine::GameObject* effect = engine::Runtime::Current().Templates().Instantiate(path, position, parent);
    if (!effect) return nullptr;
    effect->transform()->SetEulerZ(degrees);
    // Muted after creation, since the sound sources exist only once the template has been
    // instantiated.
    if (!SoundOn()) {
        std::vector<engine::AudioSource*> sources;
        effect->GetComponentsInChildren(sources, true);
        for (engine::AudioSource* source : sources) source->SetMute(true);
    }
    if (lifetime > 0) engine::Destroy(effect, lifetime);
    return effect;
}

engine::Transform* WeaponContainer() {
    AiGenerate* spawner = AiGenerate::aiGenerate;
    if (!spawner) return nullptr;
    // Without a live container the spawner's own transform takes its place, so effects still get a
    // parent.
    if (engine::GameObject* container = spawner->weaponOBJ.Get()) return container->transform();
    return spawner->transform();
}

// An explosion asks for a shake of its own style and starts it: the camera
// shakes for a quarter of a second on every burst.
void Vibrate(float strength, int milliseconds) {
    if (!Data::init || !Data::init->GetVibration() || !engine::Runtime::HasCurrent()) return;
    if (engine::Vibrator* vibrator = engine::Runtime::Current().Service<engine::Vibrator>();
        vibrator && vibrator->Available())
        vibrator->Vibrate(strength, milliseconds);
}

void ShakeForRocket() {
    Vibrate(kBlastVibration, kBlastVibrationMs);
    if (CameraShack* camera = CameraShack::instance) {
        camera->isRocket      = true;
        camera->isshakeCamera = true;
    }
}

void ShakeForBomb() {
    Vibrate(kBlastVibration, kBlastVibrationMs);
    if (CameraShack* camera = CameraShack::instance) {
        camera->isBoom        = true;
        camera->isshakeCamera = true;
    }
}

}  // namespace hit

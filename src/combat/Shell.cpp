#include "combat/Shell.h"

#include <cmath>

#include "combat/Player.h"
#include "combat/Zombie.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"

void Shell::Register() { engine::ComponentRegistry::Add<Shell>("Shell"); }

void Shell::Start() {
    pointB    = pointA;
    c         = 0;
    beDestroy = false;
    a         = kArcA;
    b = engine::Expect(UIManager::init, "UIManager") && UIManager::init->isMonsterGuide ? kArcBIntroduction : kArcB;
    moveSpeed = kStep;
}

void Shell::FixedUpdate() {
    if (beDestroy || !engine::Expect(UIManager::init, "UIManager") || !UIManager::init->isPlay) {
        engine::Destroy(gameObject());
        return;
    }
    engine::Transform* origin = pointB.Get();
    if (!origin) {
        // The arc is measured from the muzzle; without it the shell has no path.
        engine::Destroy(gameObject());
        return;
    }
    x += moveSpeed;
    const engine::Vector3 start = origin->Position();
    const engine::Vector3 right = origin->Right();
    const float           rx    = right.x >= 0 ? 1.0f : -1.0f;  // the right axis flattened onto x
    transform()->SetPosition({start.x - rx * x, start.y + a * x * x + b * x + c, transform()->Position().z});
    // Nose along the path: the art points the way the shell flies (leftwards).
    const float slope = 2 * a * x + b;
    transform()->SetEulerZ(-rx * std::atan(slope) * 57.29578f);
}

void Shell::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* hit = other->gameObject();
    if (hit->CompareTag("Player") && engine::Expect(UIManager::init, "UIManager") && UIManager::init->isPlay) {
        engine::Destroy(gameObject());
        const bool ignored = engine::Expect(Player::init, "Player") ? Player::init->PlayerBeHit(id) : true;
        // The blow knocked the player back: the firing zombie waits before walking on.
        Zombie* attacker = Attacker.Get();
        if (!ignored && attacker && attacker->currenthp > 0) attacker->StartCoroutine(attacker->Yanchi());
    } else if (hit->CompareTag("Ground")) {
        beDestroy = true;
    }
}

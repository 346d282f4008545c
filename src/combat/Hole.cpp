/*
 * Drives a dropped hazard towards the player with a constant force until it touches the player or
 * its life runs out. FixedUpdate counts the life and pushes; OnTriggerEnter2D removes the object
 * on contact. The push needs a body and the player's target, while ageing goes on without them.
 */
#include "combat/Hole.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "combat/Player.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/FieldBinder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

void Hole::Register() { engine::ComponentRegistry::Add<Hole>("Hole"); }

void Hole::Awake() {
    if (!rigidbody2) rigidbody2 = GetComponent<engine::Rigidbody2D>();
}

void Hole::FixedUpdate() {
    if (currentLife >= lifeTime)
        engine::Destroy(gameObject());
    else
        currentLife += engine::Time::FixedDeltaTime();

    engine::Rigidbody2D* body = rigidbody2.Get();
    if (!body || !engine::Expect(Player::init, "Player") || !Player::init->holeTargetPos) return;
    const engine::Vector3 to       = Player::init->holeTargetPos->Position() - transform()->Position();
    const float           distance = std::sqrt(to.x * to.x + to.y * to.y);
    // On the target itself there is no direction, and the division below would be by zero.
    // Elsewhere the distance does not change the push: an offset of (3, 4) has length 5, so Force
    // 10 gives (6, 8).
    if (distance <= 0) return;
    body->AddForce({to.x / distance * Force, to.y / distance * Force});
}

void Hole::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other->gameObject()->CompareTag("Player")) engine::Destroy(gameObject());
}

void Hole::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("lifeTime", lifeTime);
    bind.Field("Force", Force);
    bind.Finish();
}

#include "combat/Weapon.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"

void Weapon::Register() { engine::ComponentRegistry::Add<Weapon>("Weapon"); }

void Weapon::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    // "type" names the component; the trajectory kind is set by the thrower.
    bind.Finish();
}

engine::Vector2 Weapon::FlightPoint(int locusType, engine::Vector2 launch, engine::Vector2 v, float gravity, float t) {
    if (locusType == 1) return {launch.x + v.x * t, launch.y + v.y * t};
    return {launch.x + v.x * t, launch.y + v.y * t - 0.5f * gravity * t * t};
}

void Weapon::Start() {}
void Weapon::FixedUpdate() {}
void Weapon::OnTriggerEnter2D(engine::Collider2D*) {}

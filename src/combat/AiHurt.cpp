#include "combat/AiHurt.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldBinder.h"

void AiHurt::Register() { engine::ComponentRegistry::Add<AiHurt>("AiHurt"); }

void AiHurt::Configure(const nlohmann::json& fields, const std::string& where) {
    engine::FieldBinder bind(fields, where);
    bind.Field("effect", effect);
    bind.Field("ThroughTimes", ThroughTimes).AtLeast(0);
    bind.Field("color", color);
    bind.Field("fontSize", fontSize).AtLeast(0);
    bind.Finish();
}

void AiHurt::initSprit() {}
void AiHurt::lastSprit() {}
void AiHurt::Start() {}
void AiHurt::OnTriggerEnter2D(engine::Collider2D*) {}
void AiHurt::Attacked(engine::Collider2D*, engine::Transform*, double, bool) {}
void AiHurt::Bomb(engine::Transform*, engine::Collider2D*) {}

#include "ui/menu/UIPet.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

void UIPet::Register() { engine::ComponentRegistry::Add<UIPet>("UIPet"); }

void UIPet::InitPetUI() {
    // The page shows no pet cards: there is nothing to build.
}

#include "ui/menu/UIMainShowMonsters.h"

#include "data/BaseDefine.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

using namespace engine;
using EnemyType = BaseDefine::EnemyType;

void UIMainShowMonsters::Register() { ComponentRegistry::Add<UIMainShowMonsters>("UIMainShowMonsters"); }

// The entries point at this component's own fields, so writing through them fills the fields
// themselves. Bind pairs them with kNames by position, so a change of order here must be made
// there too.
std::array<UIMainShowMonsters::Kind, 5> UIMainShowMonsters::Kinds() {
    return {{{&dunguaiObj, &dunguaiHealth, &dunguaiHealthText, static_cast<int>(EnemyType::Shield)},
             {&putongObj, &putongHealth, &putongHealthText, static_cast<int>(EnemyType::Normal)},
             {&paoguaiObj, &paoguaiHealth, &paoguaiHealthText, static_cast<int>(EnemyType::Shell)},
             {&daguaiObj, &daguaiHealth, &daguaiHealthText, static_cast<int>(EnemyType::Strong)},
             {&feixingObj, &feixingHealth, &feixingHealthText, static_cast<int>(EnemyType::Flight)}}};
}

void UIMainShowMonsters::Bind() {
    if (bound) return;
    static constexpr std::array<const char*, 5> kNames = {"dunguai", "putong", "paoguai", "daguai", "feixing"};
    const auto                                  kinds  = Kinds();
    for (size_t k = 0; k < kinds.size(); ++k) {
        const std::string name = kNames[k];
        *kinds[k].view         = FindNode<SkeletonGraphic>(this, name + "Obj");
        *kinds[k].health       = FindNode<GameObject>(this, name + "Health");
        *kinds[k].text         = FindNode<Text>(this, name + "HealthText");
    }
    bound = true;
}

void UIMainShowMonsters::Awake() { Bind(); }
void UIMainShowMonsters::ResolveReferences(GameObject*) { Bind(); }

void UIMainShowMonsters::UpdateMonsterShow() {
    Bind();
    if (!Expect(ReadLevel::init, "ReadLevel") || ReadLevel::init->Level.empty() ||
        !Expect(ReadMonster::init, "ReadMonster") || !Expect(UIManager::init, "UIManager"))
        return;
    const Level_struct& level = ReadLevel::init->Level[static_cast<size_t>(UIManager::init->GetCurrentLevelIndex())];
    std::array<bool, 6> present{};  // by EnemyType, 1..5
    const auto          kinds = Kinds();
    for (const Monster_& wave : level.Monster)
        for (const int id : wave.ID) {
            const int type = ReadMonster::init->GetMonsterType(id);
            // The range test comes before the array access it protects. The present test lets the
            // first ID of a kind win: if two shielded monsters with 100 and 250 health appear in
            // that order, the label stays at 100.
            if (type < 1 || type > 5 || present[static_cast<size_t>(type)]) continue;
            present[static_cast<size_t>(type)] = true;
            for (const Kind& kind : kinds)
                if (kind.enemyType == type) (*kind.text)->text = std::to_string(ReadMonster::init->GetMonsterHP(id));
        }
    for (const Kind& kind : kinds) {
        const bool       here = present[static_cast<size_t>(kind.enemyType)];
        SkeletonGraphic* view = kind.view->Get();
        view->color           = here ? Color::White() : Color::Black();
        if (AnimationState* state = view->GetAnimationState()) {
            if (here)
                state->SetAnimation(0, "DJ", true);
            else
                state->SetEmptyAnimation(0, 0);
        }
        (*kind.health)->SetActive(here);
    }
}

#pragma once
// The main menu's preview of the zombies of the level the start button plays:
// one skeleton per kind, with its health under it. A kind the level brings is
// shown in colour, idling ("DJ"), with the health of the first zombie of that
// kind the waves send; a kind it does not bring is a black silhouette in the
// setup pose with no health box.
//
//   uiMainMonsterShow->UpdateMonsterShow();   // after the current level changed
//
// Layout: below the component's object, for each kind a SkeletonGraphic, a
// health box and its Text: "dunguaiObj", "dunguaiHealth", "dunguaiHealthText"
// (shield), "putongObj"... (normal), "paoguaiObj"... (shell-firing), "daguaiObj"...
// (strong), "feixingObj"... (flying). The component sits below the main menu's
// page (UIMain): the weapon list and every page shown over the menu draw over it.
#include <array>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIMainShowMonsters : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> dunguaiObj;
    engine::Ref<engine::GameObject>      dunguaiHealth;
    engine::Ref<engine::Text>            dunguaiHealthText;
    engine::Ref<engine::SkeletonGraphic> putongObj;
    engine::Ref<engine::GameObject>      putongHealth;
    engine::Ref<engine::Text>            putongHealthText;
    engine::Ref<engine::SkeletonGraphic> paoguaiObj;
    engine::Ref<engine::GameObject>      paoguaiHealth;
    engine::Ref<engine::Text>            paoguaiHealthText;
    engine::Ref<engine::SkeletonGraphic> daguaiObj;
    engine::Ref<engine::GameObject>      daguaiHealth;
    engine::Ref<engine::Text>            daguaiHealthText;
    engine::Ref<engine::SkeletonGraphic> feixingObj;
    engine::Ref<engine::GameObject>      feixingHealth;
    engine::Ref<engine::Text>            feixingHealthText;

    // The preview of the current level row (UIManager::GetCurrentLevelIndex).
    void UpdateMonsterShow();

    void Awake() override;
    void ResolveReferences(engine::GameObject* templateRoot) override;

    static void Register();

private:
    struct Kind {
        engine::Ref<engine::SkeletonGraphic>* view;
        engine::Ref<engine::GameObject>*      health;
        engine::Ref<engine::Text>*            text;
        int                                   enemyType;
    };
    // In the order shield, normal, shell, strong, flying.
    std::array<Kind, 5> Kinds();
    void                Bind();
    bool                bound = false;
};

#pragma once
// One pet's card: on the pets page (one per pet-table row) and, filled by
// InitSettlementItem, on the victory screen for a newly won pet. It shows the
// pet's animated model, its name, a speed word for its attack rhythm ("Fast"
// up to 5 s between attacks once the player's hits are counted, "Slow" beyond
// 10 s, else "Medium"), its attack from the equipped weapons, its skill icon and
// a tag: active (the pet taken into levels), none (owned), or not yet won with
// the level whose clear wins it. Tapping an owned pet's card makes it active.
//
//   card->InitPetItem(2);     // pet-table row 2; returns its saved status
//   card->UpdateModelAnim();  // owned: white and idling; not owned: grey and still
//
// The models and skill icons come from the pets page's "petModelAsset" and
// "petSkillIcon" lists, by pet-table row.
//
// Layout (below the card): "Name", "CDText", "ATKText", "UnacquiredText"
// (Text), "Model" (SkeletonGraphic), "SkillIcon" (Image), "ActiveTagObj",
// "UnacquiredTagObj"; optional: "ADBtn", "BuyBtn" (always hidden),
// "selectPetEffect" (SkeletonGraphic round the active pet). A Button on the
// card's root calls Action().
#include <string>

#include "flow/Page.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
class UiImage;
}  // namespace engine

struct Pet_struct;

class PetItem : public Page {
public:
    engine::Ref<engine::Text>            Name;
    engine::Ref<engine::SkeletonGraphic> Model;
    engine::Ref<engine::Text>            CDText;
    engine::Ref<engine::Text>            ATKText;
    engine::Ref<engine::UiImage>         SkillIcon;
    engine::Ref<engine::GameObject>      ActiveTagObj;
    engine::Ref<engine::GameObject>      UnacquiredTagObj;
    engine::Ref<engine::Text>            UnacquiredText;
    engine::Ref<engine::GameObject>      ADBtn;
    engine::Ref<engine::GameObject>      BuyBtn;
    engine::Ref<engine::SkeletonGraphic> selectPetEffect;
    int                                  petIndex = 0;
    int                                  petID    = 0;

    // Both return the pet's saved status (BaseDefine::PetSaveData).
    int  InitPetItem(int i);
    int  InitSettlementItem(int i);  // the model, name, speed, attack and icon; no tags
    void UpdateModelAnim();
    void UpdateActionBtn();
    void Action();  // the card's button
    void PlayXiuXianAnim();
    void RefreshAtk();
    // The name and the speed word, in the player's language.
    void ShowTexts();

    // The speed word of an attack cooldown once the player's hits are counted.
    static const char* SpeedWord(float attackCDTime, float headShotTime, float hitTime);
    // The attack shown for a pet row: its damage from the weapon bar, no decimals.
    static std::string AttackText(const Pet_struct& row);

    static void Register();

private:
    void              BindNodes() override;
    const Pet_struct* Row() const;
    int               Status() const;
    void              FillCard(int i);
    void              ShowTags(bool playEffect);
};

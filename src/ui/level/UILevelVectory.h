#pragma once
// The victory box of the HUD's result panel. It shows what the won level
// unlocked -- a new weapon (box 1), a letter (box 2), a new pet (the pet card) --
// as a short timed reveal, and only then the two claim buttons:
//
//   t = 0     the banner plays; boxes, icons, captions and buttons hidden
//   t = 1     box 1 reveals (icon and caption 0.33 s later), then box 2 the same;
//             the triple-reward button with the last caption (at once without box 2)
//   +2 s      the normal claim button, and NEXT beside it
//
// A won pet stops the reveal at the pet card until its button ("PetBtn") is
// pressed; the boxes and buttons follow 0.1 s later.
//
//   vectory->ResetVectoryUI();
//   vectory->SetWeaponInfo(1);     // weapon-table row 1 was unlocked
//   vectory->ShowVectoryUI();
//
// Layout: on the victory box, nodes "kuang01" (with "ItemIcon01", "ItemName01"),
// "kuang02" (with "ItemIcon02", "ItemName02"), the claim buttons
// "level_settlement_promptBox_victory_reward_Btn" (RewardBtn) and
// "level_settlement_promptBox_victory_ADReward_Btn" (ADRewardBtn), "level_NextBtn"
// (NextBtn: claims the plain reward unless a claim was made, then the next level). The banner
// "VectoryAnim", the reveal skeletons "kuang01Anim"/"kuang02Anim", the pet card
// "petItem" (a PetItem, the pets page's card) and "PetBtn" may be left out.
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
class SkeletonGraphic;
}
class PetItem;

class UILevelVectory : public Page {
public:
    engine::Ref<engine::SkeletonGraphic> VectoryAnim;
    engine::Ref<engine::GameObject>      kuang01;
    engine::Ref<engine::SkeletonGraphic> kuang01Anim;
    engine::Ref<engine::UiImage>         ItemIcon01;
    engine::Ref<engine::Text>            ItemName01;
    engine::Ref<engine::GameObject>      kuang02;
    engine::Ref<engine::SkeletonGraphic> kuang02Anim;
    engine::Ref<engine::UiImage>         ItemIcon02;
    engine::Ref<engine::Text>            ItemName02;
    engine::Ref<engine::GameObject>      RewardBtn;
    engine::Ref<engine::GameObject>      ADRewardBtn;
    engine::Ref<engine::GameObject>      NextBtn;
    engine::Ref<engine::GameObject>      PetBtn;
    engine::Ref<PetItem>                 petItem;  // the pet card
    bool                                 hasPet = false;

    void ResetVectoryUI();
    void SetWeaponInfo(int index);  // weapon-table row
    void SetLetterInfo(int index);  // letter-table row
    void SetPetInfo(int index);     // pet-table row
    void ShowVectoryUI();
    void ClosePetInfo();

    engine::Routine VectoryTimeline();
    engine::Routine VectoryTimeline02();

    static constexpr float       kFirstWait  = 1.0f;   // banner before the first box
    static constexpr float       kResumeWait = 0.1f;   // after the pet card is closed
    static constexpr float       kRevealWait = 0.33f;  // a box's animation before its icon and caption
    static constexpr float       kClaimDelay = 2.0f;   // the triple button before the normal one
    static constexpr const char* kReveal     = "animation";

    static void Register();

private:
    void            BindNodes() override;
    engine::Routine RevealBoxes(float firstWait);
};

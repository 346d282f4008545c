/*
 * Drives the victory box from filling it to offering the claim buttons. The active flags of the
 * two boxes and the pet card are the shared state: the setters switch them on, and the coroutines
 * read them to decide what to play. The order is therefore ResetVectoryUI, then the setters, then
 * ShowVectoryUI; without the reset, a box from the previous victory would be revealed again. A
 * shown pet card splits the reveal in two, and ClosePetInfo starts the second half.
 */
#include "ui/level/UILevelVectory.h"

#include "data/ReadLetter.h"
#include "data/ReadProp.h"
#include "data/Strings.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Shown.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/PetItem.h"

#include <type_traits>

using namespace engine;

namespace {

// Reads the node's own active flag; an empty ref counts as not shown, so optional nodes need no
// separate check.
template <class T>
bool Shown(const Ref<T>& ref) {
    T* c = ref.Get();
    if (!c) return false;
    if constexpr (std::is_same_v<T, GameObject>)
        return c->ActiveSelf();
    else
        return c->gameObject()->ActiveSelf();
}

// Activates the view, then plays the reveal once on track 0 without looping. A view left out of
// the layout is skipped, and the timeline's waits stay the same.
void PlayReveal(const Ref<SkeletonGraphic>& anim) {
    if (SkeletonGraphic* view = anim.Get()) {
        view->gameObject()->SetActive(true);
        if (AnimationState* state = view->GetAnimationState()) state->SetAnimation(0, UILevelVectory::kReveal, false);
    }
}

}  // namespace

void UILevelVectory::Register() { ComponentRegistry::Add<UILevelVectory>("UILevelVectory"); }

void UILevelVectory::BindNodes() {
    VectoryAnim = FindOptionalNode<SkeletonGraphic>(this, "VectoryAnim");
    kuang01     = FindNode<GameObject>(this, "kuang01");
    kuang01Anim = FindOptionalNode<SkeletonGraphic>(this, "kuang01Anim");
    ItemIcon01  = FindNode<UiImage>(this, "ItemIcon01");
    ItemName01  = FindNode<Text>(this, "ItemName01");
    kuang02     = FindNode<GameObject>(this, "kuang02");
    kuang02Anim = FindOptionalNode<SkeletonGraphic>(this, "kuang02Anim");
    ItemIcon02  = FindNode<UiImage>(this, "ItemIcon02");
    ItemName02  = FindNode<Text>(this, "ItemName02");
    RewardBtn   = FindNode<GameObject>(this, "level_settlement_promptBox_victory_reward_Btn");
    ADRewardBtn = FindNode<GameObject>(this, "level_settlement_promptBox_victory_ADReward_Btn");
    NextBtn     = FindNode<GameObject>(this, "level_NextBtn");
    PetBtn      = FindOptionalNode<GameObject>(this, "PetBtn");
    petItem     = FindOptionalNode<PetItem>(this, "petItem");
    if (GameObject* pet = PetBtn.Get())
        if (Button* button = pet->GetComponent<Button>()) button->onClick.AddListener([this] { ClosePetInfo(); });
}

void UILevelVectory::ResetVectoryUI() {
    Bind();
    SetShown(kuang01, false);
    SetShown(kuang02, false);
    SetShown(PetBtn, false);
    SetShown(petItem, false);
}

void UILevelVectory::SetWeaponInfo(int index) {
    Bind();
    // A missing table or a row outside it leaves the box inactive after a reset, so the reveal
    // skips it. With 5 rows, 0 to 4 pass while -1 and 5 return here.
    if (!ReadProp::init || index < 0 || index >= static_cast<int>(ReadProp::init->Prop.size())) return;
    SetShown(kuang01, true);
    // A missing icon keeps the box's previous picture.
    if (UiImage* icon = ItemIcon01.Get())
        icon->SetSprite(EquippedWeapon::IconPath(ReadProp::init->Prop[static_cast<size_t>(index)].Icon));
    if (Text* name = ItemName01.Get()) name->text = Strings::Text("victory.unlock_weapon", "unlock new weapon");
}

void UILevelVectory::SetLetterInfo(int index) {
    Bind();
    if (!ReadLetter::init || index < 0 || index >= static_cast<int>(ReadLetter::init->Letter.size())) return;
    SetShown(kuang02, true);
    const Letter_struct& letter = ReadLetter::init->Letter[static_cast<size_t>(index)];
    // The text is looked up by the letter's own ID, not by its row index.
    if (Text* name = ItemName02.Get()) name->text = Strings::Content("Letter", letter.ID, "Title", letter.Title);
}

void UILevelVectory::SetPetInfo(int index) {
    Bind();
    PetItem* card = petItem.Get();
    if (!card) return;
    // This flag is also what makes VectoryTimeline stop at the card.
    card->gameObject()->SetActive(true);
    card->InitSettlementItem(index);
}

void UILevelVectory::ShowVectoryUI() {
    Bind();
    // Only the contents are hidden. The box node stays active because RevealBoxes checks its flag
    // later.
    if (Shown(kuang01)) {
        SetShown(kuang01Anim, false);
        SetShown(ItemIcon01, false);
        SetShown(ItemName01, false);
    }
    if (Shown(kuang02)) {
        SetShown(kuang02Anim, false);
        SetShown(ItemIcon02, false);
        SetShown(ItemName02, false);
    }
    SetShown(RewardBtn, false);
    SetShown(ADRewardBtn, false);
    SetShown(NextBtn, false);
    gameObject()->SetActive(true);
    PlayReveal(VectoryAnim);
    // Both halves are stopped, so a reveal still running from an earlier call can't bring the
    // buttons up early.
    StopCoroutine("VectoryTimeline");
    StopCoroutine("VectoryTimeline02");
    StartCoroutine("VectoryTimeline", VectoryTimeline());
}

void UILevelVectory::ClosePetInfo() {
    SetShown(petItem, false);
    SetShown(PetBtn, false);
    // VectoryTimeline needs no stop here: it ends right after showing the pet button.
    StartCoroutine("VectoryTimeline02", VectoryTimeline02());
}

Routine UILevelVectory::VectoryTimeline() {
    co_await WaitForSeconds(kFirstWait);
    if (Shown(petItem)) {
        SetShown(PetBtn, true);
        co_return;
    }
    // No extra delay, since kFirstWait has already passed.
    co_await RevealBoxes(0);
}

Routine UILevelVectory::VectoryTimeline02() { co_await RevealBoxes(kResumeWait); }

// Shared tail of both timelines; each inactive box shortens it by kRevealWait. After the first
// wait, with both boxes, captions appear at 1.33 s and 1.66 s, the triple button at 1.66 s and the
// other two at 3.66 s. With neither box, the buttons come at 1 s and 3 s.
Routine UILevelVectory::RevealBoxes(float firstWait) {
    if (firstWait > 0) co_await WaitForSeconds(firstWait);
    if (Shown(kuang01)) {
        PlayReveal(kuang01Anim);
        co_await WaitForSeconds(kRevealWait);
        SetShown(ItemIcon01, true);
        SetShown(ItemName01, true);
    }
    if (Shown(kuang02)) {
        PlayReveal(kuang02Anim);
        co_await WaitForSeconds(kRevealWait);
        SetShown(ItemIcon02, true);
        SetShown(ItemName02, true);
    }
    SetShown(ADRewardBtn, true);
    co_await WaitForSeconds(kClaimDelay);
    SetShown(RewardBtn, true);
    SetShown(NextBtn, true);
}

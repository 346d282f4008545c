/*
 * Fills one pet card from a pet-table row and keeps its tag, animation and attack text in step
 * with the save. FillCard records petIndex and petID, and the later calls go through them: Row
 * looks up the table entry and Status asks Data. An Init call therefore has to come before the
 * update methods. Ownership and the active pet are read from Data at each use, not cached. A tap
 * writes the new active pet, then has the pets page refresh, then plays the card's one-shot
 * animation.
 */
#include "ui/menu/PetItem.h"

#include <cmath>

#include "data/BaseDefine.h"
#include "data/Data.h"
#include "data/Pet_struct.h"
#include "data/ReadPet.h"
#include "data/Strings.h"
#include "flow/AudioHolder.h"
#include "flow/UIManager.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/menu/UIPet.h"
#include "world/Pet.h"

using engine::FindNode;
using engine::FindOptionalNode;
using engine::GameObject;

using engine::SetShown;

namespace {

// Animation names inside the skeletons: kIdle loops on the model, kRest plays once and hands back
// to kIdle, and kGlow belongs to the selection effect.
constexpr const char* kIdle = "daiji";
constexpr const char* kRest = "xianxia";
constexpr const char* kGlow = "animation";

// The effect node is optional in the layout, so an empty reference is skipped.
void ShowEffect(const engine::Ref<engine::SkeletonGraphic>& effect, bool value) {
    if (engine::SkeletonGraphic* view = effect.Get()) view->gameObject()->SetActive(value);
}

// Null when there is no controller or no pets page. FillCard then leaves the model path and skill
// icon as they were.
const UIPet* PetsPage() { return UIManager::init ? UIManager::init->uIPet.Get() : nullptr; }

}  // namespace

void PetItem::Register() { engine::ComponentRegistry::Add<PetItem>("PetItem"); }

// Nodes found with FindOptionalNode may be absent from a layout, so their users have to cope with
// an empty reference. The button is looked for on the card's own object, and a card without one
// simply cannot be tapped.
void PetItem::BindNodes() {
    Name             = FindNode<engine::Text>(this, "Name");
    Model            = FindNode<engine::SkeletonGraphic>(this, "Model");
    CDText           = FindNode<engine::Text>(this, "CDText");
    ATKText          = FindNode<engine::Text>(this, "ATKText");
    SkillIcon        = FindNode<engine::UiImage>(this, "SkillIcon");
    ActiveTagObj     = FindNode<GameObject>(this, "ActiveTagObj");
    UnacquiredTagObj = FindNode<GameObject>(this, "UnacquiredTagObj");
    UnacquiredText   = FindNode<engine::Text>(this, "UnacquiredText");
    ADBtn            = FindOptionalNode<GameObject>(this, "ADBtn");
    BuyBtn           = FindOptionalNode<GameObject>(this, "BuyBtn");
    selectPetEffect  = FindOptionalNode<engine::SkeletonGraphic>(this, "selectPetEffect");
    if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { Action(); });
}

// Both limits belong to the faster word: exactly 5 is "Fast" and exactly 10 is "Medium". A
// cooldown of 12 with 3 and 2 taken off leaves 7, so "Medium".
const char* PetItem::SpeedWord(float attackCDTime, float headShotTime, float hitTime) {
    const float c = attackCDTime - headShotTime - hitTime;
    if (c <= 5) return "Fast";
    if (c > 10) return "Slow";
    return "Medium";
}

// lround rounds halves away from zero, so a damage of 12.5 shows as "13".
std::string PetItem::AttackText(const Pet_struct& row) {
    const float damage = Pet::CalPetDamage(row.AttackRateA, row.AttackRateB, row.AttackRateC);
    return std::to_string(std::lround(damage));
}

void PetItem::ShowTexts() {
    const Pet_struct* row = Row();
    if (!row) return;
    if (engine::Text* name = Name.Get()) name->text = Strings::Content("Pet", row->ID, "Name", row->Name);
    if (engine::Text* speed = CDText.Get()) {
        // The English word doubles as the key that picks the translation. A word changed in
        // SpeedWord but not here would fall through to the medium text. The string_view makes this
        // a comparison of characters, not of pointers.
        const std::string_view word = SpeedWord(row->AttackCDTime, row->HeadShotTime, row->HitTime);
        speed->text                 = word == "Fast"   ? Strings::Text("pet.speed_fast", "Fast")
                                      : word == "Slow" ? Strings::Text("pet.speed_slow", "Slow")
                                                       : Strings::Text("pet.speed_medium", "Medium");
    }
}

// Null when the table is missing or petIndex lies outside it, so callers test the result. The
// pointer leads into the table's own storage and is meant for immediate use.
const Pet_struct* PetItem::Row() const {
    if (!engine::Expect(ReadPet::init, "ReadPet")) return nullptr;
    const auto& pets = ReadPet::init->Pet;
    return petIndex >= 0 && petIndex < static_cast<int>(pets.size()) ? &pets[static_cast<size_t>(petIndex)] : nullptr;
}

int PetItem::Status() const { return engine::Expect(Data::init, "Data") ? Data::init->GetPetDataByID(petID) : 0; }

// The shared part of both Init methods. For an index outside the table petID becomes 0 and the
// rest of the card keeps what it showed before.
void PetItem::FillCard(int i) {
    Bind();
    petIndex              = i;
    const Pet_struct* row = Row();
    petID                 = row ? row->ID : 0;
    if (!row) return;
    ShowTexts();
    const UIPet* page = PetsPage();
    if (engine::SkeletonGraphic* model = Model.Get()) {
        // The page's lists are filled apart from the pet table and may be shorter, so each is
        // checked by itself. A negative index has already been turned away by Row.
        if (page && i < static_cast<int>(page->petModelAsset.size()))
            model->skeletonPath = page->petModelAsset[static_cast<size_t>(i)];
        // The path and the starting animation are set before Initialize, so that it works with the
        // new pet's values and not those of a previous fill.
        model->startingAnimation = kIdle;
        model->startingLoop      = true;
        if (model->Initialize(true))
            if (engine::AnimationState* state = model->GetAnimationState()) state->SetAnimation(0, kIdle, true);
    }
    RefreshAtk();
    if (engine::UiImage* icon = SkillIcon.Get())
        if (page && i < static_cast<int>(page->petSkillIcon.size()))
            icon->SetSprite(page->petSkillIcon[static_cast<size_t>(i)]);
}

// Tags are shown without replaying the glow here; UpdateActionBtn is the call that replays it.
int PetItem::InitPetItem(int i) {
    FillCard(i);
    if (engine::SkeletonGraphic* effect = selectPetEffect.Get()) {
        effect->startingAnimation = kGlow;
        effect->Initialize(true);
    }
    ShowTags(false);
    return Status();
}

int PetItem::InitSettlementItem(int i) {
    FillCard(i);
    return Status();
}

// Ends in one of three states: owned and active (active tag and glow), owned only (neither tag),
// or locked (the unacquired tag with the row's Unlock number). Each branch also switches off what
// the others show, so a card can move between states without being refilled.
void PetItem::ShowTags(bool playEffect) {
    SetShown(ADBtn, false);
    SetShown(BuyBtn, false);
    const int st = Status();
    if (st != static_cast<int>(BaseDefine::PetSaveData::Locked)) {
        SetShown(UnacquiredTagObj, false);
        const bool active = engine::Expect(Data::init, "Data") && Data::init->IsEquipThisPet(petID);
        SetShown(ActiveTagObj, active);
        ShowEffect(selectPetEffect, active);
        // The glow restarts only after ShowEffect has switched its object on, and it plays once
        // without looping.
        if (active && playEffect)
            if (engine::SkeletonGraphic* effect = selectPetEffect.Get())
                if (engine::AnimationState* state = effect->GetAnimationState()) state->SetAnimation(0, kGlow, false);
        return;
    }
    SetShown(ActiveTagObj, false);
    ShowEffect(selectPetEffect, false);
    SetShown(UnacquiredTagObj, true);
    if (engine::Text* level = UnacquiredText.Get())
        if (const Pet_struct* row = Row()) level->text = std::to_string(row->Unlock);
}

// The owned branch sets white explicitly because the same card may have been greyed earlier,
// before the pet was won.
void PetItem::UpdateModelAnim() {
    Bind();
    engine::SkeletonGraphic* model = Model.Get();
    if (!model) return;
    engine::AnimationState* state = model->GetAnimationState();
    if (!state) return;
    if (Status() == static_cast<int>(BaseDefine::PetSaveData::UnLocked)) {
        model->color = engine::Color::White();
        state->SetAnimation(0, kIdle, true);
    } else {
        // A pet not yet won stands still in grey.
        model->color = engine::Color(0.38f, 0.38f, 0.42f, 1);
        // An empty animation with a mix time of 0 replaces the idle at once, with no blend.
        state->SetEmptyAnimation(0, 0);
    }
}

void PetItem::UpdateActionBtn() {
    Bind();
    ShowTags(true);
}

// The choice is saved before the page refreshes, so the cards read the new active pet. The
// one-shot animation comes last, so an idle set during the refresh does not replace it. A pet not
// yet won gets the click and the refresh, but nothing is saved.
void PetItem::Action() {
    if (AudioHolder* audio = AudioHolder::init) audio->ClickSound();
    if (engine::Expect(Data::init, "Data") && Status() == static_cast<int>(BaseDefine::PetSaveData::UnLocked))
        Data::init->UpdateEquipPetInfo(0, "true", petID);
    if (UIManager::init)
        if (UIPet* page = UIManager::init->uIPet.Get()) page->RefreshUI();
    PlayXiuXianAnim();
}

// Replaces whatever is on track 0 with one run of kRest and queues a looping kIdle behind it. With
// a delay of 0 the idle follows when the run ends, so the model does not freeze on the last frame.
void PetItem::PlayXiuXianAnim() {
    if (Status() == static_cast<int>(BaseDefine::PetSaveData::Locked)) return;
    engine::SkeletonGraphic* model = Model.Get();
    engine::AnimationState*  state = model ? model->GetAnimationState() : nullptr;
    if (!state) return;
    state->SetAnimation(0, kRest, false);
    state->AddAnimation(0, kIdle, true, 0);
}

// Separate from FillCard so the number can be renewed alone when the weapons it depends on change.
// The row must have been set by an Init call, as petIndex starts at 0 and would otherwise mean the
// first row.
void PetItem::RefreshAtk() {
    Bind();
    if (engine::Text* atk = ATKText.Get())
        if (const Pet_struct* row = Row()) atk->text = AttackText(*row);
}

/*
 * Calls the static Register of each game component class in one straight pass, from the save store
 * and the table readers through the menu pages to the level world. Each component include brings
 * in a class that is registered below, so the two lists change together. Nothing is kept or
 * returned here: the outcome of a call is not looked at, and whatever a registration stores lives
 * behind the class's own Register.
 */
#include "app/GameComponents.h"

#include "flow/AudioHolder.h"
#include "flow/BackKey.h"
#include "world/Pet.h"

#include "combat/AiHurt.h"
#include "combat/Bomb.h"
#include "combat/ButtonAnimation.h"
#include "combat/CustomFontImportor.h"
#include "combat/DamageTextPool.h"
#include "combat/EffectPool.h"
#include "combat/FilledSprite.h"
#include "combat/FrameAniamtion.h"
#include "combat/Gravitation.h"
#include "combat/Hole.h"
#include "combat/NormalBullet.h"
#include "combat/ParabolaRay.h"
#include "combat/Player.h"
#include "combat/Shell.h"
#include "combat/Weapon.h"
#include "combat/Zombie.h"
#include "data/Data.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "flow/UIFadeMask.h"
#include "flow/UILoadErrorPage.h"
#include "flow/UILoading.h"
#include "flow/UILoadingPage.h"
#include "flow/UIManager.h"
#include "flow/UISaveNotice.h"
#include "services/ADManager.h"
#include "services/AnalyticsStartup.h"
#include "services/CAdsManager.h"
#include "services/SDKFuc.h"
#include "ui/level/UILevel.h"
#include "ui/level/UILevelVectory.h"
#include "ui/menu/EquippedWeapon.h"
#include "ui/menu/GPTipsBox.h"
#include "ui/menu/LetterItem.h"
#include "ui/menu/PetItem.h"
#include "ui/menu/Purchase.h"
#include "ui/menu/UIADMsgBox.h"
#include "ui/menu/UIADRewardTip.h"
#include "ui/menu/UICoinManager.h"
#include "ui/menu/UIDailyReward.h"
#include "ui/menu/UIFreeCoin.h"
#include "ui/menu/UILetter.h"
#include "ui/menu/UILevelPage.h"
#include "ui/menu/UILevelViewWidget.h"
#include "ui/menu/UILevelWidget.h"
#include "ui/menu/UIMain.h"
#include "ui/menu/UIMainWeapons.h"
#include "ui/menu/UIOfflineMsgBox.h"
#include "ui/menu/UIPet.h"
#include "ui/menu/UIRate.h"
#include "ui/menu/UISettings.h"
#include "ui/menu/UIShop.h"
// Weapon cards and the main menu's zombie preview.
#include "ui/menu/ShopItem.h"
#include "ui/menu/UIMainShowMonsters.h"
#include "world/AiGenerate.h"
#include "world/BGMove.h"
#include "world/CameraShack.h"
#include "world/CurrentLevel.h"
#include "world/DissolveController.h"
#include "world/Fade.h"
#include "world/Fog.h"
#include "world/LevelInfo.h"

// A new component needs its include above and a call here. There is no guard against a second run,
// so keeping to one call per process is up to the caller.
void RegisterGameComponents() {
    Data::Register();
    SDKFuc::Register();
    // GameHost::AdQuery reads the four rewarded-video placement ids from this class's instance;
    // while there is no instance, ad.ready is an error and ad.showing answers None.
    CAdsManager::Register();
    ADManager::Register();
    ReadLevel::Register();
    ReadMonster::Register();
    ReadPlayer::Register();
    ReadProp::Register();
    ReadUpgradeInfo::Register();
    ReadPet::Register();
    ReadRecharge::Register();
    ReadLetter::Register();
    // Boot, the menu pages and the level HUD.
    UIManager::Register();
    BackKey::Register();
    UILoading::Register();
    UILoadingPage::Register();
    UIFadeMask::Register();
    Fade::Register();
    UILoadErrorPage::Register();
    // GameHost::ShowSaveNotice looks for this component on the node UISaveNotice under Canvas, and
    // shows nothing when that lookup fails.
    UISaveNotice::Register();
    UIMain::Register();
    UILevelPage::Register();
    UILevelViewWidget::Register();
    UILevelWidget::Register();
    UIShop::Register();
    UILetter::Register();
    UIPet::Register();
    PetItem::Register();
    UIDailyReward::Register();
    UIFreeCoin::Register();
    UIADRewardTip::Register();
    // The script command "store buy" ends in Purchase::BuyPack, with the pack number lowered by
    // one.
    Purchase::Register();
    UISettings::Register();
    UIOfflineMsgBox::Register();
    UIADMsgBox::Register();
    UILevel::Register();
    UILevelVectory::Register();
    EquippedWeapon::Register();
    // Weapon cards and the main menu's zombie preview.
    ShopItem::Register();
    UIMainShowMonsters::Register();
    // The level world.
    LevelInfo::Register();
    CurrentLevel::Register();
    AiGenerate::Register();
    CameraShack::Register();
    Fog::Register();
    DissolveController::Register();
    Player::Register();
    ParabolaRay::Register();
    BGMove::Register();
    // GameHost's queries find this component with GetComponent on the objects in the spawner's
    // zombie slots, to read their health and to count the living.
    Zombie::Register();
    Shell::Register();
    Hole::Register();
    Weapon::Register();
    AiHurt::Register();
    Bomb::Register();
    Gravitation::Register();
    DamageTextPool::Register();
    EffectPool::Register();
    FilledSprite::Register();
    AudioHolder::Register();
    Pet::Register();
    NormalBullet::Register();
    FrameAniamtion::Register();
    // The one class of the list that is named through a namespace.
    VeltaTool::ButtonAnimation::Register();
    CustomFontImportor::Register();
    // The main menu's weapon panel.
    UIMainWeapons::Register();
    // Letters, the coin fly-in, the rating box and the analytics start-up.
    LetterItem::Register();
    AnalyticsStartup::Register();
    UIRate::Register();
    GPTipsBox::Register();
    UICoinManager::Register();
}

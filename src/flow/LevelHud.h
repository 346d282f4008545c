#pragma once
// What the level and combat see of the level HUD (the page UILevel, which
// implements it). The HUD sits above them, so they reach it through the
// controller and this face only:
//
//   if (LevelHud* hud = UIManager::init->Hud()) hud->SetComboAnimation(12);
//
// Null before the canvas is bound or when the layout has no HUD.
namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LevelHud {
public:
    virtual ~LevelHud() = default;

    // The level timer's text.
    virtual engine::Text* TimerText() = 0;
    // The clock's box around it, hidden with the text when the time is up.
    virtual engine::GameObject* TimerFrame() = 0;
    // The weapon-switch hint of the tutorial ("qiehuanwuqi").
    virtual engine::GameObject* WeaponSwitchHint() = 0;
    // The HUD shown and faded in for play, its game-over flag down.
    virtual void FadeInForPlay() = 0;
    // The distance to the nearest monster ("7m"), or hidden.
    virtual void SetMonsterDistance(bool bActive, float distance) = 0;
    // The combo counter shows `value`; ClearComboEffect hides it.
    virtual void SetComboAnimation(int value) = 0;
    virtual void ClearComboEffect()           = 0;
};

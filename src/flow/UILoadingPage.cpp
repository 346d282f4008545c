/*
 * Binds the page's nodes, shifts the backdrop pictures and dresses the page for a scene plan. Both
 * public methods draw on UIManager: RandomBG takes the offset from it and SetLevelScenePlan the
 * sprites. The shift already applied is remembered between calls, so repeated calls do not push
 * the pictures further and further.
 */
#include "flow/UILoadingPage.h"

#include "data/BaseDefine.h"
#include "flow/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Expect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"

using engine::FindNode;
using engine::GameObject;
using engine::Text;
using engine::UiImage;

void UILoadingPage::Register() { engine::ComponentRegistry::Add<UILoadingPage>("UILoadingPage"); }

void UILoadingPage::BindNodes() {
    loadingPage_level_monthText      = FindNode<Text>(this, "loadingPage_level_monthText");
    loadingPage_Level_Day_LeftImage  = FindNode<UiImage>(this, "loadingPage_Level_Day_LeftImage");
    loadingPage_Level_Day_RightImage = FindNode<UiImage>(this, "loadingPage_Level_Day_RightImage");
    loadingPage_FillImage            = FindNode<UiImage>(this, "loadingPage_FillImage");
    loadingPage_Fill_ImageGB         = FindNode<GameObject>(this, "loadingPage_Fill_ImageGB");
    BG0                              = FindNode<UiImage>(this, "BG0");
    // The order matters: SetLevelScenePlan gives BGs[0] the plan's first sprite and BGs[1] the
    // second.
    BGs                              = {BG0, FindNode<UiImage>(this, "BG1")};
    FogNormal                        = FindNode<GameObject>(this, "FogNormal");
    FogLarge                         = FindNode<GameObject>(this, "FogLarge");
    Huohai                           = FindNode<GameObject>(this, "Huohai");
    // Starts from an empty list, so a repeated run cannot list a strip twice.
    Fogs.clear();
    for (const auto& strip : FindNode<GameObject>(this, "Fogs")->children()) Fogs.emplace_back(strip.get());
}

void UILoadingPage::RandomBG() {
    // Without a UIManager the offset counts as 0, which takes back any earlier shift.
    const float a = engine::Expect(UIManager::init, "UIManager") ? UIManager::init->RandomOffset : 0;
    // Only the change is added, which keeps the layout's own x as the origin. With lastOffset 30
    // and a new offset of 50 the pictures move by 20, and a second call with 50 moves them by 0.
    for (const auto& bg : BGs)
        if (UiImage* picture = bg.Get()) picture->transform()->localPosition.x += a - lastOffset;
    lastOffset = a;
}

void UILoadingPage::SetLevelScenePlan(int plan) {
    UIManager* manager = engine::Expect(UIManager::init, "UIManager");
    // BGs is empty until BindNodes has filled it, so a call before that returns without changing
    // anything.
    if (!manager || BGs.size() < 2) return;
    UiImage* first  = BGs[0].Get();
    UiImage* second = BGs[1].Get();
    if (!first || !second) return;
    const auto& sprites = plan == 2 ? manager->sceneBGPlanB : manager->sceneBGPlanA;
    // A plan whose pictures are not set keeps the pictures of the layout.
    if (sprites[0]) first->sprite = sprites[0];
    if (sprites[1]) second->sprite = sprites[1];
    if (plan == 2) {
        // White removes the grey tint that an earlier plan 1 may have left on the pictures.
        first->color  = engine::Color::White();
        second->color = engine::Color::White();
        // The page can be dressed more than once, so each branch sets both FogLarge and Huohai,
        // including the ones it hides; otherwise the previous plan's effect would stay visible.
        FogLarge->SetActive(false);
        FogNormal->SetActive(false);
        Huohai->SetActive(true);
    } else if (plan == 1) {
        first->color  = BaseDefine::Color_QianHui;
        second->color = BaseDefine::Color_ShenHui;
        FogLarge->SetActive(true);
        FogNormal->SetActive(false);
        Huohai->SetActive(false);
    } else {
        first->color  = engine::Color::White();
        second->color = engine::Color::White();
        FogLarge->SetActive(false);
        Huohai->SetActive(false);
    }
}

#pragma once
// The page shown while a level loads: the level's backdrop behind a progress
// fill, the level number and the day digits, dressed per scene plan with fog or
// a sea of fire. The level flow shows it and calls
//
//   uILoading_Page->RandomBG();               // shift the backdrop by UIManager::RandomOffset
//   uILoading_Page->SetLevelScenePlan(plan);  // 0, 1 (grey fog) or 2 (fire)
//
// Layout: below the page object "BG0" (the first backdrop picture, also BGs[0]),
// "BG1" (BGs[1]), "FogNormal", "FogLarge", "Huohai", "Fogs" (its children are the
// fog strips that short screens raise), "loadingPage_level_monthText",
// "loadingPage_Level_Day_LeftImage", "loadingPage_Level_Day_RightImage",
// "loadingPage_FillImage", "loadingPage_Fill_ImageGB". The backdrop is drawn by
// the interface canvas, so its positions are canvas units.
#include <vector>

#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class UILoadingPage : public Page {
public:
    engine::Ref<engine::Text>                    loadingPage_level_monthText;
    engine::Ref<engine::UiImage>                 loadingPage_Level_Day_LeftImage;
    engine::Ref<engine::UiImage>                 loadingPage_Level_Day_RightImage;
    engine::Ref<engine::UiImage>                 loadingPage_FillImage;
    engine::Ref<engine::GameObject>              loadingPage_Fill_ImageGB;
    std::vector<engine::Ref<engine::UiImage>>    BGs;  // the two backdrop pictures
    float                                        lastOffset = 0;
    engine::Ref<engine::GameObject>              FogNormal;
    engine::Ref<engine::GameObject>              FogLarge;
    engine::Ref<engine::GameObject>              Huohai;
    engine::Ref<engine::UiImage>                 BG0;
    std::vector<engine::Ref<engine::GameObject>> Fogs;

    // Moves every backdrop picture horizontally by UIManager::RandomOffset - lastOffset.
    void RandomBG();
    // Plan 2: fire backdrop (sceneBGPlanB), white, only Huohai shown. Plan 1: plan A
    // backdrop tinted light and dark grey, heavy fog shown. Others: plan A in white,
    // no heavy fog or fire, normal fog left as it is.
    void SetLevelScenePlan(int plan);

    static void Register();

private:
    void BindNodes() override;
};

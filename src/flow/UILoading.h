#pragma once
// The start-up loading page: a horizontal bar that fills while the tables load,
// with a skull that rides on the front end of the fill. The controller's loading
// routine drives it (UIManager::LoadGame):
//
//   uILoading->Filled(50);     // half full, skull at the middle of the bar
//
// Layout: the page object carries this component; below it "filledBar" (a
// Filled image) and "kuloutou" (the skull), siblings under one parent, the skull
// placed at the bar's left end. The bar's fill and the skull's place at start
// are the origin of every later value.
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"

class UILoading : public Page {
public:
    engine::Ref<engine::UiImage> kuloutou;          // the skull marker
    engine::Ref<engine::UiImage> filledBar;         // the bar's fill
    float                        posKuloutouX = 0;  // the skull's local x at start
    float                        widthFillBar = 0;  // the fill rectangle's width at start, local units

    // Fill = loadingValue / 100; the skull moves to posKuloutouX + widthFillBar / 100 x loadingValue
    // and keeps its y. Values above 100 overfill (the bar's last value is 102).
    void Filled(float loadingValue);

    void Start() override;

    static void Register();

private:
    void BindNodes() override;
};

/*
 * Turns a loading value in percent into the bar's fill and the marker's position. Start measures
 * the marker's x and the bar's width once, and Filled works from those two numbers, so Start has
 * to run before it.
 */
#include "flow/UILoading.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/RectTransform.h"

using engine::FindNode;
using engine::UiImage;

void UILoading::Register() { engine::ComponentRegistry::Add<UILoading>("UILoading"); }

void UILoading::BindNodes() {
    kuloutou  = FindNode<UiImage>(this, "kuloutou");
    filledBar = FindNode<UiImage>(this, "filledBar");
}

void UILoading::Start() {
    // Read through the rectangles so the values hold before the first layout pass.
    if (engine::RectTransform* marker = kuloutou->rectTransform()) posKuloutouX = marker->PivotPosition().x;
    if (engine::RectTransform* bar = filledBar->rectTransform()) widthFillBar = bar->rect().width;
}

void UILoading::Filled(float loadingValue) {
    filledBar->fillAmount = loadingValue / 100;
    engine::Vector3& at   = kuloutou->transform()->localPosition;
    // Computed from the stored origin, not from the current x, so calls may repeat or go
    // backwards. With an origin of -200 and a width of 400, the value 50 puts the marker at 0.
    at.x                  = posKuloutouX + widthFillBar / 100 * loadingValue;
}

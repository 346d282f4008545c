#include "flow/UILoading.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/RectTransform.h"

using engine::FindNode;
using engine::UiImage;

void UILoading::Register() { engine::ComponentRegistry::Add<UILoading>("UILoading"); }

void UILoading::Bind() {
    if (bound) return;
    kuloutou  = FindNode<UiImage>(this, "kuloutou");
    filledBar = FindNode<UiImage>(this, "filledBar");
    bound     = true;
}

void UILoading::ResolveReferences(engine::GameObject*) { Bind(); }
void UILoading::Awake() { Bind(); }

void UILoading::Start() {
    // Read through the rectangles so the values hold before the first layout pass.
    if (engine::RectTransform* marker = kuloutou->rectTransform()) posKuloutouX = marker->PivotPosition().x;
    if (engine::RectTransform* bar = filledBar->rectTransform()) widthFillBar = bar->rect().width;
}

void UILoading::Filled(float loadingValue) {
    filledBar->fillAmount = loadingValue / 100;
    engine::Vector3& at   = kuloutou->transform()->localPosition;
    at.x                  = posKuloutouX + widthFillBar / 100 * loadingValue;
}

void UILoading::SetActive(bool value) { gameObject()->SetActive(value); }

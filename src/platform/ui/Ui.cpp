/*
 * Ties the type names used in layouts to the C++ component classes, through one function that
 * fills the ComponentRegistry. It includes every control's header because each Add call needs the
 * class itself as its template argument.
 */
#include "platform/ui/Ui.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

// The strings are the names layouts refer to, so changing one breaks the layouts that use it,
// while a C++ class can be renamed freely. A new control needs its own line here.
void RegisterUiComponents() {
    ComponentRegistry::Add<Canvas>("Canvas");
    ComponentRegistry::Add<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Add<RectTransform>("RectTransform");
    // The one entry whose layout name differs from its class name.
    ComponentRegistry::Add<UiImage>("Image");
    ComponentRegistry::Add<Text>("Text");
    ComponentRegistry::Add<Button>("Button");
    ComponentRegistry::Add<Slider>("Slider");
    ComponentRegistry::Add<ScrollRect>("ScrollRect");
    ComponentRegistry::Add<RectMask2D>("RectMask2D");
    ComponentRegistry::Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Add<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Add<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Add<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Add<Animator>("Animator");
}

}  // namespace engine

/*
 * Turns the mask image opaque and sets its Fade playing, with both components looked up in Start
 * or by MaskFade itself, whichever runs first.
 */
#include "flow/UIFadeMask.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

void UIFadeMask::Register() { engine::ComponentRegistry::Add<UIFadeMask>("UIFadeMask"); }

void UIFadeMask::Start() {
    rootImage = GetComponent<engine::UiImage>();
    fade      = GetComponent<Fade>();
}

void UIFadeMask::MaskFade() {
    // A fade asked for before the first frame still finds its parts.
    if (!rootImage) rootImage = GetComponent<engine::UiImage>();
    if (!fade) fade = GetComponent<Fade>();
    if (engine::UiImage* image = rootImage.Get()) image->color.a = 1;
    if (Fade* f = fade.Get()) f->isPlay = true;
}

void UIFadeMask::MaskFade(float delay) {
    // Runs first because it looks up the Fade that the next line needs.
    MaskFade();
    if (Fade* f = fade.Get()) f->DelayTime = delay;
}

#pragma once
// The full-screen fade between screens: an image over the whole canvas that
// turns opaque at once and then fades out on real time (see Fade), so it works
// while the game is paused.
//
//   UIManager::init->MaskFade();       // fade out now
//   UIManager::init->MaskFade(0.5f);   // stay opaque for half a second first
//
// Layout: the page object carries an Image (colour of the mask, alpha 0 while
// idle, not a raycast target) and a Fade, and stays active; put it last in the
// canvas so it covers every page.
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiImage.h"
#include "world/Fade.h"

class UIFadeMask : public Page {
public:
    engine::Ref<engine::UiImage> rootImage;
    engine::Ref<Fade>            fade;

    void MaskFade();
    void MaskFade(float delay);

    void Start() override;

    static void Register();
};

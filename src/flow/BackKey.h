#pragma once
// The back key: Escape on the desktop, the back key on Android (the engine gives
// both as KeyEscape). One press does what players expect of back, looking at the
// canvas from the top down and acting on the first screen that is up:
//
//   the save notice, a pop-up or a menu page   its own close button (OK, Later, Close)
//   a level in play                            opens the pause page
//   the pause page                             closes it again (Continue)
//   the main menu with nothing over it         leaves the app as the platform does
//                                              (Android: to the background; desktop: nothing)
//
// Screens that must be answered are left alone, so back never pays, settles or
// gives up anything: the daily reward while a claim waits, the offline box, the
// free-coin offer, the loading pages, the relive panel, the victory and defeat
// boxes, the ad overlay, and everything while the app is in the background (a
// rewarded video is on screen).
//
// Layout: on the canvas (beside UIManager); it finds the pages through the controller.
#include "platform/core/Component.h"

class BackKey : public engine::Component {
public:
    void Update() override;

    // Runs the back rule once, as a press of the key does; true when it closed,
    // opened or left something.
    bool Press();

    static void Register();
};

#pragma once
// The main menu's rating box, shown by the controller after certain wins. Its
// rate button opens the game's store page (UIManager::TurnToGooglePlay, which
// also stops the box from being offered again) and closes the box; its later
// button only closes it. The stars (UIRate) are for the player's own feeling:
// whichever star is tapped, the rating itself happens on the store page.
//
// Layout: below the box's object the Buttons "RateBtn" and "LaterBtn".
#include "platform/core/Component.h"

class GPTipsBox : public engine::Component {
public:
    void Rate();
    void Later();

    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

    static void Register();

private:
    void Bind();
    bool bound = false;
};

#pragma once
// The level select: month pages of level cards. At boot the controller calls
// InitLevel once to build them; until the cards are made the page is an empty
// panel.
#include "platform/core/Component.h"

class UILevelPage : public engine::Component {
public:
    void InitLevel();
    void SetActive(bool value);

    static void Register();
};

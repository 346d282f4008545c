#pragma once
// The offline-reward box: coins earned while the game was closed, claimed once or
// tripled with a video.
//
// Layout: below the page object a Text "promptBox_Image_Coin" (the amount).
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIOfflineMsgBox : public Page {
public:
    engine::Ref<engine::Text> promptBox_Image_Coin;

    void InitOfflineMsgBox();

    static void Register();

private:
    void BindNodes() override;
};

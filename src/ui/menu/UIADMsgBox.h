#pragma once
// The gift box: a watch-for-coins prompt and three gift packages that open one,
// two and three days after the first launch.
//
// Layout: below the page object a Text "PromptBox_Image_Coin".
#include "flow/Page.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIADMsgBox : public Page {
public:
    engine::Ref<engine::Text> PromptBox_Image_Coin;

    void InitOfflineMsgBox();

    static void Register();

private:
    void BindNodes() override;
};

#pragma once
// The gift box: a watch-for-coins prompt and three gift packages that open one,
// two and three days after the first launch.
//
// Layout: below the page object a Text "PromptBox_Image_Coin".
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIADMsgBox : public engine::Component {
public:
    engine::Ref<engine::Text> PromptBox_Image_Coin;

    void InitOfflineMsgBox();
    void SetActive(bool value);

    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

    static void Register();

private:
    void Bind();
    bool bound = false;
};

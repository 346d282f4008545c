#pragma once
// The offline-reward box: coins earned while the game was closed, claimed once or
// tripled with a video.
//
// Layout: below the page object a Text "promptBox_Image_Coin" (the amount).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class UIOfflineMsgBox : public engine::Component {
public:
    engine::Ref<engine::Text> promptBox_Image_Coin;

    void InitOfflineMsgBox();
    void SetActive(bool value);

    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

    static void Register();

private:
    void Bind();
    bool bound = false;
};

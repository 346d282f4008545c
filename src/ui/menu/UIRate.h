#pragma once
// A row of rating stars: tapping star i fills it and every star before it and
// empties the rest; tapping it again keeps the picture.
//
// Layout: below the component's object the Buttons "Star1", "Star2", ... (left to
// right, as many as "stars" says; each with an Image). Values: "stars" (the
// count, default 5) and "starBtnSpr", two pictures: [0] a filled star, [1] an
// empty one.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

class UIRate : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> starBtn;
    std::vector<std::string>                 starBtnSpr{"art/ui/icon_star.svg", "art/ui/star_empty.svg"};
    int                                      chosen = -1;  // the last star tapped, -1 before any

    void StarBtnAction(int index);

    void Configure(const nlohmann::json& fields, const std::string& where) override;
    void ResolveReferences(engine::GameObject* templateRoot) override;
    void Awake() override;

    static void Register();

private:
    void Bind();
    int  stars = 5;
    bool bound = false;
};

#pragma once
// One day card of the level select: the level's day on a calendar leaf, the
// highlight frame of the next level, and the LevelInfo every way into the level
// hands to the controller. Pressing the card starts its level.
//
//   card->SetLevelWighetInfo(i);   // level-table row i
//   card->SetLevelActive(true);    // clickable, day in light grey
//
// Layout (templates/UI/UILevelWidget.json): a Button and a LevelInfo on the
// root, children "TextText" (Text, the day), "SelectObj" (the highlight) and,
// optionally, "Cleared" (the cleared look, shown once the level was won). A
// card without them is a TemplateError naming the node.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class LevelInfo;

class UILevelWidget : public engine::Component {
public:
    engine::Ref<engine::Text>       TextText;  // the day name
    engine::Ref<engine::Button>     rootButton;
    engine::Ref<engine::GameObject> SelectObj;  // the next-level highlight
    engine::Ref<LevelInfo>          levelInfo;
    engine::Ref<engine::GameObject> clearedObj;  // "Cleared", when the layout has one

    // Names the card "Level<ID>" and fills its day and LevelInfo from row `i`.
    // Throws TemplateError when the layout lacks a node.
    void SetLevelWighetInfo(int i);
    // Clickable or not; the day reads "#C0C0C0" when it is, "#3A0907" (on the locked leaf) when not.
    void SetLevelActive(bool value);
    void SetLevelCleared(bool value);

    void Bind();

    static void Register();

private:
    bool bound = false;
};

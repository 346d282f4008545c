#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup),
// in sibling order, `spacing` apart. A child keeps its own size unless the
// group controls it on an axis: across the row it then fills the inner area,
// along the row the children share the inner length equally.
//
// Layout fields, besides padding and childAlignment: "spacing",
// "childControlWidth", "childControlHeight".
#include "platform/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing            = 0;
    bool  childControlWidth  = false;
    bool  childControlHeight = false;

    void    Arrange(const Rect& rect) override;
    Vector2 PreferredSize(const Rect& rect) override;
    void    Configure(const nlohmann::json& fields, const std::string& where) override;

    bool IsVertical() const { return vertical; }

protected:
    explicit LinearLayoutGroup(bool isVertical) : vertical(isVertical) {}

private:
    // The sizes the children get inside `rect`.
    std::vector<Vector2> ChildSizes(const std::vector<RectTransform*>& children, const Rect& rect) const;

    bool vertical;
};

}  // namespace engine

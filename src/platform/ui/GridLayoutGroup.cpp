#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace engine {

int GridLayoutGroup::ColumnsFor(int count, float innerWidth) const {
    if (count <= 0) return 1;
    int columns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = constraintCount; break;
        case Constraint::FixedRowCount: columns = (count + constraintCount - 1) / constraintCount; break;
        case Constraint::Flexible: {
            float step = cellSize.x + spacing.x;
            columns    = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / step)) : count;
            break;
        }
    }
    return std::clamp(columns, 1, count);
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    int   count   = static_cast<int>(children.size());
    float innerW  = rect.width - padding.Horizontal(), innerH = rect.height - padding.Vertical();
    int   columns = ColumnsFor(count, innerW);
    int   rows    = (count + columns - 1) / columns;
    float blockW  = columns * cellSize.x + (columns - 1) * spacing.x;
    float blockH  = rows * cellSize.y + (rows - 1) * spacing.y;
    float left    = padding.left + AnchorX(childAlignment) * (innerW - blockW);
    float top     = padding.top + AnchorY(childAlignment) * (innerH - blockH);
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        Place(children[i], left + column * (cellSize.x + spacing.x), top + row * (cellSize.y + spacing.y), cellSize);
    }
}

Vector2 GridLayoutGroup::PreferredSize(const Rect& rect) {
    int count = static_cast<int>(LayoutChildren().size());
    if (count == 0) return {padding.Horizontal(), padding.Vertical()};
    int columns = ColumnsFor(count, rect.width - padding.Horizontal());
    int rows    = (count + columns - 1) / columns;
    return {padding.Horizontal() + columns * cellSize.x + (columns - 1) * spacing.x,
            padding.Vertical() + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::Configure(const nlohmann::json& fields, const std::string& where) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string&    key   = it.key();
        const nlohmann::json& value = it.value();
        if (key == "type" || ConfigureGroupField(key, value, where)) continue;
        if (key == "cellSize") cellSize = UiFields::Pair(value, where, key);
        else if (key == "spacing") spacing = UiFields::Pair(value, where, key);
        else if (key == "constraint")
            constraint = static_cast<Constraint>(
                UiFields::Choice(value, where, key, {"Flexible", "FixedColumnCount", "FixedRowCount"}));
        else if (key == "constraintCount") {
            constraintCount = UiFields::Integer(value, where, key);
            if (constraintCount < 1) UiFields::Expected(value, where, key, "a count of 1 or more");
        } else UiFields::Unknown(where, key);
    }
}

}  // namespace engine

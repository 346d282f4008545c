/*
 * Derives a column count from the constraint, and from that the rows and the size of the whole
 * block. Arrange and PreferredSize both go through ColumnsFor, so the reported size matches the
 * grid that is placed for the same rectangle.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/FieldBinder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The result lies between 1 and the child count, so callers can divide by it.
int GridLayoutGroup::ColumnsFor(int count, float innerWidth) const {
    if (count <= 0) return 1;
    int columns = 1;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = constraintCount; break;
        // Rounds up: 7 children in 3 rows give (7 + 3 - 1) / 3 = 3 columns.
        case Constraint::FixedRowCount: columns = (count + constraintCount - 1) / constraintCount; break;
        case Constraint::Flexible: {
            float step = cellSize.x + spacing.x;
            // n columns have only n - 1 gaps, so one spacing is added to the width before
            // dividing. Cells of 100 with spacing 10 in a width of 320 give 330 / 110 = 3. The
            // 0.001 keeps an exact fit from being rounded down to one column fewer.
            columns    = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / step)) : count;
            break;
        }
    }
    return std::clamp(columns, 1, count);
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    int   count  = static_cast<int>(children.size());
    float innerW = rect.width - padding.Horizontal(), innerH = rect.height - padding.Vertical();
    int   columns = ColumnsFor(count, innerW);
    int   rows    = (count + columns - 1) / columns;
    float blockW  = columns * cellSize.x + (columns - 1) * spacing.x;
    float blockH  = rows * cellSize.y + (rows - 1) * spacing.y;
    // The leftover space is shared out by the alignment. It is negative when the block is larger
    // than the inner area.
    float left    = padding.left + AnchorX(childAlignment) * (innerW - blockW);
    float top     = padding.top + AnchorY(childAlignment) * (innerH - blockH);
    for (int i = 0; i < count; ++i) {
        // Fills row by row: with 3 columns, the child at index 4 goes to column 1, row 1.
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
    FieldBinder bind(fields, where);
    BindGroupFields(bind);
    bind.Field("cellSize", cellSize);
    bind.Choice("constraint", constraint,
                {{"Flexible", Constraint::Flexible},
                 {"FixedColumnCount", Constraint::FixedColumnCount},
                 {"FixedRowCount", Constraint::FixedRowCount}});
    // ColumnsFor divides by this count, so zero must not get through.
    bind.Field("constraintCount", constraintCount).AtLeast(1, "a count");
    bind.Field("spacing", spacing);
    bind.Finish();
}

}  // namespace engine

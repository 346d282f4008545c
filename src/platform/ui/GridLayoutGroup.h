#pragma once
// Children in cells of one size, row by row from the upper-left: as many
// columns as fit the inner width ("Flexible"), or a fixed number of columns
// or rows. The block of cells is placed by childAlignment.
//
// Layout fields, besides padding and childAlignment: "cellSize" ([w, h]),
// "spacing" ([x, y]), "constraint" ("Flexible", "FixedColumnCount",
// "FixedRowCount"), "constraintCount".
#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2    cellSize{100, 100};
    Vector2    spacing{};
    Constraint constraint      = Constraint::Flexible;
    int        constraintCount = 2;

    // Columns used for `count` children in an inner width.
    int ColumnsFor(int count, float innerWidth) const;

    void    Arrange(const Rect& rect) override;
    Vector2 PreferredSize(const Rect& rect) override;
    void    Configure(const nlohmann::json& fields, const std::string& where) override;
};

}  // namespace engine

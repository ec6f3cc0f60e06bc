#pragma once
// Children in rows of equal cells, such as a collection of badges.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

/// Puts the children into cells of `CellSize`, row by row from the upper left, `Spacing` apart;
/// the block of cells sits in the group by its child alignment. A row holds `ColumnCount` cells,
/// or as many as fit the inner width when it is 0 (at least one).
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size);
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing);
    int ColumnCount() const { return m_columnCount; }
    void SetColumnCount(int columns);

    /// The columns a row holds in the group's current size.
    int EffectiveColumnCount() const;

    void ArrangeChildren() override;

private:
    Vec2 m_cellSize{100.0f, 100.0f};
    Vec2 m_spacing{};
    int m_columnCount = 0;
};

}  // namespace engine::ui

/*
 * Lays children out in equal cells, row by row from the top left, with the whole block aligned
 * inside the padding. Setters only mark the layout dirty; ArrangeChildren does the work, counting
 * the children first because the block's size must be known before the first one is placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::SetCellSize(Vec2 size) {
    m_cellSize = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vec2 spacing) {
    m_spacing = spacing;
    SetDirty();
}

void GridLayoutGroup::SetColumnCount(int columns) {
    m_columnCount = std::max(columns, 0);
    SetDirty();
}

int GridLayoutGroup::EffectiveColumnCount() const {
    if (m_columnCount > 0) return m_columnCount;
    const auto* rect = GetComponent<RectTransform>();
    const float width = (rect != nullptr ? rect->Size().x : 0.0f) - GetPadding().left - GetPadding().right;
    const float step = m_cellSize.x + m_spacing.x;
    // Also catches NaN, and keeps the division below from a zero step.
    if (!(step > 0.0f)) return 1;
    // The last column needs no gap after it, hence the extra spacing: width 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3.
    return std::max(1, static_cast<int>(std::floor((width + m_spacing.x) / step)));
}

void GridLayoutGroup::ArrangeChildren() {
    const Vec2 size = BeginArrange();
    const Padding padding = GetPadding();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const int columns = EffectiveColumnCount();

    int count = 0;
    ForEachLayoutChild(Object(), [&count](RectTransform&) { ++count; });
    if (count == 0) return;
    // Two children in five columns are aligned as a block two wide.
    const int usedColumns = std::min(columns, count);
    // Rounds up: 7 children in 3 columns take 9 / 3 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const float blockWidth =
        static_cast<float>(usedColumns) * m_cellSize.x + static_cast<float>(usedColumns - 1) * m_spacing.x;
    const float blockHeight = static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y;
    const float left = padding.left + (inner.x - blockWidth) * HorizontalFactor(ChildAlignment());
    const float top = padding.top + (inner.y - blockHeight) * VerticalFactorFromTop(ChildAlignment());

    int index = 0;
    ForEachLayoutChild(Object(), [&](RectTransform& child) {
        const int column = index % columns;
        const int row = index / columns;
        PlaceChild(child, left + static_cast<float>(column) * (m_cellSize.x + m_spacing.x),
                   top + static_cast<float>(row) * (m_cellSize.y + m_spacing.y), m_cellSize.x, m_cellSize.y);
        ++index;
    });
}

}  // namespace engine::ui

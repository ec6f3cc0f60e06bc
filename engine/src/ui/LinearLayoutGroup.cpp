/*
 * Places children one after another along a main axis, vertical or horizontal, and aligns them
 * across it. ArrangeChildren runs through the children twice: the first pass counts and measures
 * them, the second places them from the start offset those totals give.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace engine::ui {

void LinearLayoutGroup::SetSpacing(float spacing) {
    m_spacing = spacing;
    SetDirty();
}

void LinearLayoutGroup::SetChildControlWidth(bool control) {
    m_controlWidth = control;
    SetDirty();
}

void LinearLayoutGroup::SetChildControlHeight(bool control) {
    m_controlHeight = control;
    SetDirty();
}

void LinearLayoutGroup::ArrangeChildren() {
    const Vec2 size = BeginArrange();
    const Padding padding = GetPadding();
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // From here on main and cross stand for height and width in a vertical group, width and height
    // in a horizontal one.
    const float innerMain = m_vertical ? inner.y : inner.x;
    const float innerCross = m_vertical ? inner.x : inner.y;
    const bool controlMain = m_vertical ? m_controlHeight : m_controlWidth;
    const bool controlCross = m_vertical ? m_controlWidth : m_controlHeight;

    int count = 0;
    float sumMain = 0.0f;
    ForEachLayoutChild(Object(), [&](RectTransform& child) {
        ++count;
        const Vec2 childSize = child.Size();
        sumMain += m_vertical ? childSize.y : childSize.x;
    });
    if (count == 0) return;

    const float gaps = m_spacing * static_cast<float>(count - 1);
    // Equal parts of what the gaps leave: 320 inside with three children and gaps of 10 gives 300
    // / 3 = 100. Gaps wider than the room give 0, not a negative size.
    const float share = std::max((innerMain - gaps) / static_cast<float>(count), 0.0f);
    const float total = (controlMain ? share * static_cast<float>(count) : sumMain) + gaps;
    const TextAnchor alignment = ChildAlignment();
    const float mainFactor = m_vertical ? VerticalFactorFromTop(alignment) : HorizontalFactor(alignment);
    const float crossFactor = m_vertical ? HorizontalFactor(alignment) : VerticalFactorFromTop(alignment);

    // Spare room is split by the alignment: 300 inside, 200 used and a factor of 0.5 start at 50.
    // Children that need more than the room can make this negative.
    float along = (innerMain - total) * mainFactor;
    ForEachLayoutChild(Object(), [&](RectTransform& child) {
        // Read before PlaceChild, which overwrites the child's anchors and size.
        const Vec2 childSize = child.Size();
        const float main = controlMain ? share : (m_vertical ? childSize.y : childSize.x);
        const float cross = controlCross ? innerCross : (m_vertical ? childSize.x : childSize.y);
        const float across = (innerCross - cross) * crossFactor;
        if (m_vertical)
            PlaceChild(child, padding.left + across, padding.top + along, cross, main);
        else
            PlaceChild(child, padding.left + along, padding.top + across, main, cross);
        along += main + m_spacing;
    });
}

}  // namespace engine::ui

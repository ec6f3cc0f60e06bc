#pragma once
// Children in one row or one column.

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

/// Stacks the children along one axis with `Spacing` between them. On each axis a group either
/// controls the children's size (the cross axis: the inner size; the main axis: equal shares of
/// it) or keeps the size each child has.
class LinearLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return m_controlWidth; }
    void SetChildControlWidth(bool control);
    bool ChildControlHeight() const { return m_controlHeight; }
    void SetChildControlHeight(bool control);

    void ArrangeChildren() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
    float m_spacing = 0.0f;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
};

}  // namespace engine::ui

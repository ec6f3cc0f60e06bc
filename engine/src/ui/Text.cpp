/*
 * Emits a string as a single text item and answers size questions about it through the shared text
 * measurer. LineCount depends on the wrap width, PreferredHeight builds on it, and PreferredWidth
 * looks at explicit line breaks only.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/TextWrap.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "ui/UiTree.h"

namespace engine::ui {

Text::Text() {
    // Raycast skips text, so a press on a label reaches the graphic beneath it.
    SetRaycastTarget(false);
    SetColor(DEFAULT_COLOR);
}

Text::Text(std::string text) : Text() { m_text = std::move(text); }

// NaN is replaced first because std::max would return it unchanged.
void Text::SetFontSize(float size) { m_fontSize = std::isnan(size) ? 1.0f : std::max(size, 1.0f); }

float Text::WrapWidth() const {
    if (m_horizontalOverflow != HorizontalWrapMode::Wrap) return 0.0f;
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->Size().x : 0.0f;
}

int Text::LineCount() const {
    if (m_text.empty()) return 0;
    ITextMeasurer& measurer = GetTextMeasurer();
    // The width rounds down and each piece up, so rounding never makes a line seem to fit: 99.8
    // becomes 99 and 99.2 becomes 100.
    const auto lines = WrapText(m_text, static_cast<int>(std::floor(WrapWidth())), [&](std::string_view piece) {
        return static_cast<int>(std::ceil(measurer.LineWidth(m_font, m_fontSize, piece)));
    });
    return static_cast<int>(lines.size());
}

float Text::PreferredWidth() const {
    ITextMeasurer& measurer = GetTextMeasurer();
    float widest = 0.0f;
    std::string_view rest = m_text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        widest = std::max(widest, measurer.LineWidth(m_font, m_fontSize, rest.substr(0, end)));
        if (end == std::string_view::npos) break;
        // Steps over the break too; a trailing one leaves nothing to measure.
        rest.remove_prefix(end + 1);
    }
    return widest;
}

float Text::PreferredHeight() const {
    return static_cast<float>(LineCount()) * GetTextMeasurer().LineHeight(m_font, m_fontSize) * m_lineSpacing;
}

void Text::AddDrawItems(DrawContext& context) {
    if (m_text.empty() || !context.Visible(context.ScreenRect())) return;
    DrawItem& item = context.AddItem(DrawKind::Text);
    item.text = m_text;
    item.font = m_font;
    item.fontSize = m_fontSize * context.PixelScale();
    item.alignment = m_alignment;
    item.wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    item.lineSpacing = m_lineSpacing;
    if (m_verticalOverflow == VerticalWrapMode::Truncate) {
        // Cut above and below the rectangle only: a line that may run past the sides still shows.
        constexpr float WIDE = std::numeric_limits<float>::max() / 4.0f;
        // A quarter of the largest float keeps both the doubled width and the right edge finite.
        const RectF band{-WIDE, context.ScreenRect().y, 2.0f * WIDE, context.ScreenRect().h};
        const RectF* outer = item.clipped ? &item.clip : nullptr;
        // A clip already on the item is narrowed, not replaced.
        item.clip = detail::UiTree::Intersect(band, outer);
        item.clipped = true;
    }
}

}  // namespace engine::ui

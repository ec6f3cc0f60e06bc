#pragma once
// A text drawn in its rectangle: font, size, colour, alignment, wrapping.

#include <string>

#include "engine/render/Fonts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

enum class HorizontalWrapMode {
    Wrap,      ///< lines break to fit the rectangle's width
    Overflow,  ///< lines break only at "\n" and may run past the sides
};

enum class VerticalWrapMode {
    Truncate,  ///< what runs past the rectangle is cut off
    Overflow,  ///< lines may run past the top and bottom
};

/// A label. Its size is in canvas units (scaled to pixels with the canvas and the scales above);
/// the font is a role, the display face for titles and numbers or the body face for reading.
/// Texts take no presses by default (`RaycastTarget` false), so a button's label never hides
/// the button; switch it on for a tappable text.
class Text final : public Graphic {
public:
    static constexpr float DEFAULT_FONT_SIZE = 40.0f;
    static constexpr Color DEFAULT_COLOR{0.2f, 0.2f, 0.2f, 1.0f};

    Text();
    explicit Text(std::string text);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }

    FontFace Font() const { return m_font; }
    void SetFont(FontFace font) { m_font = font; }
    float FontSize() const { return m_fontSize; }
    /// Sizes below 1 become 1.
    void SetFontSize(float size);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment) { m_alignment = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
    /// Distance between lines as a multiple of the font's line height.
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

    /// Width of the widest line (breaking only at "\n"), in canvas units, as measured now.
    float PreferredWidth() const;
    /// Height of all lines when wrapped as set to the rectangle's current width.
    float PreferredHeight() const;
    /// Number of lines the text takes in the rectangle's current width.
    int LineCount() const;

protected:
    void AddDrawItems(DrawContext& context) override;

private:
    float WrapWidth() const;

    std::string m_text;
    FontFace m_font = FontFace::Body;
    float m_fontSize = DEFAULT_FONT_SIZE;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1.0f;
};

}  // namespace engine::ui

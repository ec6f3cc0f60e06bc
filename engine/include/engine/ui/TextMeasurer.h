#pragma once
// How the interface measures text, with an estimate for when no fonts are loaded.

#include <string_view>

#include "engine/render/Fonts.h"

namespace engine::ui {

/// Measures text for layout. The window side implements it with its font cache; headless runs
/// use `EstimatedTextMeasurer`. Sizes are in the units of `size` (a font `size` units tall gives
/// widths in the same units).
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    /// Width of the text drawn on one line.
    virtual float LineWidth(FontFace face, float size, std::string_view text) = 0;
    /// Distance between the tops of two lines.
    virtual float LineHeight(FontFace face, float size) = 0;
};

/// A font-free estimate: 0.55 of the size per character, a full size for wide characters
/// (emoji and East Asian scripts), lines 1.25 sizes apart. Close enough for layout decisions
/// in tests and headless play.
class EstimatedTextMeasurer final : public ITextMeasurer {
public:
    float LineWidth(FontFace face, float size, std::string_view text) override;
    float LineHeight(FontFace face, float size) override;
};

/// The measurer in use: the one set, else the estimate.
ITextMeasurer& GetTextMeasurer();
/// Sets the measurer (nullptr: back to the estimate). Whoever sets one clears it before it goes.
/// Engine resets leave it alone, since the window that set it outlives them.
void SetTextMeasurer(ITextMeasurer* measurer);

}  // namespace engine::ui

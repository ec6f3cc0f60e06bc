/*
 * Estimates line sizes from code point ranges and the font size alone, ignoring the font face.
 * Callers reach a measurer through the current context, and the estimate stands in while none is
 * set there.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/app/Context.h"
#include "engine/render/Utf8.h"

namespace engine::ui {
namespace {

// Share of the font size a code point takes in the estimate.
float EstimatedAdvance(char32_t c) {
    // Combining marks, the zero width joiner and variation selectors modify a neighbouring
    // character, so they add no width.
    if ((c >= 0x0300 && c <= 0x036F) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return 0.0f;
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2E80 && c <= 0xA4CF) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
                      (c >= 0x1F000 && c <= 0x1FAFF) || c >= 0x20000;
    return wide ? 1.0f : 0.55f;
}

}  // namespace

float EstimatedTextMeasurer::LineWidth(FontFace, float size, std::string_view text) {
    float width = 0.0f;
    // Steps by whole UTF-8 sequences, not bytes. At size 20, two narrow characters and a wide one
    // give 11 + 11 + 20 = 42.
    for (std::size_t i = 0; i < text.size(); i += utf8::SequenceLength(text, i)) {
        width += EstimatedAdvance(utf8::DecodeAt(text, i)) * size;
    }
    return width;
}

float EstimatedTextMeasurer::LineHeight(FontFace, float size) { return 1.25f * size; }

ITextMeasurer& GetTextMeasurer() {
    static EstimatedTextMeasurer estimate;
    ITextMeasurer* measurer = Context::Current().TextMeasurer();
    return measurer != nullptr ? *measurer : estimate;
}

void SetTextMeasurer(ITextMeasurer* measurer) { Context::Current().SetTextMeasurer(measurer); }

}  // namespace engine::ui

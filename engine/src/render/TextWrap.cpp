#include "engine/render/TextWrap.h"

#include <utility>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

// Splits a word too wide for any line between code points; every piece holds at least one code
// point so that a line narrower than a single glyph still makes progress. The last piece stays
// open for the words that follow.
void SplitWord(std::string_view word, int maxWidth, const MeasureText& measure, std::vector<std::string>& lines,
               std::string& current) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = utf8::SequenceLength(word, i);
        const std::string_view codePoint = word.substr(i, length);
        if (!piece.empty()) {
            std::string candidate = piece;
            candidate += codePoint;
            if (measure(candidate) > maxWidth) lines.push_back(std::exchange(piece, {}));
        }
        piece += codePoint;
        i += length;
    }
    current = std::move(piece);
}

void WrapParagraph(std::string_view paragraph, int maxWidth, const MeasureText& measure,
                   std::vector<std::string>& lines) {
    std::size_t wordStart = paragraph.find_first_not_of(' ');
    if (wordStart == std::string_view::npos) {
        lines.emplace_back();
        return;
    }
    // Spaces before the first word are indentation and kept; every other gap that ends up at a
    // break is dropped.
    std::string_view gap = paragraph.substr(0, wordStart);
    std::string current;
    while (wordStart != std::string_view::npos) {
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);

        std::string candidate = current;
        candidate += gap;
        candidate += word;
        if (measure(candidate) <= maxWidth) {
            current = std::move(candidate);
        } else {
            if (!current.empty()) lines.push_back(std::exchange(current, {}));
            if (measure(word) <= maxWidth) {
                current = std::string(word);
            } else {
                SplitWord(word, maxWidth, measure, lines, current);
            }
        }
        wordStart = paragraph.find_first_not_of(' ', wordEnd);
        if (wordStart != std::string_view::npos) gap = paragraph.substr(wordEnd, wordStart - wordEnd);
    }
    lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            WrapParagraph(paragraph, maxWidth, measure, lines);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace engine

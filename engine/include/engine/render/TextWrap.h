#pragma once
// Breaking a text into lines that fit a width, given a way to measure a piece of text.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Answers the width in pixels of a piece of text drawn on one line.
using MeasureText = std::function<int(std::string_view)>;

/// Lines of `text` no wider than `maxWidth`, breaking at spaces; a line break ("\n") always breaks.
/// The spaces at a break are dropped; a word wider than the line is split between code points.
/// `maxWidth` <= 0 breaks only at line breaks. An empty text is one empty line.
std::vector<std::string> WrapText(std::string_view text, int maxWidth, const MeasureText& measure);

}  // namespace engine

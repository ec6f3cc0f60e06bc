#pragma once
// UTF-8 decoding and encoding for texts the drawing layer splits or inspects.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

/// The replacement character a malformed byte decodes to, so a broken text stays visible.
inline constexpr char32_t REPLACEMENT = U'\uFFFD';

/// Byte length of the code point that starts at `index`; 1 for a malformed or truncated sequence.
std::size_t SequenceLength(std::string_view text, std::size_t index);

/// The code point that starts at `index` (REPLACEMENT when malformed).
char32_t DecodeAt(std::string_view text, std::size_t index);

/// All code points of a text.
std::vector<char32_t> Decode(std::string_view text);

/// Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become REPLACEMENT.
void Append(std::string& out, char32_t codePoint);

}  // namespace engine::utf8

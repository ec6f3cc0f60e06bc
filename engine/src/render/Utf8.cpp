/*
 * Reads and writes UTF-8 one code point at a time. SequenceLength holds the rules of validity and
 * the decoders rely on it: a byte that starts no valid sequence has length 1, and DecodeAt turns
 * it into REPLACEMENT. A walk over broken text therefore still moves forward and stops at its end.
 */
#include "engine/render/Utf8.h"

namespace engine::utf8 {
namespace {
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }
}  // namespace

std::size_t SequenceLength(std::string_view text, std::size_t index) {
    if (index >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 0;
    // The allowed range of the second byte rules out overlong forms, surrogates and values past
    // U+10FFFF, which a decoder must not accept.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, so they fall through to the last branch like
    // stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    // A sequence cut off by the end of the text counts as one bad byte, which keeps the reads
    // below in bounds.
    if (index + length > text.size()) return 1;
    const auto second = static_cast<unsigned char>(text[index + 1]);
    if (second < low || second > high) return 1;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[index + i]))) return 1;
    }
    return length;
}

char32_t DecodeAt(std::string_view text, std::size_t index) {
    const std::size_t length = SequenceLength(text, index);
    if (length == 0) return REPLACEMENT;
    const auto lead = static_cast<unsigned char>(text[index]);
    // Length 1 means either ASCII or a bad byte; the lead byte tells which.
    if (length == 1) return lead < 0x80 ? char32_t{lead} : REPLACEMENT;
    // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, and the value goes
    // 0x2, 0x82, 0x20AC.
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (static_cast<unsigned char>(text[index + i]) & 0x3Fu);
    }
    return value;
}

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> codePoints;
    // No code point takes less than one byte, so this is enough for any text.
    codePoints.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(text, i)) {
        codePoints.push_back(DecodeAt(text, i));
    }
    return codePoints;
}

void Append(std::string& out, char32_t codePoint) {
    // Surrogates and values past the Unicode range have no valid encoding, so they are replaced
    // before the length is chosen.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = REPLACEMENT;
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace engine::utf8

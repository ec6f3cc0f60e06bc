/*
 * Checks UTF-8 decoding against a table of byte strings, then sends code points through Append and
 * back through Decode. Malformed input is part of the contract: it turns into REPLACEMENT and does
 * not stop the decoding.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::utf8::REPLACEMENT;

struct DecodeCase {
    const char* name;
    std::string_view text;
    std::vector<char32_t> expected;
};

TEST(Utf8, DecodesWellFormedAndReplacesMalformedBytes) {
    // Malformed bytes are replaced one by one, not per sequence: F4 90 80 80 gives four
    // replacements. A lead byte does not swallow what follows it, so E2 before 'a' gives one
    // replacement and then 'a'. That literal is in two pieces because 'a' is a hex digit and would
    // otherwise join the escape.
    const DecodeCase cases[] = {
        {"ascii", "Ab", {U'A', U'b'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x8D\x9E", {0x1F35E}},
        {"emoji with selector", "\xE2\x9D\xA4\xEF\xB8\x8F", {0x2764, 0xFE0F}},
        {"overlong slash", "\xC0\xAF", {REPLACEMENT, REPLACEMENT}},
        {"overlong three bytes", "\xE0\x80\xAF", {REPLACEMENT, REPLACEMENT, REPLACEMENT}},
        {"surrogate", "\xED\xA0\x80", {REPLACEMENT, REPLACEMENT, REPLACEMENT}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {REPLACEMENT, REPLACEMENT, REPLACEMENT, REPLACEMENT}},
        {"truncated at the end", "a\xF0\x9F", {U'a', REPLACEMENT, REPLACEMENT}},
        {"stray continuation", "\x80z", {REPLACEMENT, U'z'}},
        {"lead byte before ascii",
         "\xE2"
         "a",
         {REPLACEMENT, U'a'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::utf8::Decode(c.text), c.expected) << c.name;
    }
}

TEST(Utf8, AppendRoundTripsAndRefusesNonCharacters) {
    // Mostly the edges of the encoded lengths: 0x7FF is the last two-byte value, 0x800 the first
    // of three bytes, 0x10000 the first of four.
    for (char32_t cp : {char32_t{0x41}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFF}, char32_t{0x10000},
                        char32_t{0x1FAC2}, char32_t{0x10FFFF}}) {
        std::string text;
        engine::utf8::Append(text, cp);
        EXPECT_EQ(engine::utf8::Decode(text), std::vector<char32_t>{cp}) << std::hex << static_cast<unsigned>(cp);
    }
    for (char32_t bad : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string text;
        engine::utf8::Append(text, bad);
        // Append writes the replacement character for such a value; it does not leave the text
        // empty.
        EXPECT_EQ(engine::utf8::Decode(text), std::vector<char32_t>{REPLACEMENT});
    }
}

}  // namespace

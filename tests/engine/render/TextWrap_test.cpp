/*
 * Runs a table of texts through engine::WrapText and compares the resulting lines. The measuring
 * function is passed in and counts decoded code points, so no font is involved. The rows are
 * independent, and a row's name is printed when its lines differ.
 */
#include "engine/render/TextWrap.h"

#include <gtest/gtest.h>

#include "engine/render/Utf8.h"

namespace {

// Ten pixels per code point, so widths in the cases read as character counts.
int TenPerCodePoint(std::string_view text) { return static_cast<int>(engine::utf8::Decode(text).size()) * 10; }

struct WrapCase {
    const char* name;
    std::string_view text;
    // In pixels. At 0 there is no limit, and only line breaks in the text split it.
    int width;
    std::vector<std::string> lines;
};

TEST(TextWrap, BreaksAtSpacesLineBreaksAndInsideLongWords) {
    // "hello world" measures 110, so width 110 keeps it on one line and 109 breaks it at the
    // space. A gap disappears only where a break falls: "one   two" at 50 loses its three spaces,
    // while "a  b" at 100 keeps both of its own.
    const WrapCase cases[] = {
        {"empty text is one empty line", "", 100, {""}},
        {"no width breaks only at line breaks", "hello world\nagain", 0, {"hello world", "again"}},
        {"fits exactly", "hello world", 110, {"hello world"}},
        {"one pixel short", "hello world", 109, {"hello", "world"}},
        {"line break", "a\nb", 100, {"a", "b"}},
        {"windows line break", "a\r\nb", 100, {"a", "b"}},
        {"blank line kept", "a\n\nb", 100, {"a", "", "b"}},
        {"final line break", "a\n", 100, {"a", ""}},
        {"indentation kept", "  go on", 100, {"  go on"}},
        {"gap at a break dropped", "one   two", 50, {"one", "two"}},
        {"inner gap kept", "a  b", 100, {"a  b"}},
        {"trailing spaces dropped", "word   ", 100, {"word"}},
        {"spaces only", "   ", 100, {""}},
        {"long word split", "abcdefghij", 30, {"abc", "def", "ghi", "j"}},
        {"words after a split join its tail", "ab abcdefg h", 40, {"ab", "abcd", "efg", "h"}},
        {"narrower than one glyph still progresses", "xy", 5, {"x", "y"}},
        {"splits between code points, not bytes", "\xC3\xA9\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"sentence", "Cook a fancy dinner for two", 120, {"Cook a fancy", "dinner for", "two"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::WrapText(c.text, c.width, TenPerCodePoint), c.lines) << c.name;
    }
}

}  // namespace

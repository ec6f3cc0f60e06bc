#include "engine/render/FontCache.h"

#include <sstream>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"

namespace {

using engine::FontFace;
using engine::TextAlign;
using engine::TextStyle;

constexpr const char* PARAGRAPH =
    "I finally have a free evening. Cook a fancy dinner for two, or order a pizza and watch a film?";

TextStyle Style(FontFace face, int size, int wrap = 0, TextAlign align = TextAlign::Left) {
    TextStyle style;
    style.face = face;
    style.size = size;
    style.wrapWidth = wrap;
    style.align = align;
    return style;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(FontCache, SameKeyAnswersTheCachedTextureWhateverTheColour) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::FontCache& cache = renderer->Text();

    TextStyle style = Style(FontFace::Display, 48);
    const engine::TextureRegion first = cache.Get(style, "1250");
    ASSERT_FALSE(first.IsEmpty());
    style.color = engine::Color::FromRgb(0xE07A5F);
    EXPECT_EQ(cache.Get(style, "1250"), first);
    auto stats = cache.GetStats();
    EXPECT_EQ(stats.misses, 1u);
    EXPECT_EQ(stats.hits, 1u);

    // Each part of the key makes its own texture.
    const TextStyle others[] = {Style(FontFace::Body, 48), Style(FontFace::Display, 40),
                                Style(FontFace::Display, 48, 300), Style(FontFace::Display, 48, 0, TextAlign::Center)};
    for (const auto& other : others) EXPECT_FALSE(cache.Get(other, "1250").IsEmpty());
    EXPECT_EQ(cache.GetStats().entries, 5u);
    EXPECT_EQ(cache.GetStats().misses, 5u);
}

TEST(FontCache, BoundsEvictTheLeastRecentlyUsedText) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::FontCacheSettings settings;
    settings.maxEntries = 2;
    engine::FontCache cache(renderer->NativeRenderer(), settings);
    const TextStyle style = Style(FontFace::Body, 24);

    cache.Get(style, "alpha");
    cache.Get(style, "beta");
    cache.Get(style, "alpha");  // beta is now the oldest
    cache.Get(style, "gamma");
    EXPECT_EQ(cache.GetStats().entries, 2u);
    EXPECT_EQ(cache.GetStats().evictions, 1u);

    const auto missesBefore = cache.GetStats().misses;
    cache.Get(style, "alpha");
    EXPECT_EQ(cache.GetStats().misses, missesBefore) << "alpha was used recently and must still be cached";
    cache.Get(style, "beta");
    EXPECT_EQ(cache.GetStats().misses, missesBefore + 1) << "beta was the least recently used";

    // A byte bound smaller than one text still keeps the newest, so a caller's texture stays valid.
    engine::FontCacheSettings tiny;
    tiny.maxBytes = 16;
    engine::FontCache small(renderer->NativeRenderer(), tiny);
    small.Get(style, "one");
    const engine::TextureRegion two = small.Get(style, "two");
    ASSERT_FALSE(two.IsEmpty());
    EXPECT_EQ(small.GetStats().entries, 1u);
    EXPECT_EQ(small.GetStats().bytes, static_cast<std::size_t>(two.source.w * two.source.h * 4));
}

TEST(FontCache, MeasureMatchesTheRenderedTexture) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::FontCache& cache = renderer->Text();
    struct Case {
        TextStyle style;
        std::string text;
    };
    const Case cases[] = {
        {Style(FontFace::Display, 72), "Daymerge"},
        {Style(FontFace::Display, 40), "12 345"},
        {Style(FontFace::Body, 32), "Order a pizza"},
        {Style(FontFace::BodyBold, 28), "Go!"},
        {Style(FontFace::Body, 32, 400), PARAGRAPH},
        {Style(FontFace::Body, 32, 400, TextAlign::Center), PARAGRAPH},
        {Style(FontFace::Body, 32, 0, TextAlign::Right), "first line\nsecond, longer line"},
        {Style(FontFace::Body, 30), "caf\xC3\xA9 na\xC3\xAFve"},
    };
    for (const auto& c : cases) {
        const engine::Vec2Int measured = cache.Measure(c.style, c.text);
        const engine::TextureRegion region = cache.Get(c.style, c.text);
        ASSERT_FALSE(region.IsEmpty()) << c.text;
        EXPECT_EQ(measured.x, region.source.w) << c.text;
        EXPECT_EQ(measured.y, region.source.h) << c.text;
    }
}

TEST(FontCache, WrappedLinesFitTheWidthAndKeepEveryWord) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::FontCache& cache = renderer->Text();
    for (int width : {200, 320, 460}) {
        const TextStyle style = Style(FontFace::Body, 32, width);
        const auto lines = cache.Wrap(style, PARAGRAPH);
        EXPECT_GT(lines.size(), 1u);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(cache.Measure(Style(FontFace::Body, 32), line).x, width) << line;
            joined += line + " ";
        }
        EXPECT_EQ(Words(joined), Words(PARAGRAPH));
        EXPECT_EQ(cache.Measure(style, PARAGRAPH).y,
                  cache.LineHeight(FontFace::Body, 32) * static_cast<int>(lines.size() - 1) +
                      cache.Measure(Style(FontFace::Body, 32), "x").y);
    }
}

TEST(FontCache, EmptyTextsAndBadSizesDrawNothing) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::FontCache& cache = renderer->Text();
    EXPECT_TRUE(cache.Get(Style(FontFace::Body, 32), "").IsEmpty());
    EXPECT_TRUE(cache.Get(Style(FontFace::Body, 32, 100), "   ").IsEmpty());
    EXPECT_TRUE(cache.Get(Style(FontFace::Body, 0), "zero").IsEmpty());
    EXPECT_TRUE(cache.Get(Style(FontFace::Body, -5), "negative").IsEmpty());
    EXPECT_EQ(cache.Measure(Style(FontFace::Body, 32), ""), engine::Vec2Int{});
    EXPECT_EQ(cache.LineHeight(FontFace::Body, 0), 0);
}

}  // namespace

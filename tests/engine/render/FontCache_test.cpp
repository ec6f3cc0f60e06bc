/*
 * Checks the cache that renders texts into textures and reuses them by face, size, wrap width,
 * alignment and text. Get answers a region, Measure and Wrap answer the layout without handing out
 * a texture, and GetStats shows hits, misses and evictions, which is how the tests see what the
 * cache did. Short texts share atlas pages while large ones get a texture of their own. Between
 * BeginFrame and EndFrame the bounds may be exceeded, because regions already handed out must stay
 * valid; EndFrame brings the cache back within them. Tests of the bounds build their own small
 * caches, the others use the renderer's.
 */
#include "engine/render/FontCache.h"

#include <sstream>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"

namespace {

using engine::FontFace;
using engine::TextAlign;
using engine::TextStyle;

// Has to break into several lines even at 460, the widest wrap width used below.
constexpr const char* PARAGRAPH =
    "I finally have a free evening. Cook a fancy dinner for two, or order a pizza and watch a film?";

// A wrap width of 0 means the text breaks only at its own line breaks.
TextStyle Style(FontFace face, int size, int wrap = 0, TextAlign align = TextAlign::Left) {
    TextStyle style;
    style.face = face;
    style.size = size;
    style.wrapWidth = wrap;
    style.align = align;
    return style;
}

// Splits at any run of white space, so a space and a line break count the same when wrapped text
// is compared with its source.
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
    // The same region answers both colours, so the colour cannot be part of the rendered texture.
    EXPECT_EQ(cache.Get(style, "1250"), first);
    auto stats = cache.GetStats();
    EXPECT_EQ(stats.misses, 1u);
    EXPECT_EQ(stats.hits, 1u);

    // Each part of the key makes its own texture.
    const TextStyle others[] = {Style(FontFace::Body, 48), Style(FontFace::Display, 40),
                                Style(FontFace::Display, 48, 300), Style(FontFace::Display, 48, 0, TextAlign::Center)};
    for (const auto& other : others) EXPECT_FALSE(cache.Get(other, "1250").IsEmpty());
    // The first text plus four variants, each differing from it in a single field: face, size,
    // wrap width or alignment.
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
    // A third text exceeds the bound of two, so one has to go.
    cache.Get(style, "gamma");
    EXPECT_EQ(cache.GetStats().entries, 2u);
    EXPECT_EQ(cache.GetStats().evictions, 1u);

    const auto missesBefore = cache.GetStats().misses;
    // Alpha has to be looked up before beta. The cache holds alpha and gamma here; fetching beta
    // first would push out alpha, the older of the two, and the check would fail for the wrong
    // reason.
    cache.Get(style, "alpha");
    EXPECT_EQ(cache.GetStats().misses, missesBefore) << "alpha was used recently and must still be cached";
    cache.Get(style, "beta");
    EXPECT_EQ(cache.GetStats().misses, missesBefore + 1) << "beta was the least recently used";

    // A byte bound smaller than one text still keeps the newest, so a caller's texture stays valid.
    engine::FontCacheSettings tiny;
    // Room for four texels at four bytes each, less than any visible text needs.
    tiny.maxBytes = 16;
    engine::FontCache small(renderer->NativeRenderer(), tiny);
    small.Get(style, "one");
    const engine::TextureRegion two = small.Get(style, "two");
    ASSERT_FALSE(two.IsEmpty());
    EXPECT_EQ(small.GetStats().entries, 1u);
    // Four bytes per texel of the newest text alone, so the bytes of the evicted one were
    // subtracted.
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
    // Covers single lines, wrapping, alignment, a line break in the text and accented letters. The
    // letters are written as UTF-8 bytes; a hex escape runs on while hex digits follow, which the
    // space and the "v" after them prevent.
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
        // Measured before Get, so the size cannot be read off a texture that this text already
        // has.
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
            // Measured without a wrap width, which gives the line's natural width.
            EXPECT_LE(cache.Measure(Style(FontFace::Body, 32), line).x, width) << line;
            // The space replaces the one lost at the break; without it the last word of a line and
            // the first of the next would run together.
            joined += line + " ";
        }
        EXPECT_EQ(Words(joined), Words(PARAGRAPH));
        // Each line but the last adds one line height, and the last adds the height of a single
        // rendered line. Three lines make two steps plus one line.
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
    // Sizes of zero and below answer an empty region instead of failing.
    EXPECT_TRUE(cache.Get(Style(FontFace::Body, 0), "zero").IsEmpty());
    EXPECT_TRUE(cache.Get(Style(FontFace::Body, -5), "negative").IsEmpty());
    EXPECT_EQ(cache.Measure(Style(FontFace::Body, 32), ""), engine::Vec2Int{});
    EXPECT_EQ(cache.LineHeight(FontFace::Body, 0), 0);
}

}  // namespace

namespace {

TEST(FontCacheAtlas, ShortTextsShareAPageAndLongOnesGetTheirOwn) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::FontCache& cache = renderer->Text();
    const TextStyle label = Style(FontFace::Display, 40);
    const auto coins = cache.Get(label, "1250");
    const auto energy = cache.Get(label, "12/50");
    const auto go = cache.Get(Style(FontFace::BodyBold, 28), "Go!");
    // Comes first because empty regions could agree on their texture without having been drawn.
    ASSERT_FALSE(coins.IsEmpty() || energy.IsEmpty() || go.IsEmpty());
    EXPECT_EQ(coins.texture, energy.texture);
    EXPECT_EQ(coins.texture, go.texture);
    auto overlap = [](const engine::RectInt& a, const engine::RectInt& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    EXPECT_FALSE(overlap(coins.source, energy.source) || overlap(coins.source, go.source) ||
                 overlap(energy.source, go.source));

    const auto story = cache.Get(Style(FontFace::Body, 32, 460), std::string(PARAGRAPH) + "\n" + PARAGRAPH);
    ASSERT_FALSE(story.IsEmpty());
    EXPECT_NE(story.texture, coins.texture) << "a paragraph is larger than an atlas slot";
    // Starting at the left edge and filling the texture's full width shows that it shares the
    // texture with nothing beside it.
    EXPECT_EQ(story.source.x, 0);
    EXPECT_EQ(story.source.w, story.texture->Width());
}

// A frame queues its draws and submits them at its end: nothing handed out during the frame may
// be evicted or overwritten before then, however small the bounds.
TEST(FontCacheAtlas, TextsOfAFrameStayValidUntilItEnds) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::FontCacheSettings settings;
    // Both bounds are far too small for the twelve labels below, so keeping to them during the
    // frame would have to evict or overwrite something.
    settings.maxEntries = 2;
    settings.atlasPageSize = 128;  // room for a few labels only
    settings.maxAtlasPages = 1;
    engine::FontCache cache(renderer->NativeRenderer(), settings);
    const TextStyle label = Style(FontFace::Display, 30);

    cache.BeginFrame();
    std::vector<std::pair<std::string, engine::TextureRegion>> handed;
    for (int i = 0; i < 12; ++i) {
        // Gives twelve different texts, 1000, 1037 and so on up to 1407, so no label is answered
        // from an earlier one.
        const std::string text = std::to_string(1000 + i * 37);
        handed.emplace_back(text, cache.Get(label, text));
        ASSERT_FALSE(handed.back().second.IsEmpty()) << text;
    }
    // Every text is still there, where it was, and no two share texels.
    for (std::size_t i = 0; i < handed.size(); ++i) {
        // An evicted text would be rendered again and could land elsewhere, so an equal region
        // shows that it stayed in place.
        EXPECT_EQ(cache.Get(label, handed[i].first), handed[i].second) << handed[i].first;
        for (std::size_t j = 0; j < i; ++j) {
            const auto& a = handed[i].second;
            const auto& b = handed[j].second;
            // Labels that found no room on the page sit on another texture and cannot collide with
            // those on it.
            const bool shared = a.texture == b.texture && a.source.x < b.source.x + b.source.w &&
                                b.source.x < a.source.x + a.source.w && a.source.y < b.source.y + b.source.h &&
                                b.source.y < a.source.y + a.source.h;
            EXPECT_FALSE(shared) << handed[i].first << " and " << handed[j].first;
        }
    }
    const auto during = cache.GetStats();
    EXPECT_GT(during.entries, 2u) << "the bound waits for the end of the frame";
    cache.EndFrame();
    // Ending the frame applies the bound that was held back, down to the two entries allowed.
    EXPECT_LE(cache.GetStats().entries, 2u);

    // The next frame finds room again: the full page was emptied at the end of the last one.
    cache.BeginFrame();
    // A text not used before, so it needs a slot of its own and cannot be served from the cache.
    const auto fresh = cache.Get(label, "99999");
    cache.EndFrame();
    ASSERT_FALSE(fresh.IsEmpty());
    EXPECT_GE(cache.GetStats().atlasResets, 1u);
}

}  // namespace

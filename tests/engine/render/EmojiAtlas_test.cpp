/*
 * Checks the atlas that draws emoji into cells of shared texture pages and answers a region for
 * each text. Find normalises a text to a key, draws its picture on first use and falls back to the
 * placeholder when there is no single glyph for it. Since the fallback is a visible region too,
 * the tests tell a real picture by Contains, by GlyphCount or by comparing with Placeholder. Most
 * tests use the renderer's own atlas; those that need other settings build one on the same
 * renderer. The cache file test creates several atlases in turn, with the file as the one thing
 * they share.
 */
#include "engine/render/EmojiAtlas.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "FixtureAssert.h"
#include "RenderTestSupport.h"
#include "TempDir.h"
#include "engine/log/Log.h"
#include "engine/log/LogSinks.h"
#include "engine/render/Texture.h"

namespace {

using render_test::Utf8;

// Every picture the game names: items, generators, badges, stats, seasons, cell states, interface
// and character stages.
constexpr char32_t GAME_PICTURES[] = {
    0x1F35E, 0x1F96A, 0x1F355, 0x1F363, 0x1F371, 0x1F99E, 0x1F382, 0x1F4C4, 0x1F4D1, 0x1F5D2, 0x1F4D3, 0x1F4DA, 0x1F5C2,
    0x1F4F1, 0x1F5A5, 0x1F4BB, 0x1F388, 0x1F3A0, 0x1F3A1, 0x1F3A2, 0x1F386, 0x1F3D6, 0x1F3D9, 0x1F9FA, 0x1F4BC, 0x1F381,
    0x1F534, 0x1F535, 0x1F7E2, 0x1F7E1, 0x1F973, 0x2696,  0x1F634, 0x1F91D, 0x1F457, 0x1F98B, 0x1F4A1, 0x1F498, 0x1F9D8,
    0x1F436, 0x1F431, 0x1FAC2, 0x1F576, 0x1F4E3, 0x1F3C6, 0x1F60A, 0x2764,  0x1F6CB, 0x1F9E0, 0x2600,  0x1F342, 0x2744,
    0x1F338, 0x1F512, 0x2601,  0x1F4E6, 0x1F31F, 0x26A1,  0x1FA99, 0x2699,  0x1F4C5, 0x1F9D2, 0x1F9D1, 0x1F9D3,
};

// The comparisons are strict, so cells that only touch do not overlap: one at x 0 with width 66
// and one at x 66 give 66 < 66, which is false.
bool Overlap(engine::RectInt a, engine::RectInt b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Regions on one page never share a texel, and all lie inside the page.
void ExpectDisjointInsidePages(const std::vector<engine::TextureRegion>& regions) {
    // Compares each pair once. Equal coordinates on different textures are different texels, so
    // only pairs on the same page count.
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const auto& a = regions[i];
        // Comes before the size checks, which read through the region's texture.
        FIXTURE_ASSERT(!a.IsEmpty());
        EXPECT_GE(a.source.x, 0);
        EXPECT_GE(a.source.y, 0);
        EXPECT_LE(a.source.x + a.source.w, a.texture->Width());
        EXPECT_LE(a.source.y + a.source.h, a.texture->Height());
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const auto& b = regions[j];
            if (a.texture == b.texture) {
                EXPECT_FALSE(Overlap(a.source, b.source)) << i << " and " << j;
            }
        }
    }
}

TEST(EmojiAtlas, EveryGamePictureHasItsOwnCellOnOnePage) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    auto& atlas = renderer->Emoji();
    ASSERT_TRUE(atlas.FontLoaded());

    // The placeholder fills a cell of its own, so it joins the overlap check.
    std::vector<engine::TextureRegion> regions{atlas.Placeholder()};
    for (char32_t cp : GAME_PICTURES) {
        const std::string text = Utf8({cp});
        const auto region = atlas.Find(text);
        EXPECT_TRUE(atlas.Contains(text)) << std::hex << static_cast<unsigned>(cp);
        EXPECT_EQ(region.source.w, atlas.Settings().cellSize);
        regions.push_back(region);
    }
    // The placeholder is not counted. Two listed pictures sharing one entry would make the count
    // fall short.
    EXPECT_EQ(atlas.GlyphCount(), std::size(GAME_PICTURES));
    EXPECT_EQ(atlas.PageCount(), 1u) << "the game's pictures must share one texture";
    ExpectDisjointInsidePages(regions);
}

TEST(EmojiAtlas, SpellingsWithAndWithoutSelectorShareOnePicture) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    auto& atlas = renderer->Emoji();
    for (char32_t cp :
         {char32_t{0x2696}, char32_t{0x2764}, char32_t{0x2600}, char32_t{0x2744}, char32_t{0x26A1}, char32_t{0x2699}}) {
        const auto plain = atlas.Find(Utf8({cp}));
        // 0xFE0F is the variation selector that asks for the colour form. It changes how a
        // character is shown, not which picture is meant.
        const auto selected = atlas.Find(Utf8({cp, 0xFE0F}));
        EXPECT_EQ(plain.texture, selected.texture);
        EXPECT_EQ(plain.source, selected.source);
        // Two spellings that both fell back to the placeholder would pass the equality checks
        // above; this rules that out.
        EXPECT_NE(plain.source, atlas.Placeholder().source);
    }
    // Six characters in twelve spellings give six pictures.
    EXPECT_EQ(atlas.GlyphCount(), 6u);
}

TEST(EmojiAtlas, SequencesRenderAsOnePicture) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    auto& atlas = renderer->Emoji();
    // A skin tone and a joined family: shaped into one glyph each, not drawn as their parts.
    for (const std::string& text : {Utf8({0x1F44D, 0x1F3FD}), Utf8({0x1F468, 0x200D, 0x1F469, 0x200D, 0x1F467})}) {
        // 0x1F3FD is a skin tone modifier and 0x200D the zero width joiner, so the second text is
        // five code points that must come out as one picture.
        EXPECT_NE(atlas.Find(text).source, atlas.Placeholder().source);
        EXPECT_TRUE(atlas.Contains(text));
    }
}

TEST(EmojiAtlas, TextsWithoutAGlyphDrawThePlaceholderLoggedOnce) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    auto& atlas = renderer->Emoji();
    // At most 5 texts times 3 rounds, 15 warnings, could be logged. A buffer of 64 holds them all,
    // so repeats cannot drop out of the count.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    auto& sinks = engine::log::Get().sinks();
    sinks.push_back(sink);

    // Among these are a plain letter, bytes that are not valid UTF-8, a private use code point,
    // and a known picture followed by a letter. The last shows that the whole text must form one
    // glyph, not just its start.
    const std::string unknown[] = {"A", "", "\xFF\xFE", Utf8({0xE000}), Utf8({0x1F35E, 'x'})};
    for (int round = 0; round < 3; ++round) {
        for (const auto& text : unknown) {
            const auto region = atlas.Find(text);
            EXPECT_FALSE(region.IsEmpty());
            EXPECT_EQ(region.source, atlas.Placeholder().source);
            EXPECT_FALSE(atlas.Contains(text));
        }
    }
    // The logger is shared by the whole process, so the sink is taken out again before its lines
    // are counted.
    sinks.erase(std::find(sinks.begin(), sinks.end(), sink));

    const auto lines = sink->last_formatted();
    EXPECT_EQ(lines.size(), std::size(unknown)) << "one warning per unknown text, whatever the number of lookups";
    EXPECT_EQ(atlas.GlyphCount(), 0u);
}

TEST(EmojiAtlas, FullPageOpensAnotherPage) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    // 66-texel cells: three by three on a 200-texel page, the first taken by the placeholder.
    engine::EmojiAtlasSettings settings;
    settings.pageSize = 200;
    settings.pageHeight = 0;
    settings.cellSize = 64;
    settings.padding = 1;
    // The settings are given at construction, so this test needs an atlas of its own.
    engine::EmojiAtlas atlas(renderer->NativeRenderer(), settings);

    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 12; ++i) texts.push_back(Utf8({GAME_PICTURES[i]}));
    // The views point into the strings, so the strings must all be in place first and stay
    // unchanged while the views are used.
    std::vector<std::string_view> views(texts.begin(), texts.end());
    atlas.Preload(views);

    EXPECT_EQ(atlas.GlyphCount(), 12u);
    // Nine cells less the placeholder leave room for eight pictures; the other four of the twelve
    // need a second page.
    EXPECT_EQ(atlas.PageCount(), 2u);
    std::vector<engine::TextureRegion> regions{atlas.Placeholder()};
    for (const auto& text : texts) regions.push_back(atlas.Find(text));
    EXPECT_EQ(atlas.GlyphCount(), 12u) << "finding preloaded pictures renders nothing new";
    ExpectDisjointInsidePages(regions);
    // The first region is the placeholder on the first page, the last one the twelfth picture on
    // the second.
    EXPECT_NE(regions.front().texture, regions.back().texture);
}

// Pictures kept in the cache file come back at the next start without the font drawing them; a
// cache file that is cut short, damaged or made for another layout is ignored and written anew.
TEST(EmojiAtlas, CacheFileServesTheNextStartAndABrokenOneIsRebuilt) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::test::TempDir dir;
    engine::EmojiAtlasSettings settings;
    settings.cacheFile = dir.Path() / "emoji.bin";
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 3; ++i) texts.push_back(Utf8({GAME_PICTURES[i]}));
    std::vector<std::string_view> views(texts.begin(), texts.end());
    // One start: how many pictures came from the file.
    auto start = [&](const engine::EmojiAtlasSettings& s) {
        // The atlas is gone when the lambda returns, so the next start can take pictures only from
        // the file.
        engine::EmojiAtlas atlas(renderer->NativeRenderer(), s);
        atlas.Preload(views);
        // Holds for drawn and for cached pictures alike; only CachedCount tells them apart.
        EXPECT_EQ(atlas.GlyphCount(), texts.size());
        return atlas.CachedCount();
    };
    // There is no file yet, so all three pictures are drawn. The second start then reads all three
    // back.
    EXPECT_EQ(start(settings), 0u);
    ASSERT_TRUE(std::filesystem::is_regular_file(settings.cacheFile));
    EXPECT_EQ(start(settings), texts.size());

    auto readFile = [&] {
        std::ifstream in(settings.cacheFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string good = readFile();
    struct Case {
        const char* name;
        std::string content;
    };
    std::string flipped = good;
    // Flips one bit in the middle. The length stays the same, so only a check of the content can
    // notice it.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    const Case broken[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 3)},
        {"one texel changed", flipped},
        {"not a cache", "hello"},
    };
    for (const auto& c : broken) {
        // The stream closes at the end of the statement, so the damaged content is on disk before
        // the atlas reads it.
        std::ofstream(settings.cacheFile, std::ios::binary | std::ios::trunc) << c.content;
        // Zero shows that the damaged file was not used, not even in part. The full count on the
        // next start shows that a good file has replaced it.
        EXPECT_EQ(start(settings), 0u) << c.name;
        EXPECT_EQ(start(settings), texts.size()) << c.name << ": rebuilt";
    }
    // The file is intact at this point but holds the default cell size, so the refusal comes from
    // the layout alone.
    engine::EmojiAtlasSettings other = settings;
    other.cellSize = 64;
    EXPECT_EQ(start(other), 0u) << "made for another cell size";
    EXPECT_EQ(start(other), texts.size());
}

TEST(EmojiAtlas, MissingFontStillAnswersAVisiblePlaceholder) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::EmojiAtlasSettings settings;
    settings.fontPath = "/nonexistent/NoSuchEmoji.ttf";
    engine::EmojiAtlas atlas(renderer->NativeRenderer(), settings);
    EXPECT_FALSE(atlas.FontLoaded());
    const auto region = atlas.Find(Utf8({0x1F35E}));
    EXPECT_FALSE(region.IsEmpty());
    // The placeholder does not depend on the font, so a missing font still leaves something to
    // draw.
    EXPECT_EQ(region.source, atlas.Placeholder().source);
}

TEST(EmojiAtlas, KeysDropTheSelectorAndLoneCodePointsAskForColour) {
    struct Case {
        std::string text;
        std::string key;
        std::string presentation;
    };
    const Case cases[] = {
        {Utf8({0x2764}), Utf8({0x2764}), Utf8({0x2764, 0xFE0F})},
        {Utf8({0x2764, 0xFE0F}), Utf8({0x2764}), Utf8({0x2764, 0xFE0F})},
        {Utf8({0x1F35E}), Utf8({0x1F35E}), Utf8({0x1F35E, 0xFE0F})},
        {Utf8({0x1F441, 0xFE0F, 0x200D, 0x1F5E8, 0xFE0F}), Utf8({0x1F441, 0x200D, 0x1F5E8}),
         Utf8({0x1F441, 0x200D, 0x1F5E8})},
        {"", "", ""},
    };
    // The key loses each 0xFE0F, and the presentation text is built from the key, not from the
    // original. One selector is added back only when the key is a single code point: 0x2764
    // becomes 0x2764 0xFE0F, while the joined sequence shrinks from five code points to three and
    // stays so.
    for (const auto& c : cases) {
        const std::string key = engine::EmojiAtlas::NormalizeKey(c.text);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(engine::EmojiAtlas::PresentationText(key), c.presentation);
    }
}

}  // namespace

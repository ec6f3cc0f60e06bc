#include "engine/render/RenderQueue.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::RectF;

constexpr Color CREAM = Color::FromRgb(0xFFF6E5);

// Draws given as letters: 'r' a flat rectangle, 'e' an emoji picture, 't' a text (texts share the
// pictures' page), 'x' a picture of a texture of its own; each at its own place, except that a
// '+' puts the next draw on top of the previous one. `flat` draws the rectangles from the atlas.
struct Case {
    const char* name;
    const char* draws;
    int batches;
    bool flat = false;
};

TEST(RenderQueue, DrawsJoinEarlierBatchesOfTheirTextureUnlessSomethingBetweenOverlaps) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    const Case cases[] = {
        {"nothing", "", 0},
        {"one kind", "rrrr", 1},
        {"interleaved, apart", "rerere", 2},
        {"label over every button, apart", "rtrtrtrt", 2},
        {"three textures, apart", "rexrexrex", 3},
        {"a picture on each tile", "r+er+e", 2},
        {"a tile over each picture", "e+re+r", 2},
        {"a popup over a screen of labels, with its own label", "rtrt+r+t", 4},
        {"a texture of its own between a tile and a picture on it", "r+x+e", 3},
        {"flat shapes from the atlas: the popup too is one batch", "rtrt+r+t", 1, true},
        {"flat shapes from the atlas: only another texture splits", "r+e+x+r+t", 3, true},
    };
    engine::TextStyle style;
    // A picture with a texture of its own: a paragraph too large for the atlas.
    const engine::TextureRegion own = renderer->Text().Get({.wrapWidth = 500}, std::string(600, 'x'));
    ASSERT_NE(own.texture, renderer->Emoji().Placeholder().texture);
    for (const auto& c : cases) {
        engine::RenderQueue queue;
        if (c.flat) queue.SetFlatRegion(renderer->Emoji().FlatRegion());
        renderer->BeginFrame(CREAM);
        float x = 0;
        bool onPrevious = false;
        for (const char d : std::string(c.draws)) {
            if (d == '+') {
                onPrevious = true;
                continue;
            }
            if (!onPrevious) x += 50;
            onPrevious = false;
            const RectF at{x, 10, 40, 40};
            if (d == 'r') queue.AddRect(at, Color::FromRgb(0xF08A5D));
            if (d == 'e') queue.AddSprite(renderer->Emoji().Find("\xF0\x9F\x8D\x95"), at);
            if (d == 't') queue.AddSprite(renderer->Text().Get(style, "12"), at, Color::Black());
            if (d == 'x') queue.AddSprite(own, at);
        }
        const auto stats = queue.Submit(*renderer);
        renderer->EndFrame();
        EXPECT_EQ(stats.batches, c.batches) << c.name;
        EXPECT_EQ(renderer->LastFrame().drawCalls, c.batches) << c.name;
        EXPECT_EQ(queue.ItemCount(), 0u) << "submitting empties the queue";
    }
}

// Regrouping must never change the picture: random overlapping, half-transparent draws of three
// textures, drawn regrouped and in plain call order, give the same pixels.
TEST(RenderQueue, RegroupedPictureEqualsThePictureInCallOrder) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    engine::TextStyle style;
    style.size = 40;
    const engine::TextureRegion regions[] = {
        {}, renderer->Emoji().Find("\xF0\x9F\x8D\x9E"), renderer->Text().Get(style, "Go")};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0.0f, 480.0f);
    std::uniform_real_distribution<float> size(20.0f, 160.0f);
    std::uniform_int_distribution<int> kind(0, 2);
    int regroupedBatches = 0;
    int plainBatches = 0;
    auto draw = [&](bool reorder, std::uint32_t seed) {
        random.seed(seed);
        engine::RenderQueue queue;
        queue.SetReordering(reorder);
        renderer->BeginFrame(CREAM);
        for (int i = 0; i < 120; ++i) {
            const RectF at{place(random), place(random) * 1.8f, size(random), size(random)};
            const int k = kind(random);
            const Color tint = Color::FromRgb(0x3060A0 + static_cast<std::uint32_t>(i) * 0x010203u, 0.6f);
            if (k == 0)
                queue.AddRect(at, tint);
            else
                queue.AddSprite(regions[k], at, tint);
        }
        const auto stats = queue.Submit(*renderer);
        (reorder ? regroupedBatches : plainBatches) += stats.batches;
        auto image = renderer->ReadPixels();
        renderer->EndFrame();
        return image;
    };
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const auto regrouped = draw(true, seed);
        const auto plain = draw(false, seed);
        ASSERT_TRUE(regrouped && plain);
        int differing = 0;
        for (std::size_t p = 0; p < plain->pixels.size(); ++p) {
            if (!render_test::Near(plain->pixels[p], regrouped->pixels[p], 1)) ++differing;
        }
        EXPECT_EQ(differing, 0) << "seed " << seed;
    }
    EXPECT_LT(regroupedBatches, plainBatches);
}

// A scrolling strip under a mask: slots wholly inside need no clip and batch with the rest, slots
// wholly outside are not drawn, and the slots cut by the mask's edge share one clipped batch.
TEST(RenderQueue, ClipsCostBatchesOnlyWhereTheyCut) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    const RectF mask{100, 100, 300, 60};
    auto slot = [](float x) {
        return std::vector<engine::Vertex>{{{x, 110}, Color::FromRgb(0xF4E1C1), {}},
                                           {{x + 40, 110}, Color::FromRgb(0xF4E1C1), {}},
                                           {{x + 40, 150}, Color::FromRgb(0xF4E1C1), {}},
                                           {{x, 150}, Color::FromRgb(0xF4E1C1), {}}};
    };
    const int quad[] = {0, 1, 2, 0, 2, 3};
    engine::RenderQueue queue;
    renderer->BeginFrame(CREAM);
    // Slots every 50 pixels from x = 20: cut at 80..120 and 380..420, inside from 120 to 370.
    int inside = 0;
    int cut = 0;
    for (float x = 20; x < 500; x += 50) {
        queue.SetClip(mask);
        queue.AddMesh(slot(x), quad);
        queue.SetClip(std::nullopt);
        // The picture on the slot, unclipped, over it.
        queue.AddRect({x + 10, 120, 20, 20}, Color::FromRgb(0x3060A0));
        if (x >= 100 && x + 40 <= 400)
            ++inside;
        else if (x + 40 > 100 && x < 400)
            ++cut;
    }
    ASSERT_EQ(cut, 2);
    EXPECT_EQ(queue.ItemCount(), static_cast<std::size_t>(inside + cut + 10)) << "slots outside the mask are dropped";
    const auto stats = queue.Submit(*renderer);
    EXPECT_LE(stats.batches, 3) << "the unclipped draws, the cut slots, the pictures over the cut slots";
    const auto image = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_TRUE(image);
    EXPECT_TRUE(render_test::Near(image->At(75, 112), {0xFF, 0xF6, 0xE5, 255})) << "a cut slot stops at the mask";
    EXPECT_TRUE(render_test::Near(image->At(105, 112), {0xF4, 0xE1, 0xC1, 255})) << "and shows inside it";
    EXPECT_TRUE(render_test::Near(image->At(35, 130), {0x30, 0x60, 0xA0, 255})) << "pictures are not clipped";
}

TEST(RenderQueue, MeshesThatLeaveTheirVerticesAreDropped) {
    engine::RenderQueue queue;
    const engine::Vertex triangle[] = {
        {{0, 0}, Color::White(), {}}, {{9, 0}, Color::White(), {}}, {{0, 9}, Color::White(), {}}};
    const std::vector<int> bad[] = {{0, 1, 3}, {0, 1, -1}, {0, 1}};
    for (const auto& indices : bad) queue.AddMesh(triangle, indices);
    queue.AddMesh(std::span(triangle).first(2), {});
    EXPECT_EQ(queue.ItemCount(), 0u);
    queue.AddMesh(triangle, {});
    EXPECT_EQ(queue.ItemCount(), 1u);
}

}  // namespace

// The drawing layer's costs: building the emoji atlas, finding a picture, a text from the cache
// against rendering it afresh, and a board-sized frame on the off-screen software renderer.
// Rendering a picture afresh on every draw is what the atlas replaces, so the per-picture cost
// of the build stands beside the cost of a lookup.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchResources.h"
#include "engine/log/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/Utf8.h"
#include "engine/resources/Resources.h"

namespace {

constexpr char32_t GAME_PICTURES[] = {
    0x1F35E, 0x1F96A, 0x1F355, 0x1F363, 0x1F41F, 0x1F99E, 0x1F37D, 0x1F4C4, 0x1F4D1, 0x1F5D2, 0x1F4D3, 0x1F4DA, 0x1F5C2,
    0x1F4F1, 0x1F5A5, 0x1F4BB, 0x1F3D6, 0x1F3D9, 0x1F3C3, 0x1F491, 0x1F389, 0x1F9FA, 0x1F4BC, 0x1F381, 0x1F534, 0x1F535,
    0x1F7E2, 0x1F7E1, 0x1F973, 0x2696,  0x1F634, 0x1F91D, 0x1F457, 0x1F98B, 0x1F4A1, 0x1F498, 0x1F9D8, 0x1F436, 0x1F431,
    0x1FAC2, 0x1F576, 0x1F4E3, 0x1F3C6, 0x1F60A, 0x2764,  0x1F6CB, 0x1F9E0, 0x2600,  0x1F342, 0x2744,  0x1F338, 0x1F512,
    0x2601,  0x1F4E6, 0x1F31F, 0x26A1,  0x1FA99, 0x2699,  0x1F4C5, 0x1F9D2, 0x1F9D1, 0x1F9D3,
};

std::vector<std::string> Pictures() {
    std::vector<std::string> texts;
    for (char32_t cp : GAME_PICTURES) {
        std::string text;
        engine::utf8::Append(text, cp);
        texts.push_back(text);
    }
    return texts;
}

std::unique_ptr<engine::SdlRenderer> Offscreen() {
    bench::FindResources();
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::RendererSettings settings;
    settings.offscreen = true;
    return engine::SdlRenderer::Create(settings).renderer;
}

// Opening the emoji font, rendering and uploading every picture the game names.
void BM_EmojiAtlasBuild(benchmark::State& state) {
    auto renderer = Offscreen();
    const auto texts = Pictures();
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    for (auto _ : state) {
        engine::EmojiAtlas atlas(renderer->NativeRenderer());
        atlas.Preload(views);
        benchmark::DoNotOptimize(atlas.GlyphCount());
    }
    state.counters["pictures"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_EmojiAtlasBuild)->Unit(benchmark::kMillisecond);

void BM_EmojiAtlasFind(benchmark::State& state) {
    auto renderer = Offscreen();
    const auto texts = Pictures();
    auto& atlas = renderer->Emoji();
    for (const auto& text : texts) atlas.Find(text);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(atlas.Find(texts[i]));
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_EmojiAtlasFind);

// arg 0: the cached texture; arg 1: a cache of one entry over two texts, so every call renders.
void BM_FontCacheGet(benchmark::State& state) {
    auto renderer = Offscreen();
    engine::FontCacheSettings settings;
    if (state.range(0) == 1) settings.maxEntries = 1;
    engine::FontCache cache(renderer->NativeRenderer(), settings);
    engine::TextStyle style;
    style.wrapWidth = 460;
    const std::string texts[] = {"Cook a fancy dinner for two, or order a pizza and watch a film?",
                                 "I finally have a free evening and the whole week behind me."};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.Get(style, texts[i]));
        i ^= 1;
    }
    state.SetLabel(state.range(0) == 1 ? "rendered every call" : "cached");
}
BENCHMARK(BM_FontCacheGet)->Arg(0)->Arg(1);

// A board of 9 x 7 tiles with a picture each, a bar of 6 stats, 12 texts and 2 meshes: what a
// game screen draws, here rasterised by SDL's software renderer (a GPU does it far faster).
void BM_BoardFrameOffscreen(benchmark::State& state) {
    auto renderer = Offscreen();
    const auto texts = Pictures();
    engine::TextStyle label;
    label.face = engine::FontFace::Display;
    label.size = 28;
    const engine::Vertex quad[] = {{{20, 860}, engine::Color::FromRgb(0xF2CC8F), {}},
                                   {{520, 860}, engine::Color::FromRgb(0xF2CC8F), {}},
                                   {{520, 940}, engine::Color::FromRgb(0xE07A5F), {}},
                                   {{20, 940}, engine::Color::FromRgb(0xE07A5F), {}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        renderer->BeginFrame(engine::Color::FromRgb(0xFFF6E5));
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 7; ++col) {
                renderer->DrawRect({20.0f + col * 72.0f, 200.0f + row * 72.0f, 68, 68},
                                   engine::Color::FromRgb(0xF4E1C1));
            }
        }
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 7; ++col) {
                renderer->DrawEmoji(texts[(row * 7 + col) % texts.size()],
                                    {24.0f + col * 72.0f, 204.0f + row * 72.0f, 60, 60});
            }
        }
        for (int i = 0; i < 6; ++i) renderer->DrawEmoji(texts[43 + i % 4], {20.0f + i * 86.0f, 120, 40, 40});
        for (int i = 0; i < 12; ++i)
            renderer->DrawText(std::to_string(i * 125), {20.0f + (i % 6) * 86.0f, 60.0f + (i / 6) * 160.0f}, label);
        renderer->DrawMesh(quad, indices);
        renderer->DrawMesh(quad, indices);
        renderer->EndFrame();
    }
    state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
    state.counters["texture_switches"] = renderer->LastFrame().textureSwitches;
}
BENCHMARK(BM_BoardFrameOffscreen)->Unit(benchmark::kMillisecond);

// The same screen as a game frame queues it: rounded tiles, each with its picture and a price
// label interleaved in the order a cell draws them, through the render queue. Arg 1 regroups
// the draws into texture batches, arg 0 keeps call order (a batch at every change of texture):
// the batch and switch counts are the point, the time shows what the regrouping costs.
void BM_BoardFrameQueued(benchmark::State& state) {
    auto renderer = Offscreen();
    const auto texts = Pictures();
    engine::TextStyle label;
    label.face = engine::FontFace::Display;
    label.size = 22;
    engine::RenderQueue queue;
    queue.SetReordering(state.range(0) == 1);
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    engine::RenderQueueStats stats;
    for (auto _ : state) {
        renderer->BeginFrame(engine::Color::FromRgb(0xFFF6E5));
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 7; ++col) {
                engine::RoundedRectMesh tile;
                tile.center = {56.0f + col * 72.0f, 236.0f + row * 72.0f};
                tile.size = {66, 66};
                tile.radius = 14;
                tile.fillTop = engine::Color::FromRgb(0xFFE7C7);
                tile.fillBottom = engine::Color::FromRgb(0xFCD7A6);
                tile.strokeWidth = 2;
                tile.stroke = engine::Color::FromRgb(0xE7B47C);
                vertices.clear();
                indices.clear();
                engine::AppendRoundedRect(tile, vertices, indices);
                queue.AddMesh(vertices, indices);
                queue.AddSprite(renderer->Emoji().Find(texts[(row * 7 + col) % texts.size()]),
                                {28.0f + col * 72.0f, 208.0f + row * 72.0f, 56, 56});
                queue.AddSprite(renderer->Text().Get(label, std::to_string(row * 7 + col)),
                                {26.0f + col * 72.0f, 250.0f + row * 72.0f, 20, 20}, engine::Color::FromRgb(0x5A3E2B));
            }
        }
        stats = queue.Submit(*renderer);
        renderer->EndFrame();
    }
    state.counters["draws"] = stats.items;
    state.counters["batches"] = stats.batches;
    state.counters["texture_switches"] = renderer->LastFrame().textureSwitches;
    state.SetLabel(state.range(0) == 1 ? "regrouped" : "call order");
}
BENCHMARK(BM_BoardFrameQueued)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

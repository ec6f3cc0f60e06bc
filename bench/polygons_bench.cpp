// Cost of the procedural panel meshes: one rounded panel with stroke, shadow and soft edges built
// from scratch, the same panel found in the shared cache, and a whole screen of panels rebuilt in
// one frame (as after a resize), as a share of a 60 Hz frame.
//
// No peer: none of the installed libraries builds stroked, shadowed rounded-polygon meshes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

#include "qmodules/polygons/MeshCache.h"
#include "qmodules/polygons/MeshGenerator.h"

namespace {

using namespace qmodules::polygons;
using engine::Color;
using engine::Vec2;
using Corner = ShapeGenerator::Corner;

constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;

std::vector<Corner> RoundedCorners(float rounding, bool percent) {
    return {Corner::Create({}, {0, 1}, rounding, percent), Corner::Create({}, {1, 1}, rounding, percent),
            Corner::Create({}, {1, 0}, rounding, percent), Corner::Create({}, {0, 0}, rounding, percent)};
}

/// A game panel: cream body, 4-unit brown inner stroke, soft drop shadow, 1-unit soft edges.
MeshGenerator::Key Panel(Vec2 size, float rounding, bool percent = false) {
    const auto corners = RoundedCorners(rounding, percent);
    return MeshGenerator::Key(
        BodySettings::Custom(Color::FromRgb(0xFFF4E0), {1, OutlinePosition::Outside}),
        StrokeSettings::Custom({4, OutlinePosition::Inside}, Color::FromRgb(0x8A5A2B), {1, OutlinePosition::Center}),
        ShadowSettings::Custom(6, 6, 270, Color(0, 0, 0, 0.35f), {4, OutlinePosition::Outside}),
        VerticesSettings::DefaultValues(), corners, size);
}

struct PanelKind {
    Vec2 size;
    float rounding;
    bool percent;
    int count;
};

// One screen of the game at its 1080 x 1920 reference resolution: 30 panels of 13 kinds.
constexpr PanelKind SCREEN[] = {
    {{1040, 150}, 40, false, 1},   // top bar
    {{260, 90}, 1, true, 2},       // coin and energy pills
    {{1000, 420}, 36, false, 1},   // character card
    {{480, 300}, 28, false, 2},    // event choices
    {{200, 90}, 1, true, 2},       // go buttons
    {{120, 120}, 20, false, 6},    // required item slots
    {{420, 44}, 1, true, 4},       // stat bars
    {{110, 110}, 1, true, 4},      // badges
    {{1000, 60}, 1, true, 1},      // days bar
    {{180, 180}, 40, false, 4},    // bottom buttons
    {{1040, 1040}, 30, false, 1},  // board frame
    {{900, 1100}, 48, false, 1},   // popup
    {{360, 120}, 1, true, 1},      // popup button
};

std::vector<MeshGenerator::Key> ScreenKeys(float scale) {
    std::vector<MeshGenerator::Key> keys;
    for (const auto& kind : SCREEN) {
        for (int i = 0; i < kind.count; ++i) keys.push_back(Panel(kind.size * scale, kind.rounding, kind.percent));
    }
    return keys;
}

void ReportFrameShare(benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    const double msPerScreen =
        std::chrono::duration<double, std::milli>(elapsed).count() / static_cast<double>(state.iterations());
    state.counters["ms_per_screen"] = msPerScreen;
    state.counters["frame_pct"] = 100.0 * msPerScreen / FRAME_BUDGET_MS;
}

void BM_BuildRoundedPanel(benchmark::State& state) {
    const auto key = Panel({480, 300}, 28);
    CustomVertexHelper mesh;
    for (auto _ : state) {
        MeshGenerator::FillMesh(key, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = mesh.currentVertCount();
    state.counters["triangles"] = mesh.currentIndexCount() / 3;
}
BENCHMARK(BM_BuildRoundedPanel);

void BM_CacheHitEqualKey(benchmark::State& state) {
    MeshCache cache;
    int owner = 0;
    const std::optional<MeshGenerator::Key> previous = Panel({480, 300}, 28);
    cache.AddMesh(&owner, std::nullopt, *previous);
    for (auto _ : state) {
        // What a polygon does on every rebuild with unchanged settings: a new key, then the lookup.
        const auto key = Panel({480, 300}, 28);
        auto mesh = cache.AddMesh(&owner, previous, key);
        benchmark::DoNotOptimize(mesh.get());
    }
    const auto mesh = cache.AddMesh(&owner, previous, *previous);
    state.counters["vertices"] = mesh->currentVertCount();
    state.counters["triangles"] = mesh->currentIndexCount() / 3;
}
BENCHMARK(BM_CacheHitEqualKey);

// Every panel of the screen built on its own, no sharing.
void BM_ScreenOf30PanelsBuilt(benchmark::State& state) {
    const auto keys = ScreenKeys(1.0f);
    std::vector<CustomVertexHelper> meshes(keys.size());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t i = 0; i < keys.size(); ++i) MeshGenerator::FillMesh(keys[i], meshes[i]);
        benchmark::ClobberMemory();
    }
    ReportFrameShare(state, std::chrono::steady_clock::now() - start);
    long vertices = 0, triangles = 0;
    for (const auto& m : meshes) {
        vertices += m.currentVertCount();
        triangles += m.currentIndexCount() / 3;
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_ScreenOf30PanelsBuilt)->Unit(benchmark::kMicrosecond);

// The screen as the polygons ask for it after a resize: every owner changes key at once, equal
// panels share one build, the cache evicts and recycles. Sizes alternate so that no frame hits.
void BM_ScreenOf30PanelsThroughCache(benchmark::State& state) {
    const std::vector<MeshGenerator::Key> screens[2] = {ScreenKeys(1.0f), ScreenKeys(1.01f)};
    const std::size_t n = screens[0].size();
    MeshCache cache;
    std::vector<int> owners(n);
    std::vector<std::optional<MeshGenerator::Key>> current(n);
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto& keys = screens[frame++ & 1];
        for (std::size_t i = 0; i < n; ++i) {
            auto mesh = cache.AddMesh(&owners[i], current[i], keys[i]);
            benchmark::DoNotOptimize(mesh.get());
            current[i] = keys[i];
        }
    }
    ReportFrameShare(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_ScreenOf30PanelsThroughCache)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

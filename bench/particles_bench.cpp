// Particles: 200 live particles stepped, and queued and drawn on the off-screen renderer, as one
// system and as ten effects of twenty (what a quick run of merges leaves on the board). The
// "batches" counter is the draw calls the frame's particles cost. Allocations per frame are
// counted (bench/CountingAllocator.h).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchResources.h"
#include "CountingAllocator.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int LIVE = 200;

std::unique_ptr<engine::Application> HeadlessApplication() {
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::ResetEngineState();
    engine::ApplicationSettings settings;
    settings.fixedDeltaTime = FRAME;
    return std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(), settings);
}

// A looping emitter that keeps `live` particles alive: a lifetime of one second at `live` a
// second, with sparkles as the merge burst has.
std::vector<engine::ParticleSystem*> MakeSystems(int systems, int live) {
    std::vector<engine::ParticleSystem*> made;
    for (int i = 0; i < systems; ++i) {
        engine::ParticleSystemSettings settings;
        settings.loop = true;
        settings.rateOverTime = static_cast<float>(live);
        settings.maxParticles = live;
        settings.lifetimeMin = settings.lifetimeMax = 1.0f;
        settings.speedMin = 1.0f;
        settings.speedMax = 3.0f;
        settings.gravity = {0.0f, -3.0f};
        settings.drag = 2.0f;
        settings.spinMin = -180.0f;
        settings.spinMax = 180.0f;
        settings.sprite = engine::Sprite::Emoji("✨");
        auto& object = engine::SceneObject::Create("Effect");
        object.GetTransform().SetPosition({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5), 0.0f});
        auto* system = &object.AddComponent<engine::ParticleSystem>(settings);
        // Fill up to the steady state before measuring.
        for (int step = 0; step < 90; ++step) system->Simulate(FRAME);
        made.push_back(system);
    }
    return made;
}

void ReportAllocations(benchmark::State& state, long start) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - start), benchmark::Counter::kAvgIterations);
}

// arg: systems (200 particles spread over them)
void BM_Particles200Step(benchmark::State& state) {
    auto app = HeadlessApplication();
    const auto systems = MakeSystems(static_cast<int>(state.range(0)), LIVE / static_cast<int>(state.range(0)));
    const long start = bench::Allocations();
    std::size_t live = 0;
    for (auto _ : state) {
        live = 0;
        for (auto* system : systems) {
            system->Simulate(FRAME);
            live += system->ParticleCount();
        }
    }
    ReportAllocations(state, start);
    state.counters["live"] = static_cast<double>(live);
    engine::ResetEngineState();
}
BENCHMARK(BM_Particles200Step)->Arg(1)->Arg(10);

// Queued by the scene drawer and submitted to the off-screen renderer.
void BM_Particles200Draw(benchmark::State& state) {
    auto app = HeadlessApplication();
    bench::FindResources();
    engine::RendererSettings rendererSettings;
    rendererSettings.offscreen = true;
    auto renderer = engine::SdlRenderer::Create(rendererSettings).renderer;
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    engine::TextureLibrary textures(renderer->NativeRenderer());
    engine::SceneDrawer drawer(renderer->Emoji(), textures);
    auto& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetScreenSize(engine::Vec2Int{1080, 1920});
    const auto systems = MakeSystems(static_cast<int>(state.range(0)), LIVE / static_cast<int>(state.range(0)));
    engine::RenderQueue queue;
    engine::RenderQueueStats stats;
    // Once, so the picture is in the atlas and the queue has its room.
    drawer.Draw(queue, camera);
    queue.Submit(*renderer);
    const long start = bench::Allocations();
    for (auto _ : state) {
        for (auto* system : systems) system->Simulate(FRAME);
        drawer.Draw(queue, camera);
        stats = queue.Submit(*renderer);
    }
    ReportAllocations(state, start);
    state.counters["batches"] = static_cast<double>(stats.batches);
    state.counters["drawn"] = static_cast<double>(drawer.DrawnCount());
    engine::ResetEngineState();
}
BENCHMARK(BM_Particles200Draw)->Arg(1)->Arg(10);

}  // namespace

BENCHMARK_MAIN();

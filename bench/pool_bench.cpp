// The object pool: handing out and returning a pooled effect (the board's merge burst), beside
// instantiating and destroying the same template, which is what the pool replaces. Destruction happens at the end
// of a frame, so the template pair runs one frame per iteration; an empty frame is measured too,
// to be taken off it. "allocs" counts heap allocations per iteration (bench/CountingAllocator.h).

#include <benchmark/benchmark.h>

#include <memory>

#include "CountingAllocator.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/vfx/BoardEffects.h"
#include "game/vfx/PoolableParticleSystem.h"
#include "qmodules/pool/ObjectPool.h"

namespace {

using qmodules::objectmanager::ObjectPool;
using Effect = game::PoolableParticleSystem;

using bench::AllocationCounter;

std::unique_ptr<engine::Application> HeadlessApplication() {
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::ResetEngineState();
    engine::ApplicationSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    return std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(), settings);
}

// The board's merge burst itself: a root and two children, three particle systems, the stop
// trigger and the pooled component.
engine::TemplateId RegisterEffect() {
    game::RegisterBoardEffectTemplates();
    return game::BoardEffects::TemplateOf(game::BoardEffect::MergeBurst);
}

void BM_PoolGetAndRecycle(benchmark::State& state) {
    auto app = HeadlessApplication();
    const engine::TemplateId effect = RegisterEffect();
    engine::Transform& parent = engine::SceneObject::Create("Board").GetTransform();
    // Warm: the instance exists and the lists have their room.
    ObjectPool::Recycle(ObjectPool::Get<Effect>(effect, &parent));
    app->RunFrame();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            Effect* instance = ObjectPool::Get<Effect>(effect, &parent);
            benchmark::DoNotOptimize(instance);
            ObjectPool::Recycle(instance);
        }
    }
    engine::ResetEngineState();
}
BENCHMARK(BM_PoolGetAndRecycle);

// The same with a frame per iteration, as the template pair needs.
void BM_PoolGetAndRecycleWithFrame(benchmark::State& state) {
    auto app = HeadlessApplication();
    const engine::TemplateId effect = RegisterEffect();
    engine::Transform& parent = engine::SceneObject::Create("Board").GetTransform();
    ObjectPool::Recycle(ObjectPool::Get<Effect>(effect, &parent));
    app->RunFrame();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            ObjectPool::Recycle(ObjectPool::Get<Effect>(effect, &parent));
            app->RunFrame();
        }
    }
    engine::ResetEngineState();
}
BENCHMARK(BM_PoolGetAndRecycleWithFrame);

void BM_InstantiateAndDestroyEffect(benchmark::State& state) {
    auto app = HeadlessApplication();
    const engine::TemplateId effect = RegisterEffect();
    engine::Transform& parent = engine::SceneObject::Create("Board").GetTransform();
    app->RunFrame();
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            engine::Destroy(engine::Instantiate(effect, &parent));
            app->RunFrame();
        }
    }
    engine::ResetEngineState();
}
BENCHMARK(BM_InstantiateAndDestroyEffect);

// What a frame costs with nothing made or returned, to take off the two above.
void BM_EmptyFrame(benchmark::State& state) {
    auto app = HeadlessApplication();
    engine::SceneObject::Create("Board");
    app->RunFrame();
    for (auto _ : state) app->RunFrame();
    engine::ResetEngineState();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();

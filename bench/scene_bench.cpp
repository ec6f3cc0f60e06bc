// The scene layer's per-frame costs: a frame of updating components, making and destroying a
// small template instance (an item with its visuals), and reading a Ref. There is no peer scene
// library among the installed packages, so the figures stand alone; a frame at 60 Hz has
// 16.7 ms for everything.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TemplateRegistry.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;

protected:
    void Update() override {
        angle += 1.0f;
        GetTransform().SetLocalAngle(angle);
    }
};

std::unique_ptr<engine::Application> HeadlessApplication() {
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::ResetEngineState();
    engine::ApplicationSettings settings;
    settings.fixedDeltaTime = 1.0f / 60.0f;
    return std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(), settings);
}

// One frame with N objects, each with a component that updates and a sprite renderer.
void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    auto app = HeadlessApplication();
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& object = engine::SceneObject::Create("Element");
        object.AddComponent<Spinner>();
        object.AddComponent<engine::SpriteRenderer>(engine::Sprite::Emoji("🍎"));
    }
    app->RunFrame();
    for (auto _ : state) app->RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::ResetEngineState();
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(100)->Arg(1000)->Arg(10000);

// An item as the board makes it: root, visuals child, three components; destroyed the same frame.
void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
    auto app = HeadlessApplication();
    const engine::TemplateId item =
        engine::TemplateRegistry::Instance().Register("Item", [](engine::SceneObject& root) {
            root.AddComponent<Spinner>();
            engine::SceneObject& visuals = root.CreateChild("Visuals");
            visuals.AddComponent<engine::SpriteRenderer>(engine::Sprite::Emoji("🍐"));
            visuals.CreateChild("Shadow").AddComponent<engine::SpriteRenderer>();
        });
    for (auto _ : state) {
        engine::SceneObject* instance = engine::Instantiate(item, nullptr, engine::Vec3{1, 2, 0});
        engine::Destroy(instance);
        app->RunFrame();
    }
    engine::ResetEngineState();
}
BENCHMARK(BM_InstantiateAndDestroyTemplate);

void BM_RefGet(benchmark::State& state) {
    auto app = HeadlessApplication();
    auto& renderer = engine::SceneObject::Create("Object").AddComponent<engine::SpriteRenderer>();
    engine::Ref<engine::SpriteRenderer> ref(renderer);
    for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
    engine::ResetEngineState();
}
BENCHMARK(BM_RefGet);

}  // namespace

BENCHMARK_MAIN();

// One headless frame of the whole game scene as a player's start builds it (the board, the life
// panel, the popups, the interface), beside the board-only frame of bench_board. Arg 1 runs the
// frame on a backend that claims to draw the interface, as a window does, so the draw list is
// built every frame; arg 0 is the plain headless backend, where nothing draws it. A frame at 60 Hz
// has 16.7 ms for everything.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "BenchResources.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "game/GameApp.h"
#include "game/startup/ServiceLocator.h"

namespace {

namespace fs = std::filesystem;

// The headless backend, except that it says the interface is drawn.
class DrawingHeadlessBackend final : public engine::IBackend {
public:
    bool PollEvents() override { return m_inner.PollEvents(); }
    void BeginFrame() override { m_inner.BeginFrame(); }
    void EndFrame(const engine::FrameInfo& frame) override { m_inner.EndFrame(frame); }
    void Present() override { m_inner.Present(); }
    std::string_view Name() const override { return "headless-drawing"; }
    bool DrawsInterface() const override { return true; }

private:
    engine::HeadlessBackend m_inner;
};

void BM_HeadlessFrameOfTheGameScene(benchmark::State& state) {
    if (!bench::FindResources()) return state.SkipWithError("no packaged resources");
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::ResetEngineState();
    game::ServiceLocator::Clear();
    const fs::path data = fs::temp_directory_path() / ("daymerge-bench-game-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(data, ec);
    {
        engine::ApplicationSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        std::unique_ptr<engine::IBackend> backend;
        if (state.range(0) != 0) {
            backend = std::make_unique<DrawingHeadlessBackend>();
        } else {
            backend = std::make_unique<engine::HeadlessBackend>();
        }
        engine::Application app(std::move(backend), settings);
        game::GameOptions options;
        options.seed = 1;
        options.dataDir = data;
        if (!game::GameApp::Boot(options)) {
            state.SkipWithError("the game did not boot");
        } else {
            // Two seconds in: the scene is loaded, laid out and its opening tweens are done.
            for (int i = 0; i < 120; ++i) app.RunFrame();
            for (auto _ : state) app.RunFrame();
            // Per cent of a 60 Hz frame: seconds per frame times 6000.
            state.counters["budget%"] = benchmark::Counter(static_cast<double>(state.iterations()) / 6000.0,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        }
    }
    game::ServiceLocator::Clear();
    engine::ResetEngineState();
    fs::remove_all(data, ec);
}
BENCHMARK(BM_HeadlessFrameOfTheGameScene)->Arg(0)->Arg(1)->ArgName("drawsInterface")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

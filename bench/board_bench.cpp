// The board's searches and one frame of a busy board. The nearest-empty-cell search and the
// available-item check run on the shipped 7 x 9 board and on a 100 x 100 board, to show how they
// grow with the board: the search is breadth-first over every cell in the worst case (only the
// farthest cell free), the check walks the element map. The frame is a headless frame of a board
// with every cell filled and every generator bouncing, reported as a share of the 16.7 ms of a
// frame at 60 Hz. There is no peer board library among the installed packages, so the figures
// stand alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchResources.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GeneratorGridElement.h"
#include "game/board/GridCell.h"
#include "game/board/MergeBoardObjects.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridService.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/EnergyService.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/GridSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "qmodules/config/ConfigDataReader.h"

namespace {

using game::GridCellState;
using game::GridElementId;

class BenchConfigService : public game::IConfigService {
public:
    explicit BenchConfigService(std::unique_ptr<game::ConfigData> config) : _config(std::move(config)) {}
    const game::ConfigData* ConfigData() const override { return _config.get(); }

private:
    std::unique_ptr<game::ConfigData> _config;
};

// The packaged configuration; null (with the reason on stderr) when it cannot be read, so the
// benchmark skips instead of aborting.
nlohmann::json ShippedConfig() {
    std::string error = "no packaged resources beside the benchmark or in the working folder";
    if (bench::FindResources()) {
        if (auto json = engine::Resources::LoadJson("Configs/GameConfig", &error)) return *json;
    }
    std::fprintf(stderr, "bench_board: %s\n", error.c_str());
    return nullptr;
}

nlohmann::json Position(int x, int y) { return {{"x", x}, {"y", y}}; }

// The shipped configuration with its level replaced: every cell open and holding `fill`, except
// the listed generators and, when `freeFarCorner`, the cell (columns-1, rows-1).
nlohmann::json FilledLevel(nlohmann::json config, int columns, int rows, GridElementId fill,
                           std::vector<std::pair<GridElementId, std::pair<int, int>>> generators, bool freeFarCorner) {
    nlohmann::json elements = nlohmann::json::array();
    nlohmann::json states = nlohmann::json::array();
    for (auto& [id, at] : generators) {
        elements.push_back({{"GridElementId", static_cast<int>(id)}, {"Position", Position(at.first, at.second)}});
    }
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            states.push_back({{"GridCellState", static_cast<int>(GridCellState::Open)}, {"Position", Position(x, y)}});
            if (freeFarCorner && x == columns - 1 && y == rows - 1) continue;
            elements.push_back({{"GridElementId", static_cast<int>(fill)}, {"Position", Position(x, y)}});
        }
    }
    config["levelSettings"][0]["gridElementsPositions"] = elements;
    config["levelSettings"][0]["gridCellStatePositions"] = states;
    return config;
}

/// A headless app with a laid-out board built from `config`.
class Board {
public:
    Board(const nlohmann::json& config, game::GridSettings grid) {
        engine::log::SetLevel(engine::log::Level::Warn);
        engine::ResetEngineState();
        game::ServiceLocator::Clear();
        engine::ApplicationSettings settings;
        settings.fixedDeltaTime = 1.0f / 60.0f;
        _app = std::make_unique<engine::Application>(std::make_unique<engine::HeadlessBackend>(), settings);
        engine::tween::TweenManager::Instance().SetCapacity(400);

        qmodules::config::ConfigTextError error;
        auto service = std::make_unique<BenchConfigService>(
            qmodules::config::ReadConfigData<game::ConfigData>(config.dump(), &error));
        const game::IConfigService& configService = *service;
        game::ServiceLocator::Add<game::IConfigService>(std::move(service));
        game::ServiceLocator::Add(std::make_unique<game::EnergyService>(configService));
        auto elements = engine::LoadSettingsAsset<game::GridElementsSettings>("Settings/GridElementsSettings");
        game::ServiceLocator::Add(std::make_unique<game::LocalGameSettingsService>(
            std::make_shared<const game::GridSettings>(grid),
            std::make_shared<const game::GridElementsSettings>(std::move(elements).Value()), nullptr, nullptr,
            nullptr));
        game::ServiceLocator::Add(std::make_unique<game::MergeGridService>(configService, nullptr));

        game::RegisterBoardTemplates();
        auto& scenes = engine::SceneManager::Instance();
        scenes.RegisterScene("Bench", [](engine::Scene& scene) {
            auto& camera = scene.CreateObject("Main Camera");
            camera.AddComponent<engine::Camera>();
            game::CreateMergeBoard(scene, camera);
        });
        scenes.LoadScene("Bench");
        _app->RunFrame();
        _grid = scenes.ActiveScene()->FindObject("MergeGrid")->GetComponent<game::MergeGrid>();
    }
    ~Board() {
        engine::ResetEngineState();
        game::ServiceLocator::Clear();
    }

    engine::Application& App() { return *_app; }
    game::MergeGrid& Grid() { return *_grid; }

private:
    std::unique_ptr<engine::Application> _app;
    game::MergeGrid* _grid = nullptr;
};

// Arg 0: the shipped 7 x 9 board; arg 1: a 100 x 100 board.
game::GridSettings GridOf(int board) { return board == 0 ? game::GridSettings(9, 7) : game::GridSettings(100, 100); }

// The search from the basket on the shipped board as it starts (free cells next to it), and from
// cell (0, 0) of a board that is full except its far corner.
void BM_NearestEmptyCell(benchmark::State& state) {
    const bool worst = state.range(1) != 0;
    const game::GridSettings grid = GridOf(static_cast<int>(state.range(0)));
    nlohmann::json config = ShippedConfig();
    if (config.is_null()) return state.SkipWithError("no packaged configuration");
    if (worst) config = FilledLevel(config, grid.Columns(), grid.Rows(), GridElementId::Food_Lv1_Bread, {}, true);
    Board board(config, grid);
    game::GridCell& from = worst ? *board.Grid().CellAt(0, 0) : *board.Grid().CellAt(3, 4);
    game::GridCell* found = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.Grid().TryGetNearestEmptyCell(from, found));
        benchmark::DoNotOptimize(found);
    }
    state.counters["cells"] = static_cast<double>(grid.Columns()) * grid.Rows();
}
BENCHMARK(BM_NearestEmptyCell)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"board100", "worst"});

// An item that is not on the board (the whole element map is walked), on the shipped start board
// and on a full board of each size.
void BM_IsGridElementPresentInAnyFreeCell(benchmark::State& state) {
    const game::GridSettings grid = GridOf(static_cast<int>(state.range(0)));
    nlohmann::json config = ShippedConfig();
    if (config.is_null()) return state.SkipWithError("no packaged configuration");
    if (state.range(1) != 0) {
        config = FilledLevel(config, grid.Columns(), grid.Rows(), GridElementId::Food_Lv1_Bread, {}, false);
    }
    Board board(config, grid);
    game::GridCell* found = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            board.Grid().IsGridElementPresentInAnyFreeCell(GridElementId::Food_Lv7_Fancy, 1, found));
        benchmark::DoNotOptimize(found);
    }
    state.counters["elements"] = static_cast<double>(board.Grid().ElementsInCells().Count());
}
BENCHMARK(BM_IsGridElementPresentInAnyFreeCell)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"board100", "full"});

// One frame of the shipped board with every cell open and filled: arg 0 with the three shipped
// generators among items, arg 1 with a generator in every cell. Played to the middle of the first
// bounce, then game time is slowed to a crawl so every measured frame does the same work: every
// generator's routine waiting and its bounce tween running.
void BM_FrameOfAFullBoardWithEveryGeneratorBouncing(benchmark::State& state) {
    const game::GridSettings grid(9, 7);
    nlohmann::json config = ShippedConfig();
    if (config.is_null()) return state.SkipWithError("no packaged configuration");
    if (state.range(0) == 0) {
        config = FilledLevel(config, 7, 9, GridElementId::Food_Lv1_Bread,
                             {{GridElementId::Personal_Generator, {3, 4}},
                              {GridElementId::Professional_Generator, {3, 5}},
                              {GridElementId::RedGenerator, {3, 3}}},
                             false);
    } else {
        config = FilledLevel(config, 7, 9, GridElementId::Personal_Generator, {}, false);
    }
    Board board(config, grid);
    // 4 s to the first bounce, then into its first half.
    for (int i = 0; i < 4 * 60 + 6; ++i) board.App().RunFrame();
    int bouncing = 0;
    board.Grid().ElementsInCells().ForEach([&](game::GridElement* element, game::GridCell*) {
        if (auto* generator = dynamic_cast<game::GeneratorGridElement*>(element)) {
            bouncing += generator->IsBouncing() && generator->GetTransform().LocalScale().x > 1.0f ? 1 : 0;
        }
        return true;
    });
    engine::Time::SetTimeScale(1e-6f);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) board.App().RunFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frame = seconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["generators_bouncing"] = bouncing;
    state.counters["tweens"] = static_cast<double>(engine::tween::TweenManager::Instance().ActiveCount());
    // The frame's share of the 16.7 ms budget in percent, and how many such frames fit in one.
    state.counters["budget_percent"] = frame * 60.0 * 100.0;
    state.counters["frames_per_budget"] = (1.0 / 60.0) / frame;
}
BENCHMARK(BM_FrameOfAFullBoardWithEveryGeneratorBouncing)->Arg(0)->Arg(1)->ArgName("allGenerators");

}  // namespace

BENCHMARK_MAIN();

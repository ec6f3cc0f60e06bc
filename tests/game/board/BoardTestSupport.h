/*
 * Gives a board test a small world of its own, from configuration to pointer input. A test
 * describes cells with `Level`, turns them into a configuration with `BoardConfig` and hands that
 * to `BoardTest::Start`, which registers the services, loads a scene with a camera and the board,
 * and runs one frame. The test then acts through taps and drags in screen pixels and reads the
 * result from the cells, the scripted random source or the event logs. Services and bus are
 * reached through global access, so the fixture clears the services after each test, and the logs
 * listen only while they live.
 */
#pragma once
// A board in a headless scene for the board tests: a small configuration written per test, the
// services the board looks up, the shipped element templates and pictures, real pointer input.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixtureAssert.h"
#include "HeadlessApp.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Random.h"
#include "game/board/BoardRefusedEvent.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GenerateGridElementEvent.h"
#include "game/board/GeneratorGridElement.h"
#include "game/board/GeneratorUnlockedEvent.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/GridElementCreatedWithGeneratorEvent.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/board/MergeBoardObjects.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridContentChangedEvent.h"
#include "game/board/MergeGridInputHandler.h"
#include "game/board/MergeGridService.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyChangedEvent.h"
#include "game/life/EnergyService.h"
#include "game/life/GameActionsService.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/GridSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/utility/IRandomSource.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/Subscription.h"

namespace game::boardtest {

// Short names, so that a board fits on a few lines of a test.
constexpr GridElementId Bread = GridElementId::Food_Lv1_Bread;
constexpr GridElementId Sandwich = GridElementId::Food_Lv2_Sandwitch;
constexpr GridElementId Pizza = GridElementId::Food_Lv3_Pizza;
constexpr GridElementId Beach = GridElementId::Active_Lv1_Beach;
constexpr GridElementId Basket = GridElementId::Personal_Generator;
constexpr GridElementId Briefcase = GridElementId::Professional_Generator;
constexpr GridElementId Gift = GridElementId::RedGenerator;

constexpr GridCellState Open = GridCellState::Open;
constexpr GridCellState HalfOpen = GridCellState::HalfOpen;
constexpr GridCellState Closed = GridCellState::Closed;
constexpr GridCellState Locked = GridCellState::Locked;
constexpr GridCellState NoState = GridCellState::None;

// Serves a configuration made in memory through the interface the services expect, and owns it for
// as long as they use it.
class TestConfigService : public IConfigService {
public:
    explicit TestConfigService(std::unique_ptr<game::ConfigData> config) : _config(std::move(config)) {}
    // The type is written `game::ConfigData` because inside this class the plain name means this
    // method. The result is null if the configuration couldn't be read, which `Start` checks
    // before any service is built.
    const game::ConfigData* ConfigData() const override { return _config.get(); }

private:
    std::unique_ptr<game::ConfigData> _config;
};

/// Answers the scripted numbers in turn (then 0) and counts the draws.
class ScriptedRandom : public IRandomSource {
public:
    // Handed out as they are, without a check against the range asked for: a test has to queue
    // numbers that the caller could really draw.
    std::deque<std::int32_t> answers;
    int draws = 0;
    // The upper bound of the latest draw, so a test can see how wide the choice was; 0 until
    // something is drawn.
    std::int32_t lastMaxExclusive = 0;

    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) override {
        ++draws;
        lastMaxExclusive = maxExclusive;
        // With nothing left to answer the lower bound comes back, which is 0 for a draw that
        // starts at 0. The draw has been counted by then.
        if (answers.empty()) return minInclusive;
        const std::int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

/// The layout of the board's level, built cell by cell.
struct Level {
    // Made as arrays from the start: a level without elements is then written as [], where an
    // untouched JSON value would be written as null.
    nlohmann::json elements = nlohmann::json::array();
    nlohmann::json states = nlohmann::json::array();

    // Returns the level itself so that calls can be chained. Nothing checks the position or looks
    // for an earlier entry for the same cell.
    Level& Put(GridElementId id, int x, int y) {
        elements.push_back({{"GridElementId", static_cast<int>(id)}, {"Position", {{"x", x}, {"y", y}}}});
        return *this;
    }
    // Appends rather than replaces: `All(Open, 5, 5)` followed by `State(Closed, 2, 3)` leaves 26
    // entries, two of them for the cell (2, 3), with the later one last.
    Level& State(GridCellState state, int x, int y) {
        states.push_back({{"GridCellState", static_cast<int>(state)}, {"Position", {{"x", x}, {"y", y}}}});
        return *this;
    }
    /// Every cell of a columns x rows board in the state.
    Level& All(GridCellState state, int columns, int rows) {
        // Goes column by column, so a 2 x 2 board is written as (0,0), (0,1), (1,0), (1,1).
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) State(state, x, y);
        }
        return *this;
    }
};

/// Basket (pool: bread 3, sandwich 1 once "first_pizza" fired), briefcase (pool: bread, opened by
/// "open_work"); bread + bread → sandwich, sandwich + beach → pizza; dimming on; 10 energy.
inline nlohmann::json BoardConfig(const Level& level) {
    // The helpers write enum values as numbers, as `Level` does; only the record's own `id` uses
    // the element's name.
    auto type = [](GridElementId id, GridElementType t) {
        return nlohmann::json{
            {"id", ToString(id)}, {"gridElementId", static_cast<int>(id)}, {"gridElementType", static_cast<int>(t)}};
    };
    auto recipe = [](const char* id, GridElementId a, GridElementId b, GridElementId result) {
        return nlohmann::json{{"id", id},
                              {"firstGridElementId", static_cast<int>(a)},
                              {"secondGridElementId", static_cast<int>(b)},
                              {"resultGridElementId", static_cast<int>(result)}};
    };
    // Rows with the same `poolId` make up one pool, which a generator names in its
    // `generatorResultPool`. An empty `unlock` ties the row to no action.
    auto entry = [](const char* id, const char* pool, GridElementId item, int weight, const char* unlock) {
        return nlohmann::json{{"id", id},
                              {"poolId", pool},
                              {"gridElementId", static_cast<int>(item)},
                              {"weight", weight},
                              {"unlockGameAction", unlock}};
    };
    // The tables refer to each other by text, so a renamed pool or action has to be changed in
    // both places: "first_pizza" is defined under `gameActionSettings` and used by the sandwich
    // row, "open_work" by the briefcase. The gift is a generator by type but has neither a
    // generator row nor a pool. A table with one row needs its additional pair of braces to become
    // a list holding one object.
    return {
        {"variant", "board-test"},
        {"settings",
         {{{"id", "main"},
           {"fadeNonMergeElementsOnElementDrag", true},
           {"initialEnergy", 10},
           {"refillEnergyCooldownTime", {{"secondsValue", 30}}},
           {"refillEnergyAmount", 1},
           {"refillBigAmountOfEnergyButton", 5}}}},
        {"gridElementSettings",
         {type(Basket, GridElementType::Generator), type(Briefcase, GridElementType::Generator),
          type(Gift, GridElementType::Generator), type(Bread, GridElementType::Item),
          type(Sandwich, GridElementType::Item), type(Pizza, GridElementType::Item),
          type(Beach, GridElementType::Item)}},
        {"recipeSettings", {recipe("sandwich", Bread, Bread, Sandwich), recipe("pizza", Sandwich, Beach, Pizza)}},
        {"levelSettings",
         {{{"id", "level"}, {"gridElementsPositions", level.elements}, {"gridCellStatePositions", level.states}}}},
        {"generatorSettings",
         {{{"id", "basket"},
           {"generatorGridElementId", static_cast<int>(Basket)},
           {"generatorResultPool", "pool_basket"},
           {"unlockGameAction", ""}},
          {{"id", "briefcase"},
           {"generatorGridElementId", static_cast<int>(Briefcase)},
           {"generatorResultPool", "pool_briefcase"},
           {"unlockGameAction", "open_work"}}}},
        {"gameActionSettings",
         {{{"id", "first_pizza"},
           {"type", static_cast<int>(GameActionType::GridElementCreatedWithMerge)},
           {"gridElementType", ""},
           {"gridElementId", "Food_Lv3_Pizza"},
           {"value", 1},
           {"valueCanBeHigher", false}},
          {{"id", "open_work"},
           {"type", static_cast<int>(GameActionType::EventCompleted)},
           {"gridElementType", ""},
           {"gridElementId", ""},
           {"value", 1},
           {"valueCanBeHigher", false}}}},
        {"generatorResultPools",
         {entry("basket_bread", "pool_basket", Bread, 3, ""),
          entry("basket_sandwich", "pool_basket", Sandwich, 1, "first_pizza"),
          entry("briefcase_bread", "pool_briefcase", Bread, 1, "")}},
    };
}

// Goes through text and the same reader as the shipped configurations, so a test's configuration
// has to meet the same rules. If it doesn't, the failure is recorded with the reader's reason and
// null is returned, for the caller to handle.
inline std::unique_ptr<ConfigData> ReadConfig(const nlohmann::json& json) {
    qmodules::config::ConfigTextError error;
    auto config = qmodules::config::ReadConfigData<ConfigData>(json.dump(), &error);
    EXPECT_TRUE(config) << error.Describe();
    return config;
}

/// Writes down the board's refusals (a tap, pick-up or drop it said no to).
class RefusalLog {
public:
    std::vector<BoardRefusal> refusals;

    // Listening starts with construction, so a log made after `Start` holds nothing from the
    // board's setup.
    RefusalLog()
        : _refused(qmodules::events::EventBus::singleton().Subscribe(
              qmodules::events::MakeCallback<&RefusalLog::OnRefused>(this))) {}
    // The subscription calls back to this object's address; a copy would share neither that
    // address nor the subscription.
    RefusalLog(const RefusalLog&) = delete;
    RefusalLog& operator=(const RefusalLog&) = delete;

    void OnRefused(const BoardRefusedEvent& e) { refusals.push_back(e.Reason()); }

private:
    // Declared after `refusals` and so destroyed before it: the listening ends while the list
    // still exists.
    qmodules::events::Subscription _refused;
};

/// Writes down the board's bus events in the order they arrive.
class BoardEventLog {
public:
    std::vector<std::string> events;

    // Each kind of event has its own handler, but all write to one list, which is what lets a test
    // check the order between different events.
    BoardEventLog() {
        using qmodules::events::MakeCallback;
        auto& bus = qmodules::events::EventBus::singleton();
        _subscriptions.push_back(bus.Subscribe(MakeCallback<&BoardEventLog::OnGenerate>(this)));
        _subscriptions.push_back(bus.Subscribe(MakeCallback<&BoardEventLog::OnCreatedWithGenerator>(this)));
        _subscriptions.push_back(bus.Subscribe(MakeCallback<&BoardEventLog::OnCreatedWithMerge>(this)));
        _subscriptions.push_back(bus.Subscribe(MakeCallback<&BoardEventLog::OnContentChanged>(this)));
        _subscriptions.push_back(bus.Subscribe(MakeCallback<&BoardEventLog::OnEnergyChanged>(this)));
        _subscriptions.push_back(bus.Subscribe(MakeCallback<&BoardEventLog::OnGeneratorUnlocked>(this)));
    }

    // Entries are plain text, so a test can compare the whole list at once. Events with a value
    // add it after a colon: an energy change to 9 is noted as "Energy:9".
    void OnGenerate(const GenerateGridElementEvent&) { events.emplace_back("Generate"); }
    void OnCreatedWithGenerator(const GridElementCreatedWithGeneratorEvent& e) {
        events.push_back("CreatedWithGenerator:" + ToString(e.CreatedGridElementId()));
    }
    void OnCreatedWithMerge(const GridElementCreatedWithMergeEvent& e) {
        events.push_back("CreatedWithMerge:" + ToString(e.CreatedGridElementId()));
    }
    void OnContentChanged(const MergeGridContentChangedEvent&) { events.emplace_back("ContentChanged"); }
    void OnEnergyChanged(const EnergyChangedEvent& e) { events.push_back("Energy:" + std::to_string(e.Amount())); }
    void OnGeneratorUnlocked(const GeneratorUnlockedEvent& e) {
        events.push_back("Unlocked:" + ToString(e.GridElementId()));
    }

private:
    // Holds the subscriptions for the log's lifetime. As the last member it is destroyed first,
    // before the list the handlers write to.
    std::vector<qmodules::events::Subscription> _subscriptions;
};

/// A headless app with the board of `Start(config, grid)` in the active scene.
class BoardTest : public engine::test::HeadlessAppTest {
protected:
    // The length of one frame in seconds, by which `Wait` turns a time into a number of frames.
    static constexpr float FRAME = engine::test::HeadlessApp::DEFAULT_FIXED_DT;

    // Clearing the services here, and not in a destructor, means that `random`, which the board
    // service points to, is still alive when that service goes.
    void TearDown() override {
        engine::test::HeadlessAppTest::TearDown();
        ServiceLocator::Clear();
    }

    /// Builds the services, lays the board out and runs its first frame.
    void Start(const nlohmann::json& config, GridSettings grid = GridSettings(5, 5), float dragThreshold = 1.0f) {
        // Fixes the engine's own random numbers as well; `random` below only covers the draws made
        // through `IRandomSource`.
        engine::Random::InitState(7);
        auto elements = engine::LoadSettingsAsset<GridElementsSettings>("Settings/GridElementsSettings");
        FIXTURE_ASSERT(elements) << elements.Error();
        auto configService = std::make_unique<TestConfigService>(ReadConfig(config));
        FIXTURE_ASSERT(configService->ConfigData() != nullptr);
        // Taken before the move, since `configService` is empty afterwards. The object itself
        // stays where it is, now owned by the locator, so the services built below can keep
        // referring to it.
        const IConfigService& configRef = *configService;
        ServiceLocator::Add<IConfigService>(std::move(configService));
        ServiceLocator::Add(std::make_unique<CurrencyService>(&configRef));
        ServiceLocator::Add(std::make_unique<EnergyService>(configRef));
        // Only the grid and element settings are given; the other three are null, so a test on
        // this fixture can't rely on them.
        ServiceLocator::Add(std::make_unique<LocalGameSettingsService>(
            std::make_shared<const GridSettings>(grid),
            std::make_shared<const GridElementsSettings>(std::move(elements).Value()), nullptr, nullptr, nullptr));
        auto gameActions = std::make_unique<GameActionsService>(configRef);
        // The same pattern as for the configuration: remember the address, then give the ownership
        // away. The board service, built last, needs both.
        gameActionsService = gameActions.get();
        ServiceLocator::Add(std::move(gameActions));
        ServiceLocator::Add(std::make_unique<MergeGridService>(configRef, gameActionsService, &random));

        // The templates have to be registered before the scene is loaded, as the board takes its
        // elements from them.
        RegisterBoardTemplates();
        auto& scenes = engine::SceneManager::Instance();
        // The threshold is captured by value because the builder is stored and runs only when the
        // scene is loaded.
        scenes.RegisterScene("BoardTest", [dragThreshold](engine::Scene& scene) {
            auto& cameraObject = scene.CreateObject("Main Camera");
            cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
            // The camera has to be there before the board, which is handed its object, and the
            // tests' pointer positions are worked out through it.
            cameraObject.AddComponent<engine::Camera>();
            CreateMergeBoard(scene, cameraObject, {.pixels = dragThreshold});
        });
        FIXTURE_ASSERT(scenes.LoadScene("BoardTest"));
        grid_ = FindGrid();
        FIXTURE_ASSERT(grid_ != nullptr);
        // The layout is checked only after one frame, so tests begin with a board that is ready
        // for input.
        app.RunFrames(1);
        FIXTURE_ASSERT(grid_->IsLaidOut());
    }

    // Finds the board by its object's name. Null means that either the object or its `MergeGrid`
    // component is missing; an active scene is required.
    static MergeGrid* FindGrid() {
        engine::SceneObject* board = engine::SceneManager::Instance().ActiveScene()->FindObject("MergeGrid");
        return board != nullptr ? board->GetComponent<MergeGrid>() : nullptr;
    }

    MergeGrid& Grid() { return *grid_; }
    // The position has to be on the board, 0 to 4 each way on the default 5 x 5 one, because the
    // result is a reference.
    GridCell& Cell(int x, int y) {
        GridCell* cell = grid_->CellAt(x, y);
        EXPECT_NE(cell, nullptr) << "(" << x << ", " << y << ")";
        return *cell;
    }
    GridElement* ElementAt(int x, int y) { return Cell(x, y).GridElement(); }
    // An empty cell answers `None`, so a test can compare identifiers without looking for null
    // first.
    GridElementId IdAt(int x, int y) {
        GridElement* element = ElementAt(x, y);
        return element != nullptr ? element->GridElementId() : GridElementId::None;
    }
    /// Where the element of the cell stands; a point far off the board when the cell is empty.
    engine::Vec3 WorldPositionAt(int x, int y) {
        GridElement* element = ElementAt(x, y);
        if (element == nullptr) {
            ADD_FAILURE() << "no element in (" << x << ", " << y << ")";
            return {-1000.0f, -1000.0f, 0.0f};
        }
        return element->GetWorldPosition();
    }
    // Null both for an empty cell and for one holding a plain item, since the cast of a null
    // pointer is null too.
    GeneratorGridElement* GeneratorAt(int x, int y) { return dynamic_cast<GeneratorGridElement*>(ElementAt(x, y)); }
    EnergyService& Energy() { return *ServiceLocator::Get<EnergyService>(); }
    MergeGridService& Service() { return *ServiceLocator::Get<MergeGridService>(); }

    /// Screen pixel of a cell's centre (or of any world point).
    static engine::Vec2 ScreenOf(engine::Vec3 world) { return engine::Camera::Main()->WorldToScreen(world).XY(); }
    engine::Vec2 ScreenOfCell(int x, int y) { return ScreenOf(Cell(x, y).GetWorldPosition()); }

    // Pointer events, each followed by one frame, as a player's touch arrives.
    void Press(engine::Vec2 screen) {
        // The event is fed first and the frame run after it, so a press and its release never fall
        // into the same frame.
        engine::Input::FeedPointerDown(screen);
        app.RunFrames(1);
    }
    void MoveTo(engine::Vec2 screen) {
        engine::Input::FeedPointerMove(screen);
        app.RunFrames(1);
    }
    void Release(engine::Vec2 screen) {
        engine::Input::FeedPointerUp(screen);
        app.RunFrames(1);
    }
    // Pressed and released on the same pixel, so the pointer covers no distance that could count
    // towards the drag threshold. It takes two frames.
    void TapCell(int x, int y) {
        Press(ScreenOfCell(x, y));
        Release(ScreenOfCell(x, y));
    }
    // Press, one jump to the target and release, three frames in all; the cells in between are
    // never touched. For a drag with stops, call `Press`, `MoveTo` and `Release` directly.
    void DragCell(int fromX, int fromY, int toX, int toY) {
        Press(ScreenOfCell(fromX, fromY));
        MoveTo(ScreenOfCell(toX, toY));
        Release(ScreenOfCell(toX, toY));
    }
    /// Runs frames for `seconds` of game time.
    void Wait(float seconds) { app.RunFrames(static_cast<int>(seconds / FRAME + 0.5f)); }

    /// The board's bookkeeping agrees with itself: a cell's element, its flag, its occupancy flag
    /// and the element map say the same thing.
    void ExpectBoardConsistent() {
        // Counts the cells that hold an element, for the comparison with the map's size at the
        // end.
        std::size_t occupied = 0;
        for (int x = 0; x < grid_->Columns(); ++x) {
            for (int y = 0; y < grid_->Rows(); ++y) {
                GridCell& cell = Cell(x, y);
                GridElement* element = cell.GridElement();
                const bool filled = !grid_->IsCellEmpty(cell);
                EXPECT_EQ(cell.HasElement(), element != nullptr) << "(" << x << ", " << y << ")";
                EXPECT_EQ(cell.HasElement(), filled) << "(" << x << ", " << y << ")";
                if (element != nullptr) {
                    ++occupied;
                    // Checks the way back as well: the map has to lead from the element to this
                    // very cell, not just to some cell.
                    EXPECT_EQ(grid_->CellOf(*element), &cell) << "(" << x << ", " << y << ")";
                }
            }
        }
        // The loop only sees elements that stand in a cell. The total catches the rest: with 4
        // filled cells and 5 entries in the map, one entry belongs to an element that no cell
        // holds.
        EXPECT_EQ(grid_->ElementsInCells().Count(), occupied);
    }

    // Queue answers here before the action that draws them; the board service holds a pointer to
    // this member.
    ScriptedRandom random;
    // Borrowed from the locator: null until `Start` has run, and not to be used after the services
    // are cleared.
    GameActionsService* gameActionsService = nullptr;

private:
    // Borrowed from the scene and set by `Start`; the helpers above read through it without a
    // check, so `Start` has to come first.
    MergeGrid* grid_ = nullptr;
};

}  // namespace game::boardtest

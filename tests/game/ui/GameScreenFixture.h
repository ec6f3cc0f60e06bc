#pragma once
// The whole game booted headless for the tests of the game screen: the packaged resources (or a
// copy whose configuration the test edits), the real scene, and taps through the pointer input.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FixtureAssert.h"
#include "HeadlessApp.h"
#include "devtools/script/GameStateDump.h"
#include "engine/app/EngineState.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameApp.h"
#include "game/board/ConsumeGridElementEvent.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridContentChangedEvent.h"
#include "game/config/GridCellState.h"
#include "game/config/GridElementId.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/LifeProgressedEvent.h"
#include "game/scenes/GameScreen.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/popups/PopupManager.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/Subscription.h"

namespace game::uitest {

using ConfigEdit = std::function<void(nlohmann::json&)>;

/// Config edit: the level starts with its generators only, so a test decides which items stand
/// on the board.
inline void OnlyGenerators(nlohmann::json& config) {
    auto& elements = config["levelSettings"][0]["gridElementsPositions"];
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& element : elements) {
        const auto id = static_cast<GridElementId>(element["GridElementId"].get<std::int32_t>());
        if (id == GridElementId::Personal_Generator || id == GridElementId::Professional_Generator ||
            id == GridElementId::RedGenerator) {
            kept.push_back(element);
        }
    }
    elements = kept;
}

/// What the screen publishes, as lines such as "Consume Food_Lv1_Bread", "LifeProgressed event",
/// "EventCompleted event_1 1", in the order the bus delivered them.
class BusLog {
public:
    BusLog() {
        auto& bus = qmodules::events::EventBus::singleton();
        _subscriptions.push_back(bus.Subscribe(qmodules::events::MakeCallback<&BusLog::OnConsume>(this)));
        _subscriptions.push_back(bus.Subscribe(qmodules::events::MakeCallback<&BusLog::OnLife>(this)));
        _subscriptions.push_back(bus.Subscribe(qmodules::events::MakeCallback<&BusLog::OnCompleted>(this)));
    }

    std::vector<std::string> lines;

private:
    void OnConsume(const ConsumeGridElementEvent& e) { lines.push_back("Consume " + ToString(e.GridElementId())); }
    void OnLife(const LifeProgressedEvent& e) {
        lines.push_back(e.IsNeed() ? "LifeProgressed need" : "LifeProgressed event");
    }
    void OnCompleted(const EventCompletedEvent& e) {
        lines.push_back("EventCompleted " + ToString(e.EventId()) + " " + std::to_string(e.EventNum()));
    }
    std::vector<qmodules::events::Subscription> _subscriptions;
};

class GameScreenTest : public engine::test::HeadlessAppTest {
protected:
    /// Set before `Boot` for a screen with the testers' controls (the skip control of a choice).
    bool debugControls = false;
    /// Set before `Boot` for a screen with sounds (a recording sink); none by default.
    std::function<std::unique_ptr<engine::audio::IAudioSink>()> audio;

    void TearDown() override {
        engine::test::HeadlessAppTest::TearDown();
        ServiceLocator::Clear();
        for (const auto& copy : _resourceCopies) {
            std::error_code ignored;
            std::filesystem::remove_all(copy, ignored);
        }
    }

    /// Boots on the packaged resources, or on a copy of them whose configuration texts (every
    /// variant) `edit` changed; then runs frames until the screen has started (tutorial shown).
    void Boot(const ConfigEdit& edit = {}, const std::map<std::string, std::string>& replacedFiles = {}) {
        if (edit || !replacedFiles.empty()) UseEditedResources(edit, replacedFiles);
        // A returning player: the legal terms were accepted, so the screen starts under the
        // tutorial. The consent tests start as a new installation.
        if (!_freshInstall) AcceptLegalTerms();
        GameOptions options;
        options.dataDir = app.DataDir();
        options.seed = 1;
        options.debugControls = debugControls;
        options.audio = audio;
        FIXTURE_ASSERT(GameApp::Boot(options));
        app.RunFrames(2);
    }
    /// As a player who accepted the legal terms in an earlier run.
    static void AcceptLegalTerms() {
        engine::StoredSettings::Default().SetInt("TOS_AND_PP_1_ACCEPTED", 1);
        engine::StoredSettings::Default().Save();
    }
    /// Boots again from scratch (a new process start), for tables of configurations.
    void Reboot(const ConfigEdit& edit = {}) {
        engine::ResetEngineState();
        ServiceLocator::Clear();
        engine::Resources::LocateDefaultRoot();
        Boot(edit);
    }

    engine::Scene& ActiveScene() { return *engine::SceneManager::Instance().ActiveScene(); }

    engine::SceneObject* Object(std::string_view name) { return ActiveScene().FindObject(name); }

    template <typename T>
    T* Get(std::string_view name) {
        engine::SceneObject* object = Object(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    /// The first component of the type anywhere in the active scene, inactive objects included.
    template <typename T>
    T* Find() {
        for (engine::SceneObject* root : ActiveScene().RootObjects()) {
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        }
        return nullptr;
    }

    engine::ui::Button* ButtonNamed(std::string_view name) { return Get<engine::ui::Button>(name); }

    // ---- pointer ----
    void PressAt(engine::Vec2 at) {
        engine::Input::FeedPointerDown(at);
        app.RunFrames(1);
    }
    void ReleaseAt(engine::Vec2 at) {
        engine::Input::FeedPointerUp(at);
        app.RunFrames(1);
    }
    void TapAt(engine::Vec2 at) {
        PressAt(at);
        ReleaseAt(at);
    }
    static engine::Vec2 CenterOf(const engine::SceneObject& object) {
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        return rect != nullptr ? rect->ScreenRect().Center() : engine::Vec2{-1.0f, -1.0f};
    }
    /// Taps the middle of the named object's rectangle on screen; false when there is none.
    bool Tap(std::string_view name) {
        engine::SceneObject* object = Object(name);
        if (object == nullptr) return false;
        TapAt(CenterOf(*object));
        return true;
    }
    void Tap(const engine::SceneObject& object) { TapAt(CenterOf(object)); }
    void CloseTutorial() { FIXTURE_ASSERT(Tap(screen_objects::TUTORIAL_CLOSE_BUTTON)); }

    // ---- board ----
    MergeGrid& Board() { return *FindActiveMergeGrid(); }
    engine::Vec2 CellOnScreen(std::int32_t x, std::int32_t y) {
        const GridCell* cell = Board().CellAt(x, y);
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreen(cell->GetWorldPosition());
        return {screen.x, screen.y};
    }
    /// Puts an item on the cell (in the given state) and tells the displays the board changed.
    void Put(GridElementId id, std::int32_t x, std::int32_t y, GridCellState state = GridCellState::Open) {
        Board().SetGridCellState({x, y}, state);
        FIXTURE_ASSERT(Board().PlaceNewGridElement(*Board().CellAt(x, y), id) != nullptr);
        qmodules::events::EventBus::singleton().Send(MergeGridContentChangedEvent());
    }
    int CountOnBoard(GridElementId id) {
        int count = 0;
        for (std::int32_t x = 0; x < Board().Columns(); ++x) {
            for (std::int32_t y = 0; y < Board().Rows(); ++y) {
                const GridCell* cell = Board().CellAt(x, y);
                if (cell->GridElement() != nullptr && cell->GridElement()->GridElementId() == id) ++count;
            }
        }
        return count;
    }

    // ---- time ----
    /// Runs frames until `seconds` more of game time have passed (false when it stands still).
    bool RunGameSeconds(double seconds) {
        const double until = engine::Time::GameTime() + seconds - 1e-6;
        for (int guard = 0; guard < 100000 && engine::Time::GameTime() < until; ++guard) {
            app.RunFrames(1);
            if (engine::Time::TimeScale() == 0.0f) return false;
        }
        return true;
    }
    void RunRealSeconds(double seconds) {
        const double until = engine::Time::RealTime() + seconds - 1e-6;
        while (engine::Time::RealTime() < until) app.RunFrames(1);
    }

    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveInHierarchy(); }

    PopupManager& Popups() { return *Find<PopupManager>(); }

private:
    void UseEditedResources(const ConfigEdit& edit, const std::map<std::string, std::string>& replacedFiles) {
        const std::filesystem::path copy =
            app.DataDir().parent_path() /
            (app.DataDir().filename().string() + "-resources-" + std::to_string(_resourceCopies.size()));
        _resourceCopies.push_back(copy);
        const std::filesystem::path source = engine::Resources::Root();
        // Everything but the fonts, which headless runs do not open.
        std::filesystem::create_directories(copy);
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            if (!entry.is_directory() || entry.path().filename() == "Fonts") continue;
            std::filesystem::copy(entry.path(), copy / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
        for (const auto& entry : std::filesystem::directory_iterator(copy / "Configs")) {
            const std::string name = entry.path().filename().string();
            if (!edit || !name.starts_with("GameConfig")) continue;
            nlohmann::json config;
            std::ifstream(entry.path()) >> config;
            edit(config);
            std::ofstream(entry.path()) << config.dump();
        }
        for (const auto& [path, text] : replacedFiles) std::ofstream(copy / path) << text;
        engine::Resources::SetRoot(copy);
    }

    std::vector<std::filesystem::path> _resourceCopies;

protected:
    /// Boot as a new installation, with nothing accepted yet.
    bool _freshInstall = false;
};

}  // namespace game::uitest

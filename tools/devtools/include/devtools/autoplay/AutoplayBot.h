#pragma once
// A bot that plays one whole run of a booted game through the pointer, as a player would.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "devtools/autoplay/AutoplayPlanner.h"
#include "devtools/autoplay/AutoplaySummary.h"
#include "devtools/autoplay/FrameSteps.h"
#include "engine/async/Task.h"
#include "engine/math/Vec.h"
#include "qmodules/events/Subscription.h"

namespace engine {
class Application;
}
namespace engine::ui {
class Button;
}

namespace game {

class EnergyChangedEvent;
class EventCompletedEvent;
class GenerateGridElementEvent;
class MergeGrid;
class GridElementCreatedWithMergeEvent;
class PopupRequest;
struct GameScreenControls;

/// How the bot plays: its pace, and when a run that does not finish is given up.
struct AutoplayBotSettings {
    /// How the bot picks the side of each event.
    BotStrategy strategy = BotStrategy::Cheapest;
    /// Game seconds the bot lets pass before each of its moves, as a person's pace would; 0 plays
    /// as fast as the animations allow. The energy refilled by time depends on it.
    double thinkSeconds = 0.0;
    /// Game seconds a whole run may take.
    double maxGameSeconds = 3600.0;
    /// Game seconds without a completed event.
    double maxSecondsWithoutProgress = 900.0;
    /// Frames run while the bot waits for something (a lit button, time).
    int waitFrames = 30;
    /// A finger's wobble: every tap moves this many screen pixels between its press and its
    /// release, in a direction that turns from one tap to the next. 0 taps still.
    float tapWobblePixels = 0.0f;
};

/// Reads the screen (board cells and elements, the event's two choices and their go buttons,
/// energy, popups), asks the planner, and acts only by feeding pointer presses, moves and
/// releases at screen positions and running frames: cells through the main camera, buttons
/// through their rectangles. It closes the tutorial, plays until the end popup shows, and counts
/// what the game did (taps that spent energy, merges, completed events) from the bus.
class AutoplayBot {
public:
    AutoplayBot(engine::Application& app, std::uint64_t seed, AutoplayBotSettings settings = {});
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Plays until the end popup shows or a limit is reached, running the frames itself; the
    /// summary says which.
    AutoplaySummary Play();
    /// The same run as a task that waits on `frames` for each frame (which must outlive it), so
    /// that something else runs them: a browser page, one animation frame at a time.
    engine::Task<AutoplaySummary> PlaySteps(FrameSteps& frames);

    void OnGenerateGridElementEvent(const GenerateGridElementEvent& e);
    void OnGridElementCreatedWithMergeEvent(const GridElementCreatedWithMergeEvent& e);
    void OnEventCompletedEvent(const EventCompletedEvent& e);
    void OnEnergyChangedEvent(const EnergyChangedEvent& e);
    void OnPopupRequest(const PopupRequest& e);

private:
    FrameSteps::FrameWait NextFrame();
    engine::Task<> RunFrames(int count);
    engine::Task<> Tap(engine::Vec2 position);
    engine::Task<> Drag(engine::Vec2 from, engine::Vec2 to);
    engine::Task<bool> PressButton(const engine::ui::Button* button);
    std::optional<engine::Vec2> CellOnScreen(engine::Vec2Int cell);
    engine::Task<> WaitForLanding(engine::Vec2Int cell);
    /// Warns once when a control of the interface lies over the centre of a board cell.
    void CheckBoardUncovered(const MergeGrid& grid);
    engine::Task<> Perform(BotAction action, GameScreenControls controls);
    void Warn(std::string warning);
    void Finish(const GameScreenControls& controls);
    /// Runs frames until the end popup has revealed its story (at most `seconds` of frames).
    engine::Task<> WaitForTheStory(double frameTime, double seconds);
    void GiveUp(const std::string& bound, const GameScreenControls& controls);

    engine::Application& _app;
    FrameSteps* _frames = nullptr;
    std::uint64_t _seed;
    AutoplayBotSettings _settings;
    std::optional<AutoplayPlanner> _planner;
    AutoplaySummary _summary;
    std::int32_t _tapsThisEvent = 0;
    int _wobbleTurn = 0;
    std::int32_t _eventShown = -1;
    /// Game time when the run began, for the energy trace.
    double _startTime = 0.0;
    std::optional<std::string> _endStory;
    std::string _lastDecision;
    std::set<std::string> _warnings;
    bool _refillGivesNothing = false;
    std::vector<qmodules::events::Subscription> _subscriptions;
};

}  // namespace game

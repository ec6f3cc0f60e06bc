/*
 * Plays one game through the pointer: each turn of PlaySteps looks at the screen, asks the planner
 * for one action and has Perform carry it out as presses and drags with frames in between. What an
 * action achieved comes back over the event bus: the handlers count into _summary, and Perform
 * compares the counts before and after. Waits go through the FrameSteps given to PlaySteps, so the
 * helpers work only once it has begun. The loop ends at the end of the game or at one of its
 * bounds, where GiveUp records the state; anything unexpected becomes a warning and play goes on.
 */
#include "devtools/autoplay/AutoplayBot.h"

#include <cmath>

#include "devtools/autoplay/BoardView.h"
#include "devtools/autoplay/GameScreenControls.h"
#include "devtools/script/GameStateDump.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GenerateGridElementEvent.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/board/MergeGrid.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyChangedEvent.h"
#include "game/life/EnergyService.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/GameActionsService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/popups/EndPopup.h"
#include "game/ui/stats/StatsDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {
namespace {

// Choice 0 is A and any other number is B. Empty slots are dropped, but an item named twice stays
// in the list twice, since the event then needs two of it.
std::vector<GridElementId> ChoiceItems(const EventsSettings& event, int choice) {
    const std::array<GridElementId, 3> ids =
        choice == 0 ? std::array{event.choiceARequiredGridElementId, event.choiceARequiredGridElementId2,
                                 event.choiceARequiredGridElementId3}
                    : std::array{event.choiceBRequiredGridElementId, event.choiceBRequiredGridElementId2,
                                 event.choiceBRequiredGridElementId3};
    std::vector<GridElementId> items;
    for (GridElementId id : ids) {
        if (id != GridElementId::None) items.push_back(id);
    }
    return items;
}

std::string CellText(engine::Vec2Int p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// The text lands in _lastDecision, which a stuck run reports. A merge reads "merge (1, 2) onto (1,
// 3)" followed by the planner's reason.
std::string Describe(const BotAction& action) {
    switch (action.kind) {
        case BotActionKind::PressGo:
            return std::string("press go of choice ") + (action.choice == 0 ? "A" : "B");
        case BotActionKind::Tap:
            return "tap the generator at " + CellText(action.from) + " " + action.reason;
        case BotActionKind::Merge:
            return "merge " + CellText(action.from) + " onto " + CellText(action.to) + " " + action.reason;
        case BotActionKind::Move:
            return "move " + CellText(action.from) + " to " + CellText(action.to) + " " + action.reason;
        case BotActionKind::Refill:
            return "press refill: " + action.reason;
        case BotActionKind::Wait:
            return "wait: " + action.reason;
    }
    return {};
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Application& app, std::uint64_t seed, AutoplayBotSettings settings)
    : _app(app), _seed(seed), _settings(settings) {
    auto& bus = qmodules::events::EventBus::singleton();
    using qmodules::events::MakeCallback;
    // The callbacks hold `this`, so the bot must stay at its address for as long as it is
    // subscribed.
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&AutoplayBot::OnGenerateGridElementEvent>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&AutoplayBot::OnGridElementCreatedWithMergeEvent>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&AutoplayBot::OnEventCompletedEvent>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&AutoplayBot::OnPopupRequest>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&AutoplayBot::OnEnergyChangedEvent>(this)));
}

AutoplayBot::~AutoplayBot() = default;

// Counts elements that generators really made, not presses, which is how Perform and PressButton
// tell whether a press reached a generator. _tapsThisEvent holds the share since the last
// completed event.
void AutoplayBot::OnGenerateGridElementEvent(const GenerateGridElementEvent& /*e*/) {
    ++_summary.taps;
    ++_tapsThisEvent;
}

void AutoplayBot::OnGridElementCreatedWithMergeEvent(const GridElementCreatedWithMergeEvent& /*e*/) {
    ++_summary.merges;
}

void AutoplayBot::OnEventCompletedEvent(const EventCompletedEvent& e) {
    // The stats move as the stats bars add them: both amounts, each to its own stat.
    StatValues stats = _summary.statsPerEvent.empty() ? StatValues{} : _summary.statsPerEvent.back();
    // Each entry is a running total built on the one before, and the first builds on the bars'
    // starting value. If event 1 gives Health 10 and event 2 gives it 5, the second entry stands
    // 15 above the start.
    if (_summary.statsPerEvent.empty()) stats.fill(StatsDisplay::STARTING_VALUE);
    const std::array<StatId, 4> order{StatId::Happiness, StatId::Health, StatId::Comfort, StatId::Mental};
    for (std::size_t s = 0; s < order.size(); ++s) {
        // Two separate tests, so an event that names the same stat twice adds both amounts.
        if (e.StatId1() == order[s]) stats[s] += e.StatIncreaseAmount1();
        if (e.StatId2() == order[s]) stats[s] += e.StatIncreaseAmount2();
    }
    _summary.statsPerEvent.push_back(stats);
    ++_summary.eventsCompleted;
    // One letter for each completed event, so a run of three may read "ABB".
    _summary.choices += e.EventNum() == 1 ? 'A' : 'B';
    _summary.tapsPerEvent.push_back(_tapsThisEvent);
    _tapsThisEvent = 0;
}

void AutoplayBot::OnEnergyChangedEvent(const EnergyChangedEvent& e) {
    _summary.energyTrace.emplace_back(engine::Time::GameTime() - _startTime, e.Amount());
}

void AutoplayBot::OnPopupRequest(const PopupRequest& e) {
    // Only a request that opens the popup counts. In a scene without a popup manager, the story
    // kept here is also what tells PlaySteps that the game is over.
    if (e.PopupType() == PopupType::EndGame && e.Activate()) {
        _endStory = MetadataText(e.Metadata(), NeedsAndEventsService::END_TEXT_KEY);
    }
}

FrameSteps::FrameWait AutoplayBot::NextFrame() { return _frames->NextFrame(_app); }

engine::Task<> AutoplayBot::RunFrames(int count) {
    for (int i = 0; i < count; ++i) co_await NextFrame();
}

// Press and release each get a frame of their own, so the game sees both. A plain tap takes two
// frames and a wobbling one three; the release then happens at the shifted point.
engine::Task<> AutoplayBot::Tap(engine::Vec2 position) {
    engine::Input::FeedPointerDown(position);
    co_await NextFrame();
    if (_settings.tapWobblePixels > 0.0f) {
        // Eight directions in turn, the way a thumb rolls a little differently each time.
        constexpr float STEP = 0.785398f;
        const float angle = STEP * static_cast<float>(_wobbleTurn++ % 8);
        position = position + engine::Vec2{std::cos(angle), std::sin(angle)} * _settings.tapWobblePixels;
        engine::Input::FeedPointerMove(position);
        co_await NextFrame();
    }
    engine::Input::FeedPointerUp(position);
    co_await NextFrame();
}

// Three frames: one to pick the item up, one to carry it to the target and one to drop it there.
engine::Task<> AutoplayBot::Drag(engine::Vec2 from, engine::Vec2 to) {
    engine::Input::FeedPointerDown(from);
    co_await NextFrame();
    engine::Input::FeedPointerMove(to);
    co_await NextFrame();
    engine::Input::FeedPointerUp(to);
    co_await NextFrame();
}

// False means that nothing was pressed and no frame has run, so the caller has to let time pass
// itself. True says only that the press was made, not that it had an effect.
engine::Task<bool> AutoplayBot::PressButton(const engine::ui::Button* button) {
    if (button == nullptr) co_return false;
    const auto* rect = button->GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) co_return false;
    const engine::RectF screen = rect->ScreenRect();
    if (screen.w <= 0.0f || screen.h <= 0.0f) co_return false;
    const std::int32_t taps = _summary.taps;
    // Copied before the tap, because the button may be gone once frames have run.
    const std::string name = button->Object().Name();
    co_await Tap(screen.Center());
    // A press on a control belongs to the interface, whatever lies under it on the board.
    if (_summary.taps != taps) Warn("a press on the button " + name + " also tapped a generator");
    co_return true;
}

// Gives nothing without a board, a camera or such a cell. A covered cell still gives its point:
// the press is tried, and the warning explains why it may fail.
std::optional<engine::Vec2> AutoplayBot::CellOnScreen(engine::Vec2Int cell) {
    MergeGrid* grid = FindActiveMergeGrid();
    const engine::Camera* camera = engine::Camera::Main();
    const GridCell* gridCell = grid != nullptr ? grid->CellAt(cell.x, cell.y) : nullptr;
    if (gridCell == nullptr || camera == nullptr) return std::nullopt;
    const engine::Vec2 point = camera->WorldToScreen(gridCell->GetWorldPosition()).XY();
    // A board cell under a control cannot be played: the control takes the press.
    if (engine::ui::EventSystem::Raycast(point) != nullptr) {
        Warn("board cell " + CellText(cell) + " lies under a control of the interface, which takes presses there");
    }
    return point;
}

engine::Task<> AutoplayBot::WaitForLanding(engine::Vec2Int cell) {
    // The dragged item flies to where the target is at the drop; a target still flying in from
    // its generator would send it across the board and back. Its flight lasts 0.3 seconds.
    MergeGrid* grid = FindActiveMergeGrid();
    // At most 60 frames, a full second at a step of 1/60 and so well beyond the flight. The board
    // is looked up anew after each frame, since the scene may have changed.
    for (int i = 0; i < 60 && grid != nullptr; ++i) {
        const GridCell* target = grid->CellAt(cell.x, cell.y);
        const GridElement* element = target != nullptr ? target->GridElement() : nullptr;
        // An emptied cell ends the wait too, and so does an element that still counts as moving
        // but is already within 0.001 of its cell.
        if (element == nullptr || !element->IsMoving() ||
            engine::Vec3::Distance(element->GetWorldPosition(), target->GetWorldPosition()) < 0.001f) {
            co_return;
        }
        co_await NextFrame();
        grid = FindActiveMergeGrid();
    }
}

// Tests the centre of each cell, the point that CellOnScreen later presses, and gathers all the
// covered ones into a single warning.
void AutoplayBot::CheckBoardUncovered(const MergeGrid& grid) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    std::string covered;
    for (std::int32_t x = 0; x < grid.Columns(); ++x) {
        for (std::int32_t y = 0; y < grid.Rows(); ++y) {
            const GridCell* cell = grid.CellAt(x, y);
            if (cell == nullptr) continue;
            const engine::Vec2 point = camera->WorldToScreen(cell->GetWorldPosition()).XY();
            if (engine::ui::EventSystem::Raycast(point) == nullptr) continue;
            covered += (covered.empty() ? "" : ", ") + CellText({x, y});
        }
    }
    if (!covered.empty()) Warn("controls of the interface cover the centres of board cells " + covered);
}

void AutoplayBot::Warn(std::string warning) {
    // The set lets each text through once, so a fault seen every turn fills one line; the list
    // keeps the order of first appearance.
    if (_warnings.insert(warning).second) _summary.warnings.push_back(std::move(warning));
}

// Both arguments are taken by value so that they live in the coroutine across its waits. The
// button pointers hold only for the current frame and are therefore used before the first wait. A
// case that cannot act breaks out to the shared wait at the end.
engine::Task<> AutoplayBot::Perform(BotAction action, GameScreenControls controls) {
    switch (action.kind) {
        case BotActionKind::PressGo: {
            const engine::ui::Button* button = controls.goButtons[static_cast<std::size_t>(action.choice)];
            // The handler raises this count while the press is awaited, so an unchanged value
            // afterwards means that no event was completed.
            const std::int32_t before = _summary.eventsCompleted;
            if (!co_await PressButton(button)) {
                Warn("the go button has no place on the screen");
                co_await RunFrames(_settings.waitFrames);
            } else if (_summary.eventsCompleted == before) {
                Warn("a press on a lit go button completed no event");
            }
            co_return;
        }
        case BotActionKind::Tap: {
            const auto cell = CellOnScreen(action.from);
            if (!cell) break;
            const std::int32_t before = _summary.taps;
            co_await Tap(*cell);
            if (_summary.taps == before) {
                Warn("a tap on the generator at " + CellText(action.from) + " with energy made nothing");
                co_await RunFrames(_settings.waitFrames);
            }
            co_return;
        }
        case BotActionKind::Merge:
        case BotActionKind::Move: {
            // Both points are the places of cells, not of items, so they still hold after the wait
            // for a flying target.
            const auto from = CellOnScreen(action.from);
            const auto to = CellOnScreen(action.to);
            if (!from || !to) break;
            const std::int32_t before = _summary.merges;
            if (action.kind == BotActionKind::Merge) co_await WaitForLanding(action.to);
            co_await Drag(*from, *to);
            if (action.kind == BotActionKind::Move) {
                // Counted as soon as the drop is made; whether the item arrived shows in the next
                // look at the board.
                ++_summary.moves;
            } else if (_summary.merges == before) {
                // The merge lands when its animation ends: give it the frames it needs.
                for (int i = 0; i < 600; ++i) {
                    MergeGrid* grid = FindActiveMergeGrid();
                    if (grid == nullptr || grid->MergesInProgress() == 0) break;
                    co_await NextFrame();
                }
                if (_summary.merges == before) Warn("a drop of two equal items merged nothing");
            }
            co_return;
        }
        case BotActionKind::Refill: {
            // Without a refill button, or with one that gives nothing, energy comes back with time only.
            if (_refillGivesNothing) break;
            if (!co_await PressButton(controls.refillButton)) break;
            // Counts presses, whether or not energy came of them; PlaySteps judges the gain.
            ++_summary.refills;
            co_return;
        }
        case BotActionKind::Wait:
            break;
    }
    // Also the fallback of every action that could not be tried: letting frames pass gives the
    // board a chance to change before the planner is asked again.
    co_await RunFrames(_settings.waitFrames);
}

void AutoplayBot::Finish(const GameScreenControls& /*controls*/) {
    _summary.finished = true;
    if (auto* events = ServiceLocator::Get<NeedsAndEventsService>()) {
        // The story sent with the popup request wins; the service is asked only when none was
        // caught.
        if (!_endStory) _endStory = events->GetEndGameText();
    }
}

engine::Task<> AutoplayBot::WaitForTheStory(double frameTime, double seconds) {
    // Counted in frames because game time may stand still under the popup: 30 seconds at a step of
    // 1/60 make some 1800 frames.
    const auto frames = static_cast<std::int64_t>(seconds / frameTime);
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
        const EndPopup* popup = nullptr;
        if (scene != nullptr) {
            for (engine::SceneObject* root : scene->RootObjects()) {
                // The assignment inside the test leaves the popup null when no root holds one, and
                // the wait then ends at once.
                if ((popup = root->GetComponentInChildren<EndPopup>()) != nullptr) break;
            }
        }
        if (popup == nullptr || popup->IsRevealed()) co_return;
        co_await NextFrame();
    }
}

// Each part is filled in only if its service or the board exists, because this also runs when the
// game never started. `finished` is left as it is, so the summary reads as a stuck run.
void AutoplayBot::GiveUp(const std::string& bound, const GameScreenControls& controls) {
    AutoplayStuck stuck;
    stuck.bound = bound;
    stuck.lastDecision = _lastDecision;
    if (auto* events = ServiceLocator::Get<NeedsAndEventsService>()) {
        stuck.eventIndex = events->CurrentEvent();
        if (const EventsSettings* event = events->GetCurrentEventSettings()) {
            stuck.eventId = ToString(event->eventId);
            stuck.needs = {ChoiceItems(*event, 0), ChoiceItems(*event, 1)};
        }
    }
    if (auto* energy = ServiceLocator::Get<EnergyService>()) stuck.energy = energy->EnergyAmount();
    if (controls.board != nullptr) {
        const BoardView view = BoardView::FromMergeGrid(*controls.board);
        stuck.openBoard = view.CountElements(true);
        stuck.wholeBoard = view.CountElements(false);
    }
    _summary.stuck = std::move(stuck);
}

AutoplaySummary AutoplayBot::Play() {
    FrameSteps frames;
    engine::Task<AutoplaySummary> run = PlaySteps(frames);
    run.Start();
    // Step answers false only when nothing waits, which after Start means that the run has ended
    // and its result is there.
    while (frames.Step()) {}
    return run.Result();
}

engine::Task<AutoplaySummary> AutoplayBot::PlaySteps(FrameSteps& frames) {
    _frames = &frames;
    // The handlers listen from construction on, so whatever they put into the summary before this
    // point is dropped.
    _summary = AutoplaySummary{};
    _summary.seed = _seed;
    _summary.strategy = std::string(ToString(_settings.strategy));
    const std::int64_t firstFrame = _app.FramesRun();
    const double startTime = engine::Time::GameTime();
    _startTime = startTime;

    const auto* configService = ServiceLocator::Get<IConfigService>();
    const ConfigData* config = configService != nullptr ? configService->ConfigData() : nullptr;
    auto* events = ServiceLocator::Get<NeedsAndEventsService>();
    auto* energy = ServiceLocator::Get<EnergyService>();
    const auto* gameActions = ServiceLocator::Get<GameActionsService>();
    if (config == nullptr || events == nullptr || energy == nullptr) {
        GiveUp("the game has not started: its services are missing", GameScreenControls::Find());
        co_return _summary;
    }
    _summary.variant = config->variant;
    _planner.emplace(*config, _seed, _settings.strategy);
    // The bus reports changes only, so the trace gets the starting amount as its own entry at time
    // zero.
    if (energy != nullptr) _summary.energyTrace.emplace_back(0.0, energy->EnergyAmount());
    GeneratorCatalog::FiredFn fired = [gameActions](std::string_view action) {
        // Without the service no action counts as fired, so pool entries that wait for one count
        // as locked.
        return gameActions != nullptr && gameActions->HasTriggered(action);
    };

    // Game time stands still under a popup; a run held there still ends, after this many frames.
    const double frameTime = _app.Settings().fixedDeltaTime.value_or(1.0f / 60.0f);
    // Twice the frames that the allowed game time needs, plus 10000: 600 seconds at a step of 1/60
    // give about 82000.
    const std::int64_t frameCap = static_cast<std::int64_t>(_settings.maxGameSeconds / frameTime) * 2 + 10000;
    const Settings* settings = config->Settings();
    std::array<int, 2> unlitWaits{0, 0};
    // Half a second at a step of 1/60 becomes 30 frames; zero switches the pause off.
    const int thinkFrames = static_cast<int>(std::lround(_settings.thinkSeconds / frameTime));
    bool thought = false;
    bool coverChecked = false;
    double lastProgress = engine::Time::GameTime();
    std::int32_t lastEvents = 0;

    // The board lays itself out in its first frame.
    co_await NextFrame();
    while (true) {
        // Looked up afresh every turn, because the pointers of the last look ended with its frame.
        // Each `continue` below has let frames run and comes back here.
        const GameScreenControls controls = GameScreenControls::Find();
        // A scene without popups has no end popup to wait for: the game's request for it is the end.
        if (controls.IsShown(PopupType::EndGame) || (!controls.hasPopupManager && _endStory)) {
            Finish(controls);
            break;
        }
        const double now = engine::Time::GameTime();
        if (_summary.eventsCompleted != lastEvents) {
            lastEvents = _summary.eventsCompleted;
            // Only a completed event restarts this clock; taps, merges and refills do not count as
            // progress.
            lastProgress = now;
        }
        if (now - startTime > _settings.maxGameSeconds) {
            GiveUp("the run took more than " + std::to_string(static_cast<int>(_settings.maxGameSeconds)) +
                       " game seconds",
                   controls);
            break;
        }
        if (now - lastProgress > _settings.maxSecondsWithoutProgress) {
            GiveUp("no event was completed in " +
                       std::to_string(static_cast<int>(_settings.maxSecondsWithoutProgress)) + " game seconds",
                   controls);
            break;
        }
        // The two bounds above measure game time and cannot trip while it stands still, so this
        // one counts frames.
        if (_app.FramesRun() - firstFrame > frameCap) {
            GiveUp("game time stood still for too many frames", controls);
            break;
        }
        if (controls.consentButton != nullptr) {
            // A player answers the consent popup first: it lies over everything else.
            _lastDecision = "accept the legal terms";
            // If the button could not be pressed, these frames keep the loop from turning on the
            // spot with the same screen.
            if (!co_await PressButton(controls.consentButton)) co_await RunFrames(_settings.waitFrames);
            continue;
        }
        if (controls.IsShown(PopupType::Tutorial)) {
            _lastDecision = "close the tutorial";
            const double before = engine::Time::GameTime();
            if (!co_await PressButton(controls.tutorialButton)) {
                co_await RunFrames(_settings.waitFrames);
            } else if (engine::Time::GameTime() > before) {
                // Both frames of the press began under the tutorial.
                Warn("game time ran while the tutorial was shown");
            }
            continue;
        }
        // The planner is asked only about a settled board; during a merge the cells are still
        // changing, so the bot waits one frame at a time.
        if (controls.board == nullptr || !controls.board->IsLaidOut() || controls.board->MergesInProgress() > 0) {
            _lastDecision = "wait for the board";
            co_await NextFrame();
            continue;
        }
        if (!coverChecked) {
            // Done once per run, and only now, because the cells have their places only after the
            // board is laid out.
            coverChecked = true;
            CheckBoardUncovered(*controls.board);
        }
        const BoardView view = BoardView::FromMergeGrid(*controls.board);
        PlannerState state;
        // Points at this turn's local view, so the state must not be kept beyond the turn.
        state.board = &view;
        state.energy = energy->EnergyAmount();
        state.fired = fired;
        if (const EventsSettings* event = events->GetCurrentEventSettings()) {
            state.choices = {ChoiceItems(*event, 0), ChoiceItems(*event, 1)};
            state.badgeProgress = {events->BadgeProgress(event->choiceABadge),
                                   events->BadgeProgress(event->choiceBBadge)};
            state.badgeEarned = {events->IsBadgeEarned(event->choiceABadge),
                                 events->IsBadgeEarned(event->choiceBBadge)};
        }
        if (events->CurrentEvent() != _eventShown) {
            _eventShown = events->CurrentEvent();
            // The planner hears of the new event before it is asked for costs. The costs are taken
            // on the board as it stands when the event first appears, and an index past the last
            // event gets none.
            _planner->OnEventChanged();
            if (_eventShown < static_cast<std::int32_t>(config->eventsSettings.size())) {
                _summary.choiceCosts.push_back({_planner->ChoiceCost(state, 0), _planner->ChoiceCost(state, 1)});
            }
        }
        state.goLit = {GameScreenControls::IsLit(controls.goButtons[0]),
                       GameScreenControls::IsLit(controls.goButtons[1])};
        // The go buttons must agree with the board: lit exactly when every item stands on an open cell.
        for (int choice = 0; choice < 2; ++choice) {
            // The test for an empty list is needed: with no items nothing is missing, and a choice
            // without needs would pass for ready.
            const bool itemsThere =
                !state.choices[static_cast<std::size_t>(choice)].empty() &&
                _planner->MissingItems(view, state.choices[static_cast<std::size_t>(choice)]).empty();
            if (state.goLit[static_cast<std::size_t>(choice)] && !itemsThere) {
                Warn(std::string("the go button of choice ") + (choice == 0 ? "A" : "B") + " of event " +
                     std::to_string(events->CurrentEvent() + 1) + " is lit while its items are not all on open cells");
            }
            if (!state.goLit[static_cast<std::size_t>(choice)] && itemsThere &&
                controls.goButtons[static_cast<std::size_t>(choice)] != nullptr) {
                // A button may lag a little behind the board, so three looks in a row pass
                // silently and the fourth warns. A look without this mismatch sets the count back
                // to 0.
                ++unlitWaits[static_cast<std::size_t>(choice)];
                if (unlitWaits[static_cast<std::size_t>(choice)] > 3) {
                    Warn(std::string("the go button of choice ") + (choice == 0 ? "A" : "B") + " of event " +
                         std::to_string(events->CurrentEvent() + 1) + " stays dark while its items are on open cells");
                }
            } else {
                unlitWaits[static_cast<std::size_t>(choice)] = 0;
            }
        }
        const BotAction action = _planner->Decide(state);
        if (thinkFrames > 0 && action.kind != BotActionKind::Wait && !thought) {
            // A person looks before they act; the board may change meanwhile, so look again.
            co_await RunFrames(thinkFrames);
            thought = true;
            continue;
        }
        thought = false;
        const std::int32_t energyBefore = energy->EnergyAmount();
        _lastDecision = Describe(action);
        co_await Perform(action, controls);
        // A refill that left energy no higher is not tried again: from now on Perform answers that
        // action by waiting.
        if (action.kind == BotActionKind::Refill && !_refillGivesNothing && energy->EnergyAmount() <= energyBefore) {
            _refillGivesNothing = true;
        }
        // If the settings promise 100 and 40 arrive, the warning names both numbers; a larger gain
        // passes.
        if (action.kind == BotActionKind::Refill && settings != nullptr &&
            energy->EnergyAmount() < energyBefore + settings->refillBigAmountOfEnergyButton) {
            Warn("the refill button added " + std::to_string(energy->EnergyAmount() - energyBefore) +
                 " energy instead of " + std::to_string(settings->refillBigAmountOfEnergyButton));
        }
    }

    // Filled in for stuck runs as well, since every way out of the loop leads here.
    if (auto* currency = ServiceLocator::Get<CurrencyService>())
        _summary.coins = currency->GetCurrencyAmount(Currency::Coins);
    for (BadgeId badge : events->EarnedBadges()) _summary.badges.push_back(ToString(badge));
    for (const auto& [badge, progress] : events->BadgesProgress()) _summary.badgeProgress[ToString(badge)] = progress;
    _summary.endStory = _endStory.value_or(std::string());
    _summary.frames = _app.FramesRun() - firstFrame;
    _summary.gameSeconds = engine::Time::GameTime() - startTime;
    // The story shows itself line by line; whoever watches the run, or its last frame's
    // screenshot, sees it whole before the bot lets go. The run's figures end at the popup.
    if (_summary.finished) co_await WaitForTheStory(frameTime, 30.0);
    co_return _summary;
}

}  // namespace game

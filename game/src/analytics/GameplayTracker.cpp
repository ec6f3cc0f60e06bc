/*
 * Turns bus events and loads of the game scene into analytics events about one run. Taps and
 * merges only raise counters; a run start, a completed event, a newly earned badge, a refill and
 * the end-game popup each send an event. The senders share one eventData() map, so each clears it
 * and fills it just before Send.
 */
#include "game/analytics/GameplayTracker.h"

#include "engine/async/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/board/GridElementCreatedWithGeneratorEvent.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/config/EventId.h"
#include "game/life/EnergyRefilledEvent.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/scenes/GameScene.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/PopupRequest.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::analytics::AddUnique;
using qmodules::analytics::AnalyticsValue;
using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

GameplayTracker::GameplayTracker() = default;

GameplayTracker::~GameplayTracker() = default;

void GameplayTracker::Initialize() {
    auto& bus = EventBus::singleton();
    _generated = bus.Subscribe(MakeCallback<&GameplayTracker::OnGenerated>(this));
    _merged = bus.Subscribe(MakeCallback<&GameplayTracker::OnMerged>(this));
    _completed = bus.Subscribe(MakeCallback<&GameplayTracker::OnEventCompleted>(this));
    _refilled = bus.Subscribe(MakeCallback<&GameplayTracker::OnRefilled>(this));
    _popups = bus.Subscribe(MakeCallback<&GameplayTracker::OnPopupRequest>(this));
    _sceneLoaded = engine::SceneManager::Instance().SceneLoaded().Subscribe([this](engine::Scene& scene, auto) {
        if (scene.Name() == GAME_SCENE_NAME) OnRunStarted();
    });
    // The first scene may already be there when the module starts.
    if (auto* active = engine::SceneManager::Instance().ActiveScene();
        active != nullptr && active->Name() == GAME_SCENE_NAME) {
        OnRunStarted();
    }
}

namespace {
// The event names, made once: every event would otherwise make its name's text anew.
const std::string RUN_STARTED = "GAMEPLAY_RUN_STARTED";
const std::string EVENT_COMPLETED = "GAMEPLAY_EVENT_COMPLETED";
const std::string BADGE_EARNED = "GAMEPLAY_BADGE_EARNED";
const std::string REFILL = "GAMEPLAY_REFILL";
const std::string RUN_ENDED = "GAMEPLAY_RUN_ENDED";
}  // namespace

void GameplayTracker::Send(const std::string& name) { TrackEvent(name, &eventData()); }

void GameplayTracker::OnRunStarted() {
    // The run number keeps rising from one scene load to the next, while the other run state
    // starts afresh.
    ++_run;
    _eventsCompleted = _taps = _merges = _runTaps = _runMerges = 0;
    _runStartGameTime = engine::Time::GameTime();
    _ended = false;
    // Emptied so that a badge reported in the last run can be reported again in this one.
    _reportedBadges.clear();
    eventData().clear();
    eventData()["run"] = _run;
    Send(RUN_STARTED);
}

void GameplayTracker::OnGenerated(const GridElementCreatedWithGeneratorEvent&) {
    // The first count restarts at each completed event, the second only at a run start: after 5
    // taps, an event, 3 taps and another event, that event reports 3 and the run's end 8.
    ++_taps;
    ++_runTaps;
}

void GameplayTracker::OnMerged(const GridElementCreatedWithMergeEvent&) {
    ++_merges;
    ++_runMerges;
}

void GameplayTracker::OnEventCompleted(const EventCompletedEvent& e) {
    // Raised before it is sent, so the first completed event of a run has index 1.
    ++_eventsCompleted;
    eventData().clear();
    AddUnique(eventData(), "event", EnumName(e.EventId()));
    eventData()["event_index"] = _eventsCompleted;
    // Any number other than 1 is reported as B.
    AddUnique(eventData(), "choice", e.EventNum() == 1 ? "A" : "B");
    eventData()["taps"] = _taps;
    eventData()["merges"] = _merges;
    eventData()["game_seconds"] = engine::Time::GameTime() - _runStartGameTime;
    Send(EVENT_COMPLETED);
    _taps = _merges = 0;
    // The badge progress moves in the same delivery, by another listener: look once it is done.
    engine::MainThread::Post([this, alive = std::weak_ptr<bool>(_alive)] {
        // The posted call may run after the tracker is gone; the weak pointer has then expired and
        // `this` is not touched.
        if (alive.lock()) ReportNewBadges();
    });
}

void GameplayTracker::ReportNewBadges() {
    const auto* needs = ServiceLocator::Get<NeedsAndEventsService>();
    if (needs == nullptr) return;
    for (BadgeId badge : needs->EarnedBadges()) {
        // The insert fails for a badge already in the set, so repeated calls send each badge once
        // per run.
        if (!_reportedBadges.insert(badge).second) continue;
        eventData().clear();
        AddUnique(eventData(), "badge", EnumName(badge));
        eventData()["event_index"] = _eventsCompleted;
        Send(BADGE_EARNED);
    }
}

void GameplayTracker::OnRefilled(const EnergyRefilledEvent& e) {
    eventData().clear();
    eventData()["amount"] = std::int64_t{e.Amount()};
    eventData()["event_index"] = _eventsCompleted;
    Send(REFILL);
}

void GameplayTracker::OnPopupRequest(const PopupRequest& e) {
    // Only a request that opens the end-game popup counts, and only the first in a run; the flag
    // is lowered at the next run start.
    if (e.PopupType() != PopupType::EndGame || !e.Activate() || _ended) return;
    _ended = true;
    // Has to run before the map is filled below, as it clears and fills the same one. It also
    // sends a badge whose posted check is still waiting ahead of the run's end; that check then
    // finds it already reported.
    ReportNewBadges();
    std::string badges;
    if (const auto* needs = ServiceLocator::Get<NeedsAndEventsService>()) {
        for (BadgeId badge : needs->EarnedBadges()) {
            // Commas go between names only; the text stays empty when no badge was earned or the
            // service is absent.
            if (!badges.empty()) badges += ',';
            badges += EnumName(badge);
        }
    }
    eventData().clear();
    eventData()["game_seconds"] = engine::Time::GameTime() - _runStartGameTime;
    eventData()["badges"] = badges;
    eventData()["events_completed"] = _eventsCompleted;
    eventData()["taps"] = _runTaps;
    eventData()["merges"] = _runMerges;
    Send(RUN_ENDED);
}

}  // namespace game

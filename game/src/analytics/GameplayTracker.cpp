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

void GameplayTracker::Send(const char* name) { TrackEvent(name, &eventData()); }

void GameplayTracker::OnRunStarted() {
    ++_run;
    _eventsCompleted = _taps = _merges = _runTaps = _runMerges = 0;
    _runStartGameTime = engine::Time::GameTime();
    _ended = false;
    _reportedBadges.clear();
    eventData().clear();
    eventData()["run"] = _run;
    Send("GAMEPLAY_RUN_STARTED");
}

void GameplayTracker::OnGenerated(const GridElementCreatedWithGeneratorEvent&) {
    ++_taps;
    ++_runTaps;
}

void GameplayTracker::OnMerged(const GridElementCreatedWithMergeEvent&) {
    ++_merges;
    ++_runMerges;
}

void GameplayTracker::OnEventCompleted(const EventCompletedEvent& e) {
    ++_eventsCompleted;
    eventData().clear();
    eventData()["event"] = std::string(EnumName(e.EventId()));
    eventData()["event_index"] = _eventsCompleted;
    eventData()["choice"] = std::string(e.EventNum() == 1 ? "A" : "B");
    eventData()["taps"] = _taps;
    eventData()["merges"] = _merges;
    eventData()["game_seconds"] = engine::Time::GameTime() - _runStartGameTime;
    Send("GAMEPLAY_EVENT_COMPLETED");
    _taps = _merges = 0;
    // The badge progress moves in the same delivery, by another listener: look once it is done.
    engine::MainThread::Post([this, alive = std::weak_ptr<bool>(_alive)] {
        if (alive.lock()) ReportNewBadges();
    });
}

void GameplayTracker::ReportNewBadges() {
    const auto* needs = ServiceLocator::Get<NeedsAndEventsService>();
    if (needs == nullptr) return;
    for (BadgeId badge : needs->EarnedBadges()) {
        if (!_reportedBadges.insert(badge).second) continue;
        eventData().clear();
        eventData()["badge"] = std::string(EnumName(badge));
        eventData()["event_index"] = _eventsCompleted;
        Send("GAMEPLAY_BADGE_EARNED");
    }
}

void GameplayTracker::OnRefilled(const EnergyRefilledEvent& e) {
    eventData().clear();
    eventData()["amount"] = std::int64_t{e.Amount()};
    eventData()["event_index"] = _eventsCompleted;
    Send("GAMEPLAY_REFILL");
}

void GameplayTracker::OnPopupRequest(const PopupRequest& e) {
    if (e.PopupType() != PopupType::EndGame || !e.Activate() || _ended) return;
    _ended = true;
    ReportNewBadges();
    std::string badges;
    if (const auto* needs = ServiceLocator::Get<NeedsAndEventsService>()) {
        for (BadgeId badge : needs->EarnedBadges()) {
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
    Send("GAMEPLAY_RUN_ENDED");
}

}  // namespace game

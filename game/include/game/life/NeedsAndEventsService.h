#pragma once
// Where the player stands in the life events and the needs, the badges earned, and the end story.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/BadgeId.h"
#include "game/config/EndGameSettings.h"
#include "game/config/EventsSettings.h"
#include "game/config/NeedsSettings.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;
class GameActionsService;
class IConfigService;

/// Process-wide bookkeeping of the life simulation. The event and need displays complete events
/// and needs and call in here; the service adds badge progress from every `EventCompletedEvent`
/// and, once the last event is done, asks for the end popup with the story of the badges earned.
class NeedsAndEventsService {
public:
    /// Badge progress from which a badge counts as earned (1.0 is a full badge).
    static constexpr float BADGE_EARNED_PROGRESS = 0.9f;
    /// Metadata keys of the end popup's request.
    static constexpr std::string_view END_TEXT_KEY = "EndText";
    static constexpr std::string_view END_IMAGE_KEY = "EndImage";
    /// Number of story pieces, read from `part1` to `part9`.
    static constexpr int END_STORY_PARTS = 9;

    /// Keeps both services and listens for completed events until destroyed.
    NeedsAndEventsService(const IConfigService& configService, GameActionsService& gameActionsService);
    ~NeedsAndEventsService();
    NeedsAndEventsService(const NeedsAndEventsService&) = delete;
    NeedsAndEventsService& operator=(const NeedsAndEventsService&) = delete;

    /// The event on screen; the last event again once all are done. nullptr only when the
    /// configuration has no events.
    const game::EventsSettings* GetCurrentEventSettings() const;
    /// The event after the one on screen, or the last event when there is none after it.
    const game::EventsSettings* GetNextEventSettings() const;
    /// The need on screen; the last need again past the end. nullptr when there are no needs.
    const game::NeedsSettings* GetCurrentNeedSettings() const;
    /// The whole events sequence, in the order it is played.
    const std::vector<game::EventsSettings>& GetEventsSettings() const;

    /// The event display completed the event on screen: the next one is due.
    void NewEventShowed();
    /// The need display put a need on screen: the following one is due next.
    void NewNeedShowed();

    /// Number of events completed, which is also the index of the event on screen.
    std::int32_t CurrentEvent() const { return _currentEvent; }
    /// Number of needs shown so far.
    std::int32_t CurrentNeed() const { return _currentNeed; }
    /// Whether every event of the sequence has been completed.
    bool IsEndOfGame() const;

    /// Adds the choice's badge progress.
    void OnEventCompletedEvent(const EventCompletedEvent& e);
    /// Accumulated progress of the badge; 0 when it has none. Not clamped at 1.
    float BadgeProgress(game::BadgeId badgeId) const;
    /// Whether the badge has progress and at least BADGE_EARNED_PROGRESS of it.
    bool IsBadgeEarned(game::BadgeId badgeId) const;
    /// The earned badges, in the order of the enumeration.
    std::vector<game::BadgeId> EarnedBadges() const;
    const std::map<game::BadgeId, float>& BadgesProgress() const { return _badgesProgress; }

    /// After the last and every later completion: publishes the end popup's request, with the
    /// story under END_TEXT_KEY and whether the beach picture shows under END_IMAGE_KEY.
    void CheckEndOfGame();
    /// The end story: the pieces `part1` to `part9`, each chosen by GetPartText, joined as they are.
    std::string GetEndGameText() const;
    /// One piece: from the first record with a non-empty text under partName whose badge is none,
    /// or is earned and has not given a piece yet (the first piece takes its record whatever the
    /// badge). A record's badge is used up once it gives a piece. Empty when none qualifies or
    /// the records have no text field of that name.
    std::string GetPartText(const std::vector<game::EndGameSettings>& settings, std::string_view partName,
                            std::vector<game::BadgeId>& usedBadges) const;
    /// True for no badge; otherwise whether the badge is earned and not among usedBadges.
    bool CanUseThisBadge(game::BadgeId badgeId, const std::vector<game::BadgeId>& usedBadges) const;
    /// Whether the end popup shows the beach (the Beach badge is earned) rather than the city.
    bool IsEndImageBeach() const;

    /// Back to the start of a run: the first event and need, no badge progress. Publishes nothing.
    void ResetForNewRun();

private:
    const game::EventsSettings* EventAt(std::int32_t index) const;

    const IConfigService& _configService;
    GameActionsService& _gameActionsService;
    std::map<game::BadgeId, float> _badgesProgress;
    std::int32_t _currentNeed = 0;
    std::int32_t _currentEvent = 0;
    // Last, so that the bus lets go of the service before anything it reads goes.
    qmodules::events::Subscription _eventCompleted;
};

}  // namespace game

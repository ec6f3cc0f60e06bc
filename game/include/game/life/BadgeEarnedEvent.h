#pragma once
// A completed event brought a badge to its full progress.

#include "game/config/BadgeId.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the needs-and-events service once per badge, when the progress a completed event
/// adds makes it earned; delivered after that `EventCompletedEvent`.
class BadgeEarnedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(BadgeEarnedEvent, qmodules::events::IEvent);

    explicit BadgeEarnedEvent(game::BadgeId badgeId) : _badgeId(badgeId) {}

    game::BadgeId BadgeId() const { return _badgeId; }

private:
    game::BadgeId _badgeId;
};

}  // namespace game

#pragma once
// One day of the character's life has passed: a need was fulfilled or a life event completed.

#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the event and need displays when the player completes one; counted by the game
/// actions and shown by the days bar and the progress bar.
class LifeProgressedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(LifeProgressedEvent, qmodules::events::IEvent);

    explicit LifeProgressedEvent(bool isNeed) : _isNeed(isNeed) {}

    /// True for a fulfilled need, false for a completed life event.
    bool IsNeed() const { return _isNeed; }

private:
    bool _isNeed;
};

}  // namespace game

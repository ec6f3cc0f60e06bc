#pragma once
// A popup appeared or went away.

#include "game/ui/PopupType.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the popup manager when a request changed what is shown; a request for a popup
/// already in that state, or for one the screen does not have, publishes nothing.
class PopupShownEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(PopupShownEvent, qmodules::events::IEvent);

    PopupShownEvent(game::PopupType popupType, bool shown) : _popupType(popupType), _shown(shown) {}

    game::PopupType PopupType() const { return _popupType; }
    /// True: it appeared; false: it went away.
    bool Shown() const { return _shown; }

private:
    game::PopupType _popupType;
    bool _shown;
};

}  // namespace game

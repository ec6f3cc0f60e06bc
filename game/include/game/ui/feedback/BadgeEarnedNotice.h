#pragma once
// An earned badge is news: a toast names it and a dot stays on the phone button until the
// player has looked.

#include <set>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/util/Connection.h"
#include "game/config/BadgeId.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;
class NeedsAndEventsService;
class ToastDisplay;

/// Component on the phone button. When a completed event makes its badge earned (and it was not
/// before), the toast shows `toastFormat` with "{name}" replaced by the badge's name, the phone
/// button bounces and its dot shows; a press on the phone button (which opens the collection)
/// hides the dot.
class BadgeEarnedNotice : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Button> phoneButton;
        engine::Ref<engine::SceneObject> unseenDot;
        engine::Ref<ToastDisplay> toast;
        std::string toastFormat;
        const NeedsAndEventsService* needsAndEvents = nullptr;
    };

    explicit BadgeEarnedNotice(References references);

    void OnEventCompletedEvent(const EventCompletedEvent& e);
    bool HasUnseenBadge() const;
    /// The player opened the collection.
    void MarkSeen();

protected:
    void Start() override;

private:
    References _r;
    std::set<game::BadgeId> _announced;
    engine::Connection _phoneClicked;
    qmodules::events::Subscription _eventCompleted;
};

}  // namespace game

/*
 * Tells the player about a newly earned badge with a dot, a toast and a punch of the phone button.
 * Each completed event is checked against the service, and a set of announced badges keeps the
 * notice to one per badge. Clicking the phone button clears the dot.
 */
#include "game/ui/feedback/BadgeEarnedNotice.h"

#include "engine/tween/TransformTweens.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/ui/badges/BadgeDisplay.h"
#include "game/ui/feedback/ItemInfoDisplay.h"
#include "game/ui/feedback/ToastDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

BadgeEarnedNotice::BadgeEarnedNotice(References references) : _r(std::move(references)) {}

void BadgeEarnedNotice::Start() {
    // Badges earned before this screen started (there are none at a run's start) are no news.
    if (_r.needsAndEvents != nullptr) {
        for (BadgeId badge : _r.needsAndEvents->EarnedBadges()) _announced.insert(badge);
    }
    if (auto* button = _r.phoneButton.Get()) _phoneClicked = button->OnClick().Subscribe([this] { MarkSeen(); });
    _eventCompleted = EventBus::singleton().Subscribe(MakeCallback<&BadgeEarnedNotice::OnEventCompletedEvent>(this));
}

void BadgeEarnedNotice::OnEventCompletedEvent(const EventCompletedEvent& e) {
    // The service counts the progress before the screen hears of the completion.
    const BadgeId badge = e.BadgeId();
    // Most of the way to a badge is silent: completing an event that only adds progress stops
    // here.
    if (badge == BadgeId::None || _r.needsAndEvents == nullptr || !_r.needsAndEvents->IsBadgeEarned(badge)) return;
    // The insert both tests and records: it reports false for a badge already in the set,
    // including those put there by Start.
    if (!_announced.insert(badge).second) return;
    if (auto* dot = _r.unseenDot.Get()) dot->SetActive(true);
    if (auto* toast = _r.toast.Get()) {
        toast->Show(
            ItemInfoDisplay::Fill(_r.toastFormat, "name", BadgeDisplay::AddSpaceBeforeCapitals(EnumName(badge))));
    }
    if (auto* button = _r.phoneButton.Get()) {
        engine::Transform& transform = button->GetTransform();
        // An earlier punch is ended first, so that two of them do not work on the same scale.
        engine::tween::DOKill(transform, true);
        engine::tween::DOPunchScale(transform, {0.25f, 0.25f, 0.0f}, 0.5f, 6).SetUpdate(true);
    }
}

// The dot's active flag is the only record of an unseen badge, so without a dot the answer is no.
bool BadgeEarnedNotice::HasUnseenBadge() const {
    const engine::SceneObject* dot = _r.unseenDot.Get();
    return dot != nullptr && dot->ActiveSelf();
}

void BadgeEarnedNotice::MarkSeen() {
    if (auto* dot = _r.unseenDot.Get()) dot->SetActive(false);
}

}  // namespace game

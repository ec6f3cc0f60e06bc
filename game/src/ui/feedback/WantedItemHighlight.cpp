/*
 * Marks the slots of the current event that ask for the grid element the player has requested
 * information about, and shows a ring when at least one slot matches. Requests and completed
 * events both end in Highlight, which works out the whole state afresh each time. Passing None is
 * the way to clear everything, used at the start and after each completed event.
 */
#include "game/ui/feedback/WantedItemHighlight.h"

#include "engine/tween/TransformTweens.h"
#include "game/board/GridElementInfoRequestedEvent.h"
#include "game/life/EventCompletedEvent.h"
#include "game/ui/events/EventDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

WantedItemHighlight::WantedItemHighlight(References references) : _r(std::move(references)) {}

void WantedItemHighlight::Start() {
    Highlight(GridElementId::None);
    auto& bus = EventBus::singleton();
    _subscriptions[0] = bus.Subscribe(MakeCallback<&WantedItemHighlight::OnGridElementInfoRequestedEvent>(this));
    _subscriptions[1] = bus.Subscribe(MakeCallback<&WantedItemHighlight::OnEventCompletedEvent>(this));
}

void WantedItemHighlight::OnGridElementInfoRequestedEvent(const GridElementInfoRequestedEvent& e) {
    Highlight(e.GridElementId());
}

void WantedItemHighlight::OnEventCompletedEvent(const EventCompletedEvent& /*e*/) { Highlight(GridElementId::None); }

bool WantedItemHighlight::IsHighlighted() const {
    const engine::SceneObject* ring = _r.ring.Get();
    return ring != nullptr && ring->ActiveSelf();
}

bool WantedItemHighlight::IsSlotMarked(std::size_t slot) const {
    // A slot out of range or without an object reads as not marked.
    const engine::SceneObject* mark = slot < _r.slotMarks.size() ? _r.slotMarks[slot].Get() : nullptr;
    return mark != nullptr && mark->ActiveSelf();
}

void WantedItemHighlight::Highlight(GridElementId gridElementId) {
    std::array<GridElementId, 3> asked{};
    const EventDisplay* display = _r.display.Get();
    // Without a display or a current event, asked keeps its default values.
    if (gridElementId != GridElementId::None && display != nullptr && display->CurrentEventSettings() != nullptr) {
        asked = EventChoice::Of(*display->CurrentEventSettings(), display->EventNum()).requiredGridElementIds;
    }
    bool any = false;
    for (std::size_t i = 0; i < _r.slotMarks.size(); ++i) {
        engine::SceneObject* mark = _r.slotMarks[i].Get();
        if (mark == nullptr) continue;
        // If the event asks for A, B and A, a request for A marks slots 0 and 2. The test for None
        // lets Highlight(None) clear the marks whatever asked holds.
        const bool wanted = gridElementId != GridElementId::None && asked[i] == gridElementId;
        any = any || wanted;
        // A mark already in the right state is left alone, so asking for the same element again
        // does not restart its pulse.
        if (wanted == mark->ActiveSelf()) continue;
        engine::Transform& transform = mark->GetTransform();
        engine::tween::DOKill(transform);
        // The pulse may be stopped at any size; the reset gives the next one a start at 1 and so
        // the same swing.
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        mark->SetActive(wanted);
        if (wanted) {
            // Real time: a held press is the player's, whatever the game's clock does.
            engine::tween::DOScale(transform, PULSE_SCALE, PULSE_SECONDS)
                .SetEase(engine::tween::Ease::InOutSine)
                .SetLoops(-1, engine::tween::LoopType::Yoyo)
                .SetUpdate(true);
        }
    }
    if (engine::SceneObject* ring = _r.ring.Get()) ring->SetActive(any);
}

}  // namespace game

#pragma once
// While the player holds a press on an item to see what it is, the choices that ask for it say so.

#include <array>
#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/config/GridElementId.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;
class EventDisplay;
class GridElementInfoRequestedEvent;

/// Component on a choice card, beside its `EventDisplay`. When an element's info shows, each slot
/// of the choice that asks for that element shows its mark (a gold tile behind the item, pulsing)
/// and the card shows its ring; when the info goes, or the event on screen changes, they go too.
/// A choice that does not ask for the element shows nothing.
class WantedItemHighlight : public engine::Component {
public:
    struct References {
        engine::Ref<EventDisplay> display;
        /// Around the whole card.
        engine::Ref<engine::SceneObject> ring;
        /// One per item slot, in the slots' order.
        std::array<engine::Ref<engine::SceneObject>, 3> slotMarks;
    };

    /// How much a slot's mark grows at the top of its pulse, and how long one swell takes.
    static constexpr float PULSE_SCALE = 1.12f;
    static constexpr float PULSE_SECONDS = 0.45f;

    explicit WantedItemHighlight(References references);

    void OnGridElementInfoRequestedEvent(const GridElementInfoRequestedEvent& e);
    void OnEventCompletedEvent(const EventCompletedEvent& e);

    /// The card's ring shows: the choice asks for the element whose info shows.
    bool IsHighlighted() const;
    bool IsSlotMarked(std::size_t slot) const;

protected:
    void Start() override;

private:
    void Highlight(game::GridElementId gridElementId);

    References _r;
    std::array<qmodules::events::Subscription, 2> _subscriptions;
};

}  // namespace game

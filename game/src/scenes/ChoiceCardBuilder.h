#pragma once
// One choice card of the events panel, wired into an EventDisplay.

#include <cstdint>
#include <string>

#include "game/scenes/ScreenBuilder.h"
#include "game/ui/events/EventDisplay.h"

namespace game {

/// Builds the card (badge, hidden skip control, description, three item slots, two stat
/// previews and the go button named `goButtonName`) and fills the references of its display;
/// the display itself is added by the caller, with the event's own texts where it shows them.
EventDisplay::References BuildChoiceCard(const ScreenBuilder& builder, engine::SceneObject& card, std::int32_t eventNum,
                                         const std::string& goButtonName);

/// Adds to a built card the marks that show, while an item's info shows, that this choice asks
/// for the item.
void AddWantedItemHighlight(const ScreenBuilder& builder, engine::SceneObject& card, EventDisplay& display);

}  // namespace game

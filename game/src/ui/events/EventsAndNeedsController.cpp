/*
 * Switches the screen between the events container and the needs container. Each switch sets both
 * containers, so the result does not depend on what was shown before, and it moves the character
 * to the left for events or to the center for needs.
 */
#include "game/ui/events/EventsAndNeedsController.h"

#include "game/config/IConfigService.h"
#include "game/ui/character/CharacterPositionController.h"

namespace game {

EventsAndNeedsController::EventsAndNeedsController(References references)
    : _needsContainer(std::move(references.needsContainer)),
      _eventsContainer(std::move(references.eventsContainer)),
      _characterPositionController(std::move(references.characterPositionController)),
      _configService(references.configService) {}

// Events come first, whatever active flags the containers started with.
void EventsAndNeedsController::Start() { ShowEvents(); }

void EventsAndNeedsController::ShowEvents() {
    if (auto* needs = _needsContainer.Get()) needs->SetActive(false);
    if (auto* events = _eventsContainer.Get()) events->SetActive(true);
    if (auto* character = _characterPositionController.Get()) character->MoveCharacter(CharacterPosition::Left);
}

void EventsAndNeedsController::ShowNeeds() {
    if (auto* needs = _needsContainer.Get()) needs->SetActive(true);
    if (auto* events = _eventsContainer.Get()) events->SetActive(false);
    if (auto* character = _characterPositionController.Get()) character->MoveCharacter(CharacterPosition::Center);
}

}  // namespace game

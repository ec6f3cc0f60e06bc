#pragma once
// A generator was tapped with energy and asks the board for an item.

#include "engine/scene/Ref.h"
#include "game/board/GridElement.h"
#include "qmodules/events/IEvent.h"

namespace game {

/// Published by a generator element on a tap with energy; the board draws an item from the
/// generator's pool and places it in the nearest empty cell.
class GenerateGridElementEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(GenerateGridElementEvent, qmodules::events::IEvent);

    explicit GenerateGridElementEvent(game::GridElement* generatorGridElement)
        : _generatorGridElement(generatorGridElement) {}

    /// The tapped generator; nullptr once it has been destroyed.
    game::GridElement* GeneratorGridElement() const { return _generatorGridElement.Get(); }

private:
    engine::Ref<game::GridElement> _generatorGridElement;
};

}  // namespace game

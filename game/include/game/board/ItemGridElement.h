#pragma once
// A plain item on the board.

#include "game/board/GridElement.h"

namespace game {

/// An element that only moves and merges.
class ItemGridElement : public GridElement {
public:
    using GridElement::GridElement;

    game::GridElementType GridElementType() const override { return game::GridElementType::Item; }
};

}  // namespace game

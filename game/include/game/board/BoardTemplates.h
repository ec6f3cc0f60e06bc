#pragma once
// The templates of the board: a cell with its state visuals, an item and a generator.

#include <string_view>

namespace game {

inline constexpr std::string_view GRID_CELL_TEMPLATE = "GridCell";
inline constexpr std::string_view ITEM_GRID_ELEMENT_TEMPLATE = "ItemGridElement";
inline constexpr std::string_view GENERATOR_GRID_ELEMENT_TEMPLATE = "GeneratorGridElement";

/// Pictures of the cell states; each state reads by its own symbol, not only by a tint.
inline constexpr std::string_view HALF_OPEN_PICTURE = "\U0001F31F";  // glowing star
inline constexpr std::string_view CLOSED_PICTURE = "\U0001F4E6";     // package
inline constexpr std::string_view LOCKED_PICTURE = "\U0001F512";     // lock
inline constexpr std::string_view UNLOCKED_PICTURE = "\U0001F513";   // open lock, as a lock breaks

/// Sorting order of the state visuals: over an element resting in its cell, under one that is
/// dragged or flying.
inline constexpr int STATE_VISUALS_SORTING_ORDER = 3;
/// Sorting order of the tile under every cell, below the elements.
inline constexpr int TILE_SORTING_ORDER = 0;

/// Registers the three templates (again: the same ids with the same builders).
void RegisterBoardTemplates();

}  // namespace game

#pragma once
// The game state as scripts and bug reports print it.

#include <nlohmann/json.hpp>

namespace game {

class MergeGrid;

/// {"frame", "energy", "coins", then the life and screen state of `AddScreenState` ("eventIndex",
/// "stats", "badges", "day", "week", "season", "popups"), then "board": {"columns", "rows",
/// "cells": [...]}}, each cell as
/// {"x", "y", "state", "element"} in board order (column by column, rows ascending), with
/// "reserved": true on the target cell of a running merge. A missing service or board reads as
/// null. Keys keep this order, so that a line can be read and compared as text.
nlohmann::ordered_json DumpGameState(const MergeGrid* mergeGrid);

/// The first board in the active scene, or nullptr.
MergeGrid* FindActiveMergeGrid();

}  // namespace game

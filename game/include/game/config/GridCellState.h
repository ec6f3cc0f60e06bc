#pragma once
// State of a board cell at the start of a run.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Stored in configuration texts as these numbers; None (0) means no value is set.
enum class GridCellState : std::int32_t {
    None = 0,
    Open = 793133,
    HalfOpen = 653456,
    Closed = 765354,
    Locked = 863565,
};

template <>
struct EnumMembers<GridCellState> {
    static constexpr std::string_view typeName = "GridCellState";
    static constexpr std::array<std::pair<GridCellState, std::string_view>, 5> members{{
        {GridCellState::None, "None"},
        {GridCellState::Open, "Open"},
        {GridCellState::HalfOpen, "HalfOpen"},
        {GridCellState::Closed, "Closed"},
        {GridCellState::Locked, "Locked"},
    }};
};

}  // namespace game

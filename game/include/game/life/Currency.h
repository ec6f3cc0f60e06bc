#pragma once
// The kinds of currency a run keeps.

#include <cstdint>

namespace game {

/// Stored as a signed 32-bit number; coins are the only kind.
enum class Currency : std::int32_t {
    Coins = 812090,
};

}  // namespace game

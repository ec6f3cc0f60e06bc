#pragma once
// The character's four stats.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Stored in configuration texts as these numbers; None (0) means no value is set.
enum class StatId : std::int32_t {
    None = 0,
    Happiness = 982474,
    Health = 652345,
    Comfort = 563554,
    Mental = 673342,
};

template <>
struct EnumMembers<StatId> {
    static constexpr std::string_view typeName = "StatId";
    static constexpr std::array<std::pair<StatId, std::string_view>, 5> members{{
        {StatId::None, "None"},
        {StatId::Happiness, "Happiness"},
        {StatId::Health, "Health"},
        {StatId::Comfort, "Comfort"},
        {StatId::Mental, "Mental"},
    }};
};

}  // namespace game

#pragma once
// Kinds of counted player actions.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Stored in configuration texts as these numbers; None (0) means no value is set.
enum class GameActionType : std::int32_t {
    None = 0,
    GridElementCreatedWithMerge = 952874,
    GridElementCreatedWithGenerator = 594872,
    NeedCompleted = 753243,
    EventCompleted = 957354,
};

template <>
struct EnumMembers<GameActionType> {
    static constexpr std::string_view typeName = "GameActionType";
    static constexpr std::array<std::pair<GameActionType, std::string_view>, 5> members{{
        {GameActionType::None, "None"},
        {GameActionType::GridElementCreatedWithMerge, "GridElementCreatedWithMerge"},
        {GameActionType::GridElementCreatedWithGenerator, "GridElementCreatedWithGenerator"},
        {GameActionType::NeedCompleted, "NeedCompleted"},
        {GameActionType::EventCompleted, "EventCompleted"},
    }};
};

}  // namespace game

#pragma once
// The popups of the game screen.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Which popup a request shows or hides.
enum class PopupType : std::int32_t {
    Unknown = 0,
    EndGame = 1,
    Tutorial = 2,
    Settings = 3,
    Phone = 4,
};

template <>
struct EnumMembers<PopupType> {
    static constexpr std::string_view typeName = "PopupType";
    static constexpr std::array<std::pair<PopupType, std::string_view>, 5> members{{
        {PopupType::Unknown, "Unknown"},
        {PopupType::EndGame, "EndGame"},
        {PopupType::Tutorial, "Tutorial"},
        {PopupType::Settings, "Settings"},
        {PopupType::Phone, "Phone"},
    }};
};

}  // namespace game

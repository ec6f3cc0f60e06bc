#pragma once
// Whether a board element is an item or a generator.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Stored in configuration texts as these numbers; None (0) means no value is set.
enum class GridElementType : std::int32_t {
    None = 0,
    Item = 187452,
    Generator = 652343,
};

template <>
struct EnumMembers<GridElementType> {
    static constexpr std::string_view typeName = "GridElementType";
    static constexpr std::array<std::pair<GridElementType, std::string_view>, 3> members{{
        {GridElementType::None, "None"},
        {GridElementType::Item, "Item"},
        {GridElementType::Generator, "Generator"},
    }};
};

}  // namespace game

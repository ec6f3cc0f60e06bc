/*
 * Defines the event numbers and the table that ties each one to its name. The generic helpers
 * EnumName, IsDefined, ToString and TryParseEnum find that table through the EnumMembers
 * specialisation and search it from front to back. The enum and the table are kept in step by
 * hand, so a new event needs an entry in both.
 */
#pragma once
// Which life event a record is; each member's number is the number in its name.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Stored in configuration texts as these numbers; None (0) means no value is set.
enum class EventId : std::int32_t {
    None = 0,
    event_1 = 1,
    event_2 = 2,
    event_3 = 3,
    event_4 = 4,
    event_5 = 5,
    event_6 = 6,
    event_7 = 7,
    event_8 = 8,
    event_9 = 9,
    event_10 = 10,
    event_11 = 11,
    event_12 = 12,
    event_13 = 13,
    event_14 = 14,
    event_15 = 15,
    event_16 = 16,
    event_17 = 17,
    event_18 = 18,
    event_19 = 19,
    event_20 = 20,
    event_21 = 21,
    event_22 = 22,
    event_23 = 23,
    event_24 = 24,
    event_25 = 25,
    event_26 = 26,
    event_27 = 27,
    event_28 = 28,
    event_29 = 29,
    event_30 = 30,
};

template <>
struct EnumMembers<EventId> {
    static constexpr std::string_view typeName = "EventId";
    // The size counts None plus the thirty events. A member left out of the table counts as
    // undefined: 31 has no pair, so IsDefined gives false and ToString gives "31". Raising the
    // size without adding a pair would leave an entry with an empty name, which TryParseEnum would
    // match for empty text and report as None.
    static constexpr std::array<std::pair<EventId, std::string_view>, 31> members{{
        {EventId::None, "None"},         {EventId::event_1, "event_1"},   {EventId::event_2, "event_2"},
        {EventId::event_3, "event_3"},   {EventId::event_4, "event_4"},   {EventId::event_5, "event_5"},
        {EventId::event_6, "event_6"},   {EventId::event_7, "event_7"},   {EventId::event_8, "event_8"},
        {EventId::event_9, "event_9"},   {EventId::event_10, "event_10"}, {EventId::event_11, "event_11"},
        {EventId::event_12, "event_12"}, {EventId::event_13, "event_13"}, {EventId::event_14, "event_14"},
        {EventId::event_15, "event_15"}, {EventId::event_16, "event_16"}, {EventId::event_17, "event_17"},
        {EventId::event_18, "event_18"}, {EventId::event_19, "event_19"}, {EventId::event_20, "event_20"},
        {EventId::event_21, "event_21"}, {EventId::event_22, "event_22"}, {EventId::event_23, "event_23"},
        {EventId::event_24, "event_24"}, {EventId::event_25, "event_25"}, {EventId::event_26, "event_26"},
        {EventId::event_27, "event_27"}, {EventId::event_28, "event_28"}, {EventId::event_29, "event_29"},
        {EventId::event_30, "event_30"},
    }};
};

}  // namespace game

#pragma once
// Member names and numbers of the configuration's identifier enumerations.

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace game {

/// Specialised for each identifier enumeration: `typeName`, and `members`, every (value, name) pair.
template <typename E>
struct EnumMembers;

template <typename E>
concept ConfigEnumeration = std::is_enum_v<E> && requires {
    EnumMembers<E>::members;
};

/// The member's name ("Food_Lv3_Pizza"); empty for a number that is no member.
template <ConfigEnumeration E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumMembers<E>::members) {
        if (member == value) return name;
    }
    return {};
}

/// Whether the number is a member of its enumeration.
template <ConfigEnumeration E>
constexpr bool IsDefined(E value) {
    return !EnumName(value).empty();
}

/// The member's name, or its decimal number when it is no member.
template <ConfigEnumeration E>
std::string ToString(E value) {
    const std::string_view name = EnumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

/// The member with exactly this name (case included).
template <ConfigEnumeration E>
constexpr bool TryParseEnum(std::string_view name, E& value) {
    for (const auto& [member, memberName] : EnumMembers<E>::members) {
        if (memberName == name) {
            value = member;
            return true;
        }
    }
    return false;
}

}  // namespace game

#pragma once
// Readers for the values of the interface's settings assets: identifiers, colours, pictures, points.

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/scene/Sprite.h"
#include "game/config/ConfigEnum.h"

namespace game {

/// A settings value that cannot be read: thrown as the JSON library's own error, so that the
/// settings-asset loader reports it with the file's name.
[[noreturn]] void ThrowSettingsError(const nlohmann::json& at, const std::string& message);

/// An identifier written as its member name ("Happiness") or its number (982474).
template <ConfigEnumeration E>
E ReadEnum(const nlohmann::json& json, std::string_view key) {
    const nlohmann::json& value = json.at(std::string(key));
    E result{};
    if (value.is_string()) {
        if (!TryParseEnum(value.get_ref<const std::string&>(), result)) {
            ThrowSettingsError(json, std::string(key) + " \"" + value.get<std::string>() + "\" is no " +
                                         std::string(EnumMembers<E>::typeName));
        }
        return result;
    }
    if (!value.is_number_integer()) {
        ThrowSettingsError(json, std::string(key) + " must be a member name or a number");
    }
    return static_cast<E>(value.get<std::underlying_type_t<E>>());
}

/// A colour written as "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with parts 0..1.
engine::Color ReadColor(const nlohmann::json& value);
/// The colour under key, or fallback when the key is absent.
engine::Color ReadColor(const nlohmann::json& json, std::string_view key, engine::Color fallback);

/// A picture written as its emoji text; "" is no picture.
engine::Sprite ReadSprite(const nlohmann::json& json, std::string_view key);

/// A point or size written as [x, y].
engine::Vec2 ReadVec2(const nlohmann::json& value);

}  // namespace game

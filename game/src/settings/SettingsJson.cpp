/*
 * Turns raw JSON values into colours, sprites and points for the settings readers, and gives them
 * one way to fail. A reader checks the shape of its value before converting it and reports a
 * mismatch through ThrowSettingsError, which does not return. The keyed readers look a field up in
 * its object first, so they can treat an absent key as a default rather than an error.
 */
#include "game/settings/SettingsJson.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace game {

// The offending JSON value travels with the exception, so the library can add its position where
// diagnostics are enabled.
void ThrowSettingsError(const nlohmann::json& at, const std::string& message) {
    throw nlohmann::json::other_error::create(501, message, &at);
}

namespace {

// Gives 0 to 15 for either letter case, or -1, which callers must test before doing arithmetic
// with it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Allowing just 7 or 9 characters leaves an even number of digits after '#', so text[i + 1] below
// stays inside the text. "#FF8000" gives 1, 128/255 = 0.502 and 0.
engine::Color ParseHexColor(const nlohmann::json& value, const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        ThrowSettingsError(value, "colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA");
    }
    // Alpha starts at 1, so the six-digit form is opaque.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            ThrowSettingsError(value, "colour \"" + text + "\" has a digit that is not hexadecimal");
        parts[part] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

engine::Color ReadColor(const nlohmann::json& value) {
    if (value.is_string()) return ParseHexColor(value, value.get<std::string>());
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // Three parts leave alpha at its initial 1.
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) ThrowSettingsError(value, "colour parts must be numbers from 0 to 1");
            const float part = value[i].get<float>();
            if (!std::isfinite(part) || part < 0.0f || part > 1.0f) {
                ThrowSettingsError(value, "colour parts must be numbers from 0 to 1");
            }
            parts[i] = part;
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    ThrowSettingsError(value, "a colour is \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] with parts from 0 to 1");
}

// The fallback covers an absent key only; a key holding null or a malformed colour still throws.
engine::Color ReadColor(const nlohmann::json& json, std::string_view key, engine::Color fallback) {
    auto it = json.find(std::string(key));
    return it == json.end() ? fallback : ReadColor(*it);
}

// Absent, null and empty text all mean an empty sprite; any other type is an error.
engine::Sprite ReadSprite(const nlohmann::json& json, std::string_view key) {
    auto it = json.find(std::string(key));
    if (it == json.end() || it->is_null()) return {};
    if (!it->is_string()) ThrowSettingsError(json, std::string(key) + " must be an emoji text");
    const std::string& text = it->get_ref<const std::string&>();
    return text.empty() ? engine::Sprite{} : engine::Sprite::Emoji(text);
}

engine::Vec2 ReadVec2(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        ThrowSettingsError(value, "a point or size is [x, y]");
    }
    const engine::Vec2 point{value[0].get<float>(), value[1].get<float>()};
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) ThrowSettingsError(value, "a point or size must be finite");
    return point;
}

}  // namespace game

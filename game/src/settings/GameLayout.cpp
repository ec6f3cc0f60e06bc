/*
 * Holds the screen's look as named entries: rectangles, text styles, colours, numbers, texts,
 * pictures and animations. Load reads the settings asset, and from_json fills one map per section,
 * refusing malformed entries with an error. The getters then go through Find, which returns the
 * entry or notes the name as missing, and the getter puts a default in its place. A builder can
 * therefore ask for a name that does not exist and still get something usable.
 */
#include "game/settings/GameLayout.h"

#include <cmath>

#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/SettingsJson.h"

namespace game {

void RectLayout::ApplyTo(engine::ui::RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

void TextStyle::ApplyTo(engine::ui::Text& text) const {
    text.SetFont(font);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetHorizontalOverflow(wrap ? engine::ui::HorizontalWrapMode::Wrap : engine::ui::HorizontalWrapMode::Overflow);
    // Text taller than its box runs past the edge whatever wrap says; wrap decides only what
    // happens across.
    text.SetVerticalOverflow(engine::ui::VerticalWrapMode::Overflow);
}

namespace {

void ReadRect(const nlohmann::json& json, RectLayout& rect) {
    if (!json.is_object()) ThrowSettingsError(json, "a rectangle is an object with anchor, pivot, position and size");
    // "anchor" is shorthand for both corners and has to be read first, so that the specific keys
    // can override it. With anchor [0.5, 0.5] and anchorMax [1, 0.5], the minimum stays at [0.5,
    // 0.5] and only the maximum moves.
    if (auto it = json.find("anchor"); it != json.end()) rect.anchorMin = rect.anchorMax = ReadVec2(*it);
    if (auto it = json.find("anchorMin"); it != json.end()) rect.anchorMin = ReadVec2(*it);
    if (auto it = json.find("anchorMax"); it != json.end()) rect.anchorMax = ReadVec2(*it);
    if (auto it = json.find("pivot"); it != json.end()) rect.pivot = ReadVec2(*it);
    if (auto it = json.find("position"); it != json.end()) rect.position = ReadVec2(*it);
    if (auto it = json.find("size"); it != json.end()) rect.size = ReadVec2(*it);
}

// Names are matched exactly, so "body" is refused. A new font needs a line here and a place in the
// error text.
engine::FontFace ReadFont(const nlohmann::json& json) {
    const std::string name = json.get<std::string>();
    if (name == "Display") return engine::FontFace::Display;
    if (name == "Body") return engine::FontFace::Body;
    if (name == "BodyBold") return engine::FontFace::BodyBold;
    ThrowSettingsError(json, "font \"" + name + "\" is not Display, Body or BodyBold");
}

engine::ui::TextAnchor ReadAlignment(const nlohmann::json& json) {
    static constexpr std::pair<std::string_view, engine::ui::TextAnchor> names[] = {
        {"UpperLeft", engine::ui::TextAnchor::UpperLeft},       {"UpperCenter", engine::ui::TextAnchor::UpperCenter},
        {"UpperRight", engine::ui::TextAnchor::UpperRight},     {"MiddleLeft", engine::ui::TextAnchor::MiddleLeft},
        {"MiddleCenter", engine::ui::TextAnchor::MiddleCenter}, {"MiddleRight", engine::ui::TextAnchor::MiddleRight},
        {"LowerLeft", engine::ui::TextAnchor::LowerLeft},       {"LowerCenter", engine::ui::TextAnchor::LowerCenter},
        {"LowerRight", engine::ui::TextAnchor::LowerRight},
    };
    const std::string name = json.get<std::string>();
    for (const auto& [text, anchor] : names) {
        if (text == name) return anchor;
    }
    ThrowSettingsError(json, "alignment \"" + name + "\" is not one of UpperLeft ... LowerRight");
}

void ReadStyle(const nlohmann::json& json, TextStyle& style) {
    if (!json.is_object()) ThrowSettingsError(json, "a text style is an object with font, size, color and alignment");
    if (auto it = json.find("font"); it != json.end()) style.font = ReadFont(*it);
    if (auto it = json.find("size"); it != json.end()) {
        style.size = it->get<float>();
        // The negated comparison also catches NaN, which fails every comparison, and isfinite
        // catches infinity. A size of 1 passes and 0.5 is refused.
        if (!(style.size >= 1.0f) || !std::isfinite(style.size)) ThrowSettingsError(*it, "a text size is at least 1");
    }
    if (auto it = json.find("color"); it != json.end()) style.color = ReadColor(*it);
    if (auto it = json.find("alignment"); it != json.end()) style.alignment = ReadAlignment(*it);
    if (auto it = json.find("wrap"); it != json.end()) style.wrap = it->get<bool>();
}

// Reads one named section into its map. A missing section is allowed and leaves the map alone, but
// one that is not an object is an error. If read throws, the entries stored before it stay in the
// map.
template <typename Value, typename Read>
void ReadSection(const nlohmann::json& json, std::string_view section, std::map<std::string, Value, std::less<>>& into,
                 Read&& read) {
    auto it = json.find(std::string(section));
    if (it == json.end()) return;
    if (!it->is_object()) ThrowSettingsError(*it, std::string(section) + " must be an object of named entries");
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        // Each entry starts from a fresh default, so fields the JSON leaves out do not carry over
        // from the entry before it or from an older one of the same name.
        Value value{};
        read(entry.value(), value);
        into[entry.key()] = value;
    }
}

}  // namespace

void from_json(const nlohmann::json& json, GameLayout& layout) {
    ReadSection(json, "rects", layout._rects, ReadRect);
    ReadSection(json, "styles", layout._styles, ReadStyle);
    ReadSection(json, "colors", layout._colors, [](const nlohmann::json& v, engine::Color& c) { c = ReadColor(v); });
    ReadSection(json, "numbers", layout._numbers, [](const nlohmann::json& v, float& n) {
        // is_number refuses strings and booleans. Finiteness is tested after the conversion to
        // float, because a value such as 1e39 is finite as a double but does not fit a float.
        if (!v.is_number() || !std::isfinite(v.get<float>())) ThrowSettingsError(v, "a number must be finite");
        n = v.get<float>();
    });
    ReadSection(json, "texts", layout._texts,
                [](const nlohmann::json& v, std::string& t) { t = v.get<std::string>(); });
    ReadSection(json, "pictures", layout._pictures,
                [](const nlohmann::json& v, std::string& t) { t = v.get<std::string>(); });
    ReadSection(json, "floatTweens", layout._floatTweens,
                [](const nlohmann::json& v, FloatTweenSettings& t) { from_json(v, t); });
    ReadSection(json, "vec3Tweens", layout._vec3Tweens,
                [](const nlohmann::json& v, Vec3TweenSettings& t) { from_json(v, t); });
}

// Does not fail outright: if the asset cannot be loaded, the caller gets an empty layout and the
// reason in error, which may be null.
GameLayout GameLayout::Load(std::string* error) {
    auto loaded = engine::LoadSettingsAsset<GameLayout>(RESOURCE_PATH);
    if (!loaded) {
        if (error != nullptr) *error = loaded.Error();
        GameLayout empty;
        // Every lookup in an empty layout misses, so the warnings are turned off; the load error
        // already tells the cause.
        empty._reportMissing = false;
        return empty;
    }
    // Cleared on success, so a caller that reuses a string can tell the outcome by whether it is
    // empty.
    if (error != nullptr) error->clear();
    return std::move(loaded).Value();
}

template <typename Map>
const typename Map::mapped_type* GameLayout::Find(const Map& map, std::string_view kind, std::string_view name) const {
    if (auto it = map.find(name); it != map.end()) return &it->second;
    // emplace succeeds only the first time a name goes in, so repeated lookups warn once. If
    // "ProgressBar/Event" is missing and five events ask for it, one line is logged. The name is
    // recorded even when warnings are off.
    if (_missing.emplace(std::string(name)).second && _reportMissing) {
        engine::log::Warn("game layout: no {} named '{}' in {}; using a default", kind, name, RESOURCE_PATH);
    }
    return nullptr;
}

RectLayout GameLayout::Rect(std::string_view name) const {
    const RectLayout* found = Find(_rects, "rectangle", name);
    return found != nullptr ? *found : RectLayout{};
}

TextStyle GameLayout::Style(std::string_view name) const {
    const TextStyle* found = Find(_styles, "text style", name);
    return found != nullptr ? *found : TextStyle{};
}

engine::Color GameLayout::GetColor(std::string_view name) const {
    const engine::Color* found = Find(_colors, "colour", name);
    return found != nullptr ? *found : engine::Color::White();
}

// The fallback replaces a missing entry only; a number given as 0 is returned as 0.
float GameLayout::Number(std::string_view name, float fallback) const {
    const float* found = Find(_numbers, "number", name);
    return found != nullptr ? *found : fallback;
}

// Returns a reference, so a missing name needs a string that outlives the call, hence the static
// one. A found text lives in the layout's map, and a caller that wants to change it or keep it
// longer takes a copy, as the top bar does with its caption.
const std::string& GameLayout::Text(std::string_view name) const {
    static const std::string empty;
    const std::string* found = Find(_texts, "text", name);
    return found != nullptr ? *found : empty;
}

// The entry's string is turned into an emoji sprite. An entry that is present but empty gives an
// empty sprite without a warning, which a missing one would cause.
engine::Sprite GameLayout::Picture(std::string_view name) const {
    const std::string* found = Find(_pictures, "picture", name);
    return found != nullptr && !found->empty() ? engine::Sprite::Emoji(*found) : engine::Sprite{};
}

FloatTweenSettings GameLayout::FloatTween(std::string_view name, const FloatTweenSettings& fallback) const {
    const FloatTweenSettings* found = Find(_floatTweens, "animation", name);
    return found != nullptr ? *found : fallback;
}

Vec3TweenSettings GameLayout::Vec3Tween(std::string_view name, const Vec3TweenSettings& fallback) const {
    const Vec3TweenSettings* found = Find(_vec3Tweens, "animation", name);
    return found != nullptr ? *found : fallback;
}

}  // namespace game

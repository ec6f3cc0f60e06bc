#pragma once
// What a designer tunes on the game screen: rectangles, colours, text styles, numbers, pictures
// and texts, read from the settings asset "Settings/GameLayout".

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/render/Fonts.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextAnchor.h"
#include "game/settings/TweenSettings.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

/// Where a rectangle sits in its parent, in canvas units (see `engine::ui::RectTransform`). In
/// the resource: {"anchor": [x, y]} or {"anchorMin": [..], "anchorMax": [..]}, "pivot",
/// "position", "size"; fields left out keep the defaults below.
struct RectLayout {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{};
    engine::Vec2 size{100.0f, 100.0f};

    void ApplyTo(engine::ui::RectTransform& rect) const;
};

/// How a label is drawn. In the resource: {"font": "Display" | "Body" | "BodyBold", "size": 40,
/// "color": "#4A3F35", "alignment": "MiddleCenter", "wrap": true}.
struct TextStyle {
    engine::FontFace font = engine::FontFace::Body;
    float size = 40.0f;
    engine::Color color{0.29f, 0.25f, 0.21f, 1.0f};
    engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter;
    bool wrap = true;

    void ApplyTo(engine::ui::Text& text) const;
};

/// The screen's tuning by name. Names are paths such as "TopBar/Energy/Icon". A name the
/// resource does not have is reported once in the log and answers the type's default, so a
/// missing entry shows as a misplaced element instead of stopping the game.
class GameLayout {
public:
    static constexpr std::string_view RESOURCE_PATH = "Settings/GameLayout";

    /// The packaged layout; on a missing or broken resource an empty layout (which does not report
    /// each name it lacks: the one error says it all) and `error` filled.
    static GameLayout Load(std::string* error = nullptr);

    RectLayout Rect(std::string_view name) const;
    TextStyle Style(std::string_view name) const;
    engine::Color GetColor(std::string_view name) const;
    /// The number, or fallback (the component's own default) when the resource has none.
    float Number(std::string_view name, float fallback) const;
    const std::string& Text(std::string_view name) const;
    engine::Sprite Picture(std::string_view name) const;
    /// Animations of one number ("floatTweens") and of three ("vec3Tweens"), such as a fade and a
    /// scale; fallback when the resource has none of that name.
    FloatTweenSettings FloatTween(std::string_view name, const FloatTweenSettings& fallback) const;
    Vec3TweenSettings Vec3Tween(std::string_view name, const Vec3TweenSettings& fallback) const;

    bool HasRect(std::string_view name) const { return _rects.contains(name); }
    /// Names asked for that the resource does not have, in order of name.
    const std::set<std::string, std::less<>>& MissingNames() const { return _missing; }

    friend void from_json(const nlohmann::json& json, GameLayout& layout);

private:
    template <typename Map>
    const typename Map::mapped_type* Find(const Map& map, std::string_view kind, std::string_view name) const;

    std::map<std::string, RectLayout, std::less<>> _rects;
    std::map<std::string, TextStyle, std::less<>> _styles;
    std::map<std::string, engine::Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _numbers;
    std::map<std::string, std::string, std::less<>> _texts;
    std::map<std::string, std::string, std::less<>> _pictures;
    std::map<std::string, FloatTweenSettings, std::less<>> _floatTweens;
    std::map<std::string, Vec3TweenSettings, std::less<>> _vec3Tweens;
    mutable std::set<std::string, std::less<>> _missing;
    bool _reportMissing = true;
};

}  // namespace game

#pragma once
// The game's looks: rounded, stroked, shadowed polygons in place of flat interface rectangles.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "qmodules/polygons/ProceduralPolygonStyle.h"
#include "qmodules/polygons/RoundingStyle.h"
#include "qmodules/polygons/VerticesSettings.h"

namespace game {

/// Names of the packaged looks.
namespace ui_looks {
inline constexpr std::string_view PANEL = "Panel";
inline constexpr std::string_view BUTTON_ACCENT = "ButtonAccent";
inline constexpr std::string_view BUTTON_GREY = "ButtonGrey";
inline constexpr std::string_view BAR_TRACK = "BarTrack";
inline constexpr std::string_view BAR_FILL = "BarFill";
inline constexpr std::string_view TILE = "Tile";
inline constexpr std::string_view BADGE_SLOT = "BadgeSlot";
}  // namespace ui_looks

/// One look, its styles loaded.
struct UiLook {
    std::string name;
    std::shared_ptr<const qmodules::polygons::ProceduralPolygonStyle> style;
    std::shared_ptr<const qmodules::polygons::RoundingStyle> rounding;
    qmodules::polygons::VerticesSettings vertices = qmodules::polygons::VerticesSettings::DefaultValues();
    /// The look shown while the object's button cannot be pressed; empty: the button's own grey.
    std::string disabled;
    /// The polygon takes the colour of the image it replaces (stat and day colours); otherwise
    /// only its opacity, so fades still work.
    bool tint = false;
    /// The polygon covers only the filled part of a horizontally filled image (bars).
    bool fill = false;
};

/// The looks of the settings asset "Styles/GameLooks" and the screen objects that wear them.
///
/// The asset: {"looks": {NAME: {"style": PATH, "rounding": PATH, "disabled": NAME, "tint": bool,
/// "fill": bool, "unitsPerVertexInRounds": n}}, "objects": {OBJECT NAME: LOOK NAME}}. An object
/// name ending in "*" matches every name that starts with the rest, one ending in "#" the rest
/// followed by digits ("Day#": Day1, Day2 …). The table gives looks to objects with a flat image;
/// {"look": NAME, "container": true} also to objects without one (a slot behind a picture).
/// Styles are the polygon style assets under "Styles/".
class UiLooks {
public:
    static constexpr std::string_view RESOURCE_PATH = "Styles/GameLooks";

    /// The packaged looks. Problems (a missing file, a broken style) are collected in `errors`;
    /// the looks that loaded still work, the others leave their objects flat.
    static UiLooks Load(std::vector<std::string>* errors = nullptr);

    const UiLook* Find(std::string_view look) const;
    /// The look the table gives an object of this name, if any.
    const UiLook* LookFor(std::string_view objectName) const;

    /// Gives `object` a procedural polygon in `look` in place of its flat image: the polygon
    /// draws (and takes the presses and the button's looks), the image stays as the holder of the
    /// colour, opacity and fill amount that the game's displays set. An object whose image shows
    /// a picture is left as it is. Answers whether the look was applied.
    bool Apply(engine::SceneObject& object, std::string_view look) const;

    /// Applies the table to every object with a flat image below and including `root` (inactive
    /// ones too, such as closed popups). Answers how many objects got a look.
    int ApplyToHierarchy(engine::SceneObject& root) const;

private:
    struct ObjectEntry {
        std::string name;
        std::string look;
        bool container = false;
    };
    const ObjectEntry* EntryFor(std::string_view objectName) const;

    std::map<std::string, UiLook, std::less<>> m_looks;
    std::vector<ObjectEntry> m_objects;
};

/// The packaged looks applied to every object of `scene` that the table names; problems are
/// logged once. Call it after the screen has been built.
int StyleGameScreen(engine::Scene& scene);

}  // namespace game

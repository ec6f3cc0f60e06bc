/*
 * Replaces flat interface rectangles with styled polygons, following a JSON table of looks and of
 * the object names that wear them. Load reads and checks the table, dropping bad entries and
 * collecting a message for each problem. ApplyToHierarchy walks a tree of objects, matches names
 * through EntryFor and calls Apply, which adds the polygon components and a PolygonLook that keeps
 * them in step with the image and button. StyleGameScreen runs this for the root objects of a
 * scene.
 */
#include "game/style/UiLooks.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/style/PolygonLook.h"
#include "qmodules/polygons/StyleAssets.h"

namespace game {
namespace {

using nlohmann::json;
using qmodules::polygons::ProceduralPolygon;
using qmodules::polygons::ProceduralPolygonStyle;
using qmodules::polygons::ProceduralPolygonStylizer;
using qmodules::polygons::RoundingStyle;
using qmodules::polygons::RoundingStylizer;
using qmodules::polygons::StyleAssets;

// Reads one look; answers nothing (and says why) when a field or a style is wrong.
std::optional<UiLook> ReadLook(const std::string& name, const json& value, std::vector<std::string>& errors) {
    const std::string where = std::string(UiLooks::RESOURCE_PATH) + ", look '" + name + "'";
    if (!value.is_object()) {
        errors.push_back(where + ": expected an object");
        return std::nullopt;
    }
    UiLook look;
    look.name = name;
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        const json& field = item.value();
        const auto wrongType = [&](const char* expected) {
            errors.push_back(where + ", " + key + ": expected " + expected);
        };
        // These three fields are checked together, so the get<std::string>() calls below cannot
        // throw on a wrong type.
        if (key == "style" || key == "rounding" || key == "disabled") {
            if (!field.is_string()) {
                wrongType("a text");
                return std::nullopt;
            }
        }
        if (key == "style") {
            auto style = StyleAssets::Load<ProceduralPolygonStyle>(field.get<std::string>());
            if (!style) {
                errors.push_back(where + ": " + style.Error());
                return std::nullopt;
            }
            look.style = *style;
        } else if (key == "rounding") {
            auto rounding = StyleAssets::Load<RoundingStyle>(field.get<std::string>());
            if (!rounding) {
                errors.push_back(where + ": " + rounding.Error());
                return std::nullopt;
            }
            look.rounding = *rounding;
        } else if (key == "disabled") {
            // Only the name is kept here, since the look it refers to may not have been read yet.
            // Load checks it once the table is complete.
            look.disabled = field.get<std::string>();
        } else if (key == "tint" || key == "fill") {
            if (!field.is_boolean()) {
                wrongType("true or false");
                return std::nullopt;
            }
            (key == "tint" ? look.tint : look.fill) = field.get<bool>();
        } else if (key == "unitsPerVertexInRounds") {
            if (!field.is_number()) {
                wrongType("a number");
                return std::nullopt;
            }
            look.vertices.unitsPerVertexInRounds(field.get<float>());
            look.vertices.OnValidate();
        } else {
            // An unknown field rejects the whole look, so a misspelt key is reported rather than
            // silently ignored.
            errors.push_back(where + ": unknown field \"" + key + "\"");
            return std::nullopt;
        }
    }
    // The style is the one field a look must have; the others keep their defaults.
    if (look.style == nullptr) {
        errors.push_back(where + ": missing field \"style\"");
        return std::nullopt;
    }
    return look;
}

// A final '*' accepts any ending, even none; a final '#' needs one or more digits; anything else
// must be equal. "Cell*" matches "Cell" and "CellA", while "Cell#" matches "Cell12" but neither of
// those.
bool Matches(std::string_view pattern, std::string_view name) {
    // Handled first because size() - 1 would wrap around and back() is undefined on an empty view.
    if (pattern.empty()) return name.empty();
    const std::string_view prefix = pattern.substr(0, pattern.size() - 1);
    if (pattern.back() == '*') return name.starts_with(prefix);
    if (pattern.back() == '#') {
        // The size test is needed because all_of is true for an empty range, which would let
        // "Cell#" match "Cell".
        if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    }
    return pattern == name;
}

}  // namespace

// Does not fail as a whole: whatever is valid is returned, and an unreadable document gives an
// empty table. Callers learn of problems only through errors.
UiLooks UiLooks::Load(std::vector<std::string>* errors) {
    std::vector<std::string> problems;
    UiLooks looks;
    std::string error;
    const auto document = engine::Resources::LoadJson(RESOURCE_PATH, &error);
    if (!document || !document->is_object()) {
        problems.push_back(document ? std::string(RESOURCE_PATH) + ": expected a JSON object" : "looks: " + error);
    } else {
        // Unknown top-level fields are only reported; the known ones are still read.
        for (const auto& item : document->items()) {
            if (item.key() != "looks" && item.key() != "objects") {
                problems.push_back(std::string(RESOURCE_PATH) + ": unknown field \"" + item.key() + "\"");
            }
        }
        if (auto it = document->find("looks"); it != document->end() && it->is_object()) {
            for (const auto& item : it->items()) {
                // A rejected look is left out, so objects that name it are reported again further
                // down.
                if (auto look = ReadLook(item.key(), item.value(), problems)) looks.m_looks.emplace(item.key(), *look);
            }
        } else {
            problems.push_back(std::string(RESOURCE_PATH) + ": \"looks\" must be an object of looks by name");
        }
        // Runs after the looks are all read, so a look may name a disabled look that comes later.
        for (auto& [name, look] : looks.m_looks) {
            if (!look.disabled.empty() && !looks.m_looks.contains(look.disabled)) {
                problems.push_back(std::string(RESOURCE_PATH) + ", look '" + name + "': its disabled look '" +
                                   look.disabled + "' is not there");
                // The look itself stays usable; with the name cleared, Apply treats it as one
                // without a disabled look.
                look.disabled.clear();
            }
        }
        if (auto it = document->find("objects"); it != document->end() && it->is_object()) {
            for (const auto& item : it->items()) {
                const json& value = item.value();
                const std::string where = std::string(RESOURCE_PATH) + ", objects, " + item.key();
                ObjectEntry entry{item.key(), {}, false};
                if (value.is_string()) {
                    entry.look = value.get<std::string>();
                } else if (value.is_object() && value.contains("look") && value["look"].is_string() &&
                           value.size() == (value.contains("container") ? 2u : 1u) &&
                           (!value.contains("container") || value["container"].is_boolean())) {
                    // The size test above turns away extra keys: one key for a look alone, two
                    // when "container" is present.
                    entry.look = value["look"].get<std::string>();
                    entry.container = value.value("container", false);
                } else {
                    problems.push_back(where + ": expected a look name or {\"look\": NAME, \"container\": true}");
                    continue;
                }
                // Entries without a look are dropped here, so an entry in m_objects always leads
                // Find to a result.
                if (!looks.m_looks.contains(entry.look)) {
                    problems.push_back(where + ": no look is called '" + entry.look + "'");
                    continue;
                }
                looks.m_objects.push_back(std::move(entry));
            }
        } else if (it != document->end()) {
            // "objects" may be left out without a message, unlike "looks"; only a wrong type is
            // reported.
            problems.push_back(std::string(RESOURCE_PATH) + ": \"objects\" must be an object of look names");
        }
    }
    // Replaces what the caller's list held rather than adding to it.
    if (errors != nullptr) *errors = std::move(problems);
    return looks;
}

// The pointer refers into this table, so it must not be used after the table is gone.
const UiLook* UiLooks::Find(std::string_view look) const {
    auto it = m_looks.find(look);
    return it == m_looks.end() ? nullptr : &it->second;
}

const UiLooks::ObjectEntry* UiLooks::EntryFor(std::string_view objectName) const {
    // Exact names win over patterns, whatever their order in the file.
    for (const ObjectEntry& entry : m_objects) {
        if (entry.name == objectName) return &entry;
    }
    // Among patterns the first match in m_objects wins, even if a later one is more specific.
    for (const ObjectEntry& entry : m_objects) {
        if (Matches(entry.name, objectName)) return &entry;
    }
    return nullptr;
}

const UiLook* UiLooks::LookFor(std::string_view objectName) const {
    const ObjectEntry* entry = EntryFor(objectName);
    return entry != nullptr ? Find(entry->look) : nullptr;
}

// Returns false and leaves the object unchanged when the look is unknown, the object has no
// RectTransform, or its image already shows a picture. Otherwise it can be called again on the
// same object, because the fill child and the components are looked up before being added.
bool UiLooks::Apply(engine::SceneObject& object, std::string_view lookName) const {
    const UiLook* look = Find(lookName);
    if (look == nullptr) {
        engine::log::Warn("look '{}' for '{}' is not in {}", lookName, object.Name(), RESOURCE_PATH);
        return false;
    }
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) return false;
    auto* image = object.GetComponent<engine::ui::Image>();
    if (image != nullptr && !image->GetSprite().IsEmpty()) return false;

    // A second look on the same object replaces the first.
    if (auto* existing = object.GetComponent<PolygonLook>()) {
        // Setup with empty parts makes the old driver let go of its polygon, image and button.
        // With no look given it returns before drawing anything, so the steps below can rearrange
        // the components.
        PolygonLook::Parts parts;
        existing->Setup(parts);
    }

    engine::ui::RectTransform* fillRect = nullptr;
    engine::SceneObject* holder = &object;
    if (look->fill) {
        // For an object "Bar" the polygon goes on a child "BarFill", so its width can change
        // without resizing the bar.
        const std::string fillName = object.Name() + "Fill";
        engine::SceneObject* existing = object.FindChild(fillName);
        fillRect = existing != nullptr ? &engine::ui::RectTransform::GetOrAdd(*existing)
                                       : &engine::ui::RectTransform::Create(fillName, object);
        // Full anchors and zero offsets cover the parent exactly. For a horizontal fill,
        // PolygonLook::Sync later narrows the anchors to the image's fill amount.
        fillRect->SetAnchors({0, 0}, {1, 1});
        fillRect->SetOffsetMin({});
        fillRect->SetOffsetMax({});
        holder = &fillRect->Object();
    }
    auto* polygon = holder->GetComponent<ProceduralPolygon>();
    if (polygon == nullptr) polygon = &holder->AddComponent<ProceduralPolygon>();
    // Presses go where they went before: to the image's rectangle, not to the fill within it,
    // and through a container that had no graphic.
    polygon->SetRaycastTarget(!look->fill && image != nullptr && image->RaycastTarget());
    auto* stylizer = holder->GetComponent<ProceduralPolygonStylizer>();
    if (stylizer == nullptr) stylizer = &holder->AddComponent<ProceduralPolygonStylizer>();
    auto* rounding = holder->GetComponent<RoundingStylizer>();
    if (rounding == nullptr) rounding = &holder->AddComponent<RoundingStylizer>();

    auto* button = object.GetComponent<engine::ui::Button>();
    if (button != nullptr) {
        // A fill polygon covers just part of the button, so the button then keeps its former
        // target graphic.
        if (!look->fill) button->SetTargetGraphic(polygon);
        if (!look->disabled.empty()) {
            // The disabled look is a look of its own: the button must not grey it a second time.
            engine::ui::ButtonLook buttonLook = button->Look();
            buttonLook.disabledColor = engine::Color::White();
            button->SetLook(buttonLook);
        }
    }
    // The image is disabled but not removed: PolygonLook::Sync still reads its colour, fill amount
    // and any sprite set later.
    if (image != nullptr) image->SetEnabled(false);

    auto* driver = object.GetComponent<PolygonLook>();
    if (driver == nullptr) driver = &object.AddComponent<PolygonLook>();
    // Comes last because Setup dresses the polygon and syncs it at once, which needs the finished
    // parts. Setup copies both looks, so the pointers into this table need to last only for the
    // call; StyleGameScreen relies on that, as its table is a local variable.
    driver->Setup({look, look->disabled.empty() ? nullptr : Find(look->disabled), image, button, polygon, stylizer,
                   rounding, fillRect});
    return true;
}

// Returns how many objects in the tree took a look, the root included. An object that Apply
// refuses is not counted, but its children are still visited.
int UiLooks::ApplyToHierarchy(engine::SceneObject& root) const {
    int applied = 0;
    // The table restyles flat rectangles, and containers only where it says so: a container that
    // shares a name with a rectangle keeps drawing nothing.
    const auto* image = root.GetComponent<engine::ui::Image>();
    if (const ObjectEntry* entry = EntryFor(root.Name());
        entry != nullptr && (image != nullptr || entry->container) && Apply(root, entry->look)) {
        ++applied;
    }
    // By index: applying a fill look adds a child, which needs no look of its own.
    const std::size_t count = root.ChildCount();
    for (std::size_t i = 0; i < count; ++i) applied += ApplyToHierarchy(root.Child(i));
    return applied;
}

int StyleGameScreen(engine::Scene& scene) {
    std::vector<std::string> errors;
    const UiLooks looks = UiLooks::Load(&errors);
    // Problems in the table become warnings, and styling goes on with the entries that were read.
    for (const std::string& error : errors) engine::log::Warn("{}", error);
    int applied = 0;
    for (engine::SceneObject* root : scene.RootObjects()) applied += looks.ApplyToHierarchy(*root);
    return applied;
}

}  // namespace game

#pragma once
// Builds interface objects placed and styled by the game layout, for the scene's builders.

#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/GameLayout.h"

namespace game {

class CurrencyService;
class EnergyService;
class IConfigService;
class LocalGameSettingsService;
class MergeGridService;
class NeedsAndEventsService;
class TimeScaleService;

/// The services the screen's components are built with: looked up once, when the screen is built,
/// and handed to each component in its `References`. A missing one is nullptr; the components
/// treat that as a run without it.
struct ScreenServices {
    CurrencyService* currency = nullptr;
    EnergyService* energy = nullptr;
    const IConfigService* config = nullptr;
    NeedsAndEventsService* needsAndEvents = nullptr;
    const LocalGameSettingsService* localGameSettings = nullptr;
    TimeScaleService* timeScale = nullptr;
    const MergeGridService* mergeGrid = nullptr;

    /// The services the registry lists now.
    static ScreenServices FromRegistry();
};

/// Each call makes one child object of `parent` named `name`, its rectangle taken from the
/// layout's rectangle `rect`; colours and text styles are named in the layout too, so the
/// builders hold no numbers a designer would tune.
class ScreenBuilder {
public:
    /// `services`: what the components built with it are handed (none for a screen that needs none).
    explicit ScreenBuilder(const GameLayout& layout, ScreenServices services = {})
        : _layout(layout), _services(services) {}

    const GameLayout& Layout() const { return _layout; }
    const ScreenServices& Services() const { return _services; }

    /// A rectangle without a graphic: a container, which takes no presses.
    engine::ui::RectTransform& Rect(engine::SceneObject& parent, std::string name, std::string_view rect) const;
    /// A rectangle over the whole parent, shrunk by `inset` on every side.
    engine::ui::RectTransform& Fill(engine::SceneObject& parent, std::string name, float inset = 0.0f) const;
    /// A plain coloured panel; it takes presses, so nothing under it gets them.
    engine::ui::Image& Panel(engine::SceneObject& parent, std::string name, std::string_view rect,
                             std::string_view color) const;
    /// A picture at its own proportions; it takes no presses.
    engine::ui::Image& Picture(engine::SceneObject& parent, std::string name, std::string_view rect,
                               engine::Sprite sprite) const;
    /// A picture over the whole parent, shrunk by `inset`.
    engine::ui::Image& FillPicture(engine::SceneObject& parent, std::string name, engine::Sprite sprite,
                                   float inset = 0.0f) const;
    engine::ui::Text& Label(engine::SceneObject& parent, std::string name, std::string_view rect,
                            std::string_view style, std::string text = {}) const;
    engine::ui::Text& FillLabel(engine::SceneObject& parent, std::string name, std::string_view style,
                                std::string text = {}, float inset = 0.0f) const;
    /// A panel that is a button.
    engine::ui::Button& Button(engine::SceneObject& parent, std::string name, std::string_view rect,
                               std::string_view color) const;
    /// A button with a label over it.
    engine::ui::Button& TextButton(engine::SceneObject& parent, std::string name, std::string_view rect,
                                   std::string_view color, std::string_view style, std::string label) const;
    /// A button with a picture over it, inset by the layout's number "inset.icon".
    engine::ui::Button& IconButton(engine::SceneObject& parent, std::string name, std::string_view rect,
                                   std::string_view color, engine::Sprite picture) const;
    /// An invisible button over the whole parent (tapping a picture or a bar).
    engine::ui::Button& HitArea(engine::SceneObject& parent, std::string name) const;

private:
    const GameLayout& _layout;
    ScreenServices _services;
};

}  // namespace game

/*
 * Makes the pieces that the screen's builders put together: boxes, images, labels and buttons,
 * with their look taken from the layout by name. Rect and Fill are the two bases, one placed by a
 * layout entry and the other stretched over its parent. The other helpers add components to what
 * these two make, and the button helpers stack on Panel or Fill in turn. Each helper attaches its
 * object to the given parent at once and returns a reference to the new part, so further parts can
 * be nested through Object().
 */
#include "game/scenes/ScreenBuilder.h"

#include "game/board/MergeGridService.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/startup/TimeScaleService.h"

namespace game {

using engine::ui::RectTransform;

// The services are looked up once, when this runs, and the builders then read them from the
// struct. An entry may be null, which is why the stats bar tests localGameSettings and the top bar
// tests config.
ScreenServices ScreenServices::FromRegistry() {
    ScreenServices services;
    services.currency = ServiceLocator::Get<CurrencyService>();
    services.energy = ServiceLocator::Get<EnergyService>();
    services.config = ServiceLocator::Get<IConfigService>();
    services.needsAndEvents = ServiceLocator::Get<NeedsAndEventsService>();
    services.localGameSettings = ServiceLocator::Get<LocalGameSettingsService>();
    services.timeScale = ServiceLocator::Get<TimeScaleService>();
    services.mergeGrid = ServiceLocator::Get<MergeGridService>();
    return services;
}

// A name the layout lacks still gives an object, placed by a default RectLayout.
RectTransform& ScreenBuilder::Rect(engine::SceneObject& parent, std::string name, std::string_view rect) const {
    RectTransform& made = RectTransform::Create(std::move(name), parent);
    _layout.Rect(rect).ApplyTo(made);
    return made;
}

// Needs no layout entry. The same inset goes to both axes at both corners.
RectTransform& ScreenBuilder::Fill(engine::SceneObject& parent, std::string name, float inset) const {
    RectTransform& made = RectTransform::Create(std::move(name), parent);
    made.StretchToParent({inset, inset}, {inset, inset});
    return made;
}

// The raycast setting is left at its default, so a caller whose panel must let taps through turns
// it off itself, as the stats bar does for its name bubble.
engine::ui::Image& ScreenBuilder::Panel(engine::SceneObject& parent, std::string name, std::string_view rect,
                                        std::string_view color) const {
    auto& image = Rect(parent, std::move(name), rect).Object().AddComponent<engine::ui::Image>();
    image.SetColor(_layout.GetColor(color));
    return image;
}

// Keeps the sprite's proportions inside the rectangle and takes no taps, which leaves them to the
// control around or beneath it.
engine::ui::Image& ScreenBuilder::Picture(engine::SceneObject& parent, std::string name, std::string_view rect,
                                          engine::Sprite sprite) const {
    auto& image = Rect(parent, std::move(name), rect).Object().AddComponent<engine::ui::Image>(std::move(sprite));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Image& ScreenBuilder::FillPicture(engine::SceneObject& parent, std::string name, engine::Sprite sprite,
                                              float inset) const {
    auto& image = Fill(parent, std::move(name), inset).Object().AddComponent<engine::ui::Image>(std::move(sprite));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Text& ScreenBuilder::Label(engine::SceneObject& parent, std::string name, std::string_view rect,
                                       std::string_view style, std::string text) const {
    auto& label = Rect(parent, std::move(name), rect).Object().AddComponent<engine::ui::Text>(std::move(text));
    _layout.Style(style).ApplyTo(label);
    return label;
}

engine::ui::Text& ScreenBuilder::FillLabel(engine::SceneObject& parent, std::string name, std::string_view style,
                                           std::string text, float inset) const {
    auto& label = Fill(parent, std::move(name), inset).Object().AddComponent<engine::ui::Text>(std::move(text));
    _layout.Style(style).ApplyTo(label);
    return label;
}

// The button component shares its object with the panel's image, so color is the button's own
// background.
engine::ui::Button& ScreenBuilder::Button(engine::SceneObject& parent, std::string name, std::string_view rect,
                                          std::string_view color) const {
    return Panel(parent, std::move(name), rect, color).Object().AddComponent<engine::ui::Button>();
}

engine::ui::Button& ScreenBuilder::TextButton(engine::SceneObject& parent, std::string name, std::string_view rect,
                                              std::string_view color, std::string_view style, std::string label) const {
    engine::ui::Button& button = Button(parent, std::move(name), rect, color);
    FillLabel(button.Object(), "Label", style, std::move(label));
    return button;
}

engine::ui::Button& ScreenBuilder::IconButton(engine::SceneObject& parent, std::string name, std::string_view rect,
                                              std::string_view color, engine::Sprite picture) const {
    engine::ui::Button& button = Button(parent, std::move(name), rect, color);
    // Without an "inset.icon" entry the picture area reaches the button's edges.
    FillPicture(button.Object(), "Icon", std::move(picture), _layout.Number("inset.icon", 0.0f));
    return button;
}

engine::ui::Button& ScreenBuilder::HitArea(engine::SceneObject& parent, std::string name) const {
    auto& image = Fill(parent, std::move(name)).Object().AddComponent<engine::ui::Image>();
    // The image is there only to be hit, so it is fully transparent.
    image.SetColor(engine::Color::Clear());
    auto& button = image.Object().AddComponent<engine::ui::Button>();
    // No look: an invisible control stays invisible while pressed.
    button.SetTargetGraphic(nullptr);
    // look is a copy, so the change takes effect only through SetLook. A pressed scale of 1 keeps
    // the area at full size while it is held.
    engine::ui::ButtonLook look = button.Look();
    look.pressedScale = 1.0f;
    button.SetLook(look);
    return button;
}

}  // namespace game

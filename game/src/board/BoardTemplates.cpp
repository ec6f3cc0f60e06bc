#include "game/board/BoardTemplates.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/board/GeneratorGridElement.h"
#include "game/board/GridCell.h"
#include "game/board/ItemGridElement.h"

namespace game {
namespace {

engine::SceneObject& StateVisuals(engine::SceneObject& cell, const char* name, std::string_view picture, float size,
                                  engine::Vec3 offset) {
    engine::SceneObject& visuals = cell.CreateChild(name);
    visuals.GetTransform().SetLocalPosition(offset);
    engine::Sprite sprite = engine::Sprite::Emoji(std::string(picture));
    sprite.size = {size, size};
    auto& renderer = visuals.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    renderer.SetSortingOrder(STATE_VISUALS_SORTING_ORDER);
    // Hidden until the cell enters the state.
    visuals.SetActive(false);
    return visuals;
}

GridElement::Visuals ElementVisuals(engine::SceneObject& root) {
    engine::SceneObject& visuals = root.CreateChild("Visuals");
    auto& renderer = visuals.AddComponent<engine::SpriteRenderer>();
    renderer.SetSortingOrder(GridElement::IN_CELL_SORTING_ORDER);
    return {&renderer, &visuals.GetTransform()};
}

}  // namespace

void RegisterBoardTemplates() {
    auto& templates = engine::TemplateRegistry::Instance();
    templates.Register(std::string(GRID_CELL_TEMPLATE), [](engine::SceneObject& root) {
        GridCell::StateVisuals visuals;
        visuals.halfOpen = &StateVisuals(root, "HalfOpenStateVisuals", HALF_OPEN_PICTURE, 0.35f, {0.3f, 0.3f, 0.0f});
        visuals.closed = &StateVisuals(root, "ClosedStateVisuals", CLOSED_PICTURE, 0.9f, {});
        visuals.locked = &StateVisuals(root, "LockedStateVisuals", LOCKED_PICTURE, 0.45f, {0.28f, -0.28f, 0.0f});
        root.AddComponent<GridCell>(std::move(visuals));
    });
    templates.Register(std::string(ITEM_GRID_ELEMENT_TEMPLATE), [](engine::SceneObject& root) {
        root.AddComponent<ItemGridElement>(ElementVisuals(root));
    });
    templates.Register(std::string(GENERATOR_GRID_ELEMENT_TEMPLATE), [](engine::SceneObject& root) {
        root.AddComponent<GeneratorGridElement>(ElementVisuals(root));
    });
}

}  // namespace game

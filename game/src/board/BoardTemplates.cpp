#include "game/board/BoardTemplates.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TemplateRegistry.h"
#include "game/board/GeneratorGridElement.h"
#include "game/board/GridCell.h"
#include "game/board/ItemGridElement.h"
#include "game/life/EnergyService.h"
#include "game/startup/ServiceLocator.h"
#include "game/vfx/MeshRendererColorFlasher.h"
#include "game/vfx/SinRotator.h"

namespace game {
namespace {

// Tiles are a little smaller than a cell so the board reads as separate soft squares.
constexpr float TILE_SIZE = 0.92f;
constexpr float TILE_RADIUS = 0.18f;

engine::ShapeStyle TileStyle(std::uint32_t top, std::uint32_t bottom, std::uint32_t stroke, float alpha = 1.0f) {
    engine::ShapeStyle style =
        engine::ShapeStyle::Filled({TILE_SIZE, TILE_SIZE}, TILE_RADIUS, engine::Color::FromRgb(top, alpha));
    style.fillBottom = engine::Color::FromRgb(bottom, alpha);
    style.strokeWidth = 0.035f;
    style.strokeColor = engine::Color::FromRgb(stroke);
    style.shadowColor = engine::Color::FromRgb(0x8A5A2B, 0.18f);
    style.shadowOffset = {0.0f, -0.04f};
    return style;
}

engine::SceneObject& Tile(engine::SceneObject& parent, const char* name, const engine::ShapeStyle& style, int order) {
    engine::SceneObject& tile = parent.CreateChild(name);
    tile.AddComponent<engine::ShapeRenderer>(style).SetSortingOrder(order);
    return tile;
}

// A state's look: its own tile (drawn first) and its symbol, shown only in that state. The
// symbol keeps each state readable without colour.
engine::SceneObject& StateVisuals(engine::SceneObject& cell, const char* name, std::string_view picture, float size,
                                  engine::Vec3 offset, const engine::ShapeStyle& tile, int tileOrder) {
    engine::SceneObject& visuals = cell.CreateChild(name);
    Tile(visuals, "StateTile", tile, tileOrder);
    engine::SceneObject& symbol = visuals.CreateChild("Symbol");
    symbol.GetTransform().SetLocalPosition(offset);
    engine::Sprite sprite = engine::Sprite::Emoji(std::string(picture));
    sprite.size = {size, size};
    symbol.AddComponent<engine::SpriteRenderer>(std::move(sprite)).SetSortingOrder(STATE_VISUALS_SORTING_ORDER);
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
        // Every cell stands on a warm tile; the state visuals lay their own look over it.
        Tile(root, "Tile", TileStyle(0xFFF1DD, 0xFBDDB8, 0xE8B98A), TILE_SORTING_ORDER);

        // Half-open: a pale veil with a dashed edge over the element, which cannot be picked up yet.
        engine::ShapeStyle veil = TileStyle(0xFFF8EE, 0xFFF8EE, 0xC9935F, 0.55f);
        veil.strokeStyle = engine::StrokeStyle::Dashed;
        veil.shadowColor = engine::Color::Clear();
        GridCell::StateVisuals visuals;
        visuals.halfOpen = &StateVisuals(root, "HalfOpenStateVisuals", HALF_OPEN_PICTURE, 0.35f, {0.3f, 0.3f, 0.0f},
                                         veil, STATE_VISUALS_SORTING_ORDER);
        visuals.closed = &StateVisuals(root, "ClosedStateVisuals", CLOSED_PICTURE, 0.9f, {},
                                       TileStyle(0xE6D3BC, 0xD8C1A5, 0xC2A27F), TILE_SORTING_ORDER);
        visuals.locked = &StateVisuals(root, "LockedStateVisuals", LOCKED_PICTURE, 0.45f, {0.28f, -0.28f, 0.0f},
                                       TileStyle(0xDCD6D0, 0xC9C1B9, 0xA79D93), TILE_SORTING_ORDER);
        // The star of a half-open cell swings a little: a merge there will open it.
        if (engine::SceneObject* star = visuals.halfOpen->FindChild("Symbol")) {
            star->AddComponent<SinRotator>(engine::Vec3{0.0f, 0.0f, 12.0f}, 2.5f);
        }
        root.AddComponent<MeshRendererColorFlasher>(root.FindChild("Tile")->GetComponent<engine::ShapeRenderer>());
        root.AddComponent<GridCell>(std::move(visuals));
    });
    templates.Register(std::string(ITEM_GRID_ELEMENT_TEMPLATE),
                       [](engine::SceneObject& root) { root.AddComponent<ItemGridElement>(ElementVisuals(root)); });
    templates.Register(std::string(GENERATOR_GRID_ELEMENT_TEMPLATE), [](engine::SceneObject& root) {
        // The energy a tap spends, as the services stand when the element is made.
        root.AddComponent<GeneratorGridElement>(ElementVisuals(root), ServiceLocator::Get<EnergyService>());
    });
}

}  // namespace game

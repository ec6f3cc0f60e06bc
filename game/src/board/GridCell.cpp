/*
 * Keeps one cell's grid position, state and element, and shows the visuals that belong to the
 * state. SetGridCellState switches the visuals and then passes the state on to the element in the
 * cell. Placing or removing an element changes just the reference, so the element hears nothing of
 * the cell's state from that. PlayUnlock works apart from all this, on a temporary child that
 * destroys itself.
 */
#include "game/board/GridCell.h"

#include <string>

#include "engine/scene/Destroy.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GridElement.h"

namespace game {

GridCell::GridCell(StateVisuals stateVisuals)
    : _halfOpenStateVisuals(std::move(stateVisuals.halfOpen)),
      _closedStateVisuals(std::move(stateVisuals.closed)),
      _lockedStateVisuals(std::move(stateVisuals.locked)) {}

void GridCell::Setup(std::int32_t x, std::int32_t y) {
    _gridPosition = {x, y};
    SetSceneObjectName();
}

void GridCell::SetSceneObjectName() {
    Object().SetName("Cell_" + std::to_string(_gridPosition.x) + "_" + std::to_string(_gridPosition.y));
}

void GridCell::SetGridCellState(game::GridCellState gridCellState) {
    // Setting the same state again must not reach the element, where it would restart a
    // generator's bounce.
    if (gridCellState == _gridCellState) return;
    _gridCellState = gridCellState;
    // Open matches none of the three tests, so an open cell shows its plain tile alone.
    if (auto* visuals = _halfOpenStateVisuals.Get()) visuals->SetActive(gridCellState == GridCellState::HalfOpen);
    if (auto* visuals = _closedStateVisuals.Get()) visuals->SetActive(gridCellState == GridCellState::Closed);
    if (auto* visuals = _lockedStateVisuals.Get()) visuals->SetActive(gridCellState == GridCellState::Locked);
    if (game::GridElement* element = GridElement(); _hasElement && element != nullptr) {
        // The cell's own state and visuals are already up to date here, so whatever the element
        // does in response finds the cell in its new state.
        element->SetHiddenByCell(gridCellState == GridCellState::Closed);
        element->OnGridCellStateChanged(gridCellState);
    }
}

void GridCell::PlayUnlock() {
    engine::SceneObject& broken = Object().CreateChild("BrokenLock");
    // The offset here and the size below match those of the locked symbol in
    // RegisterBoardTemplates, so the broken lock appears exactly over the whole one. Change them
    // together.
    const engine::Vec3 at{0.28f, -0.28f, 0.0f};
    broken.GetTransform().SetLocalPosition(at);
    engine::Sprite sprite = engine::Sprite::Emoji(std::string(UNLOCKED_PICTURE));
    sprite.size = {0.45f, 0.45f};
    auto& renderer = broken.AddComponent<engine::SpriteRenderer>(std::move(sprite));
    renderer.SetSortingOrder(STATE_VISUALS_SORTING_ORDER + 2);
    namespace tween = engine::tween;
    constexpr float seconds = 0.6f;
    tween::DOLocalMove(broken.GetTransform(), at + engine::Vec3{0.1f, 0.45f, 0.0f}, seconds)
        .SetEase(tween::Ease::OutQuad);
    tween::DOScale(broken.GetTransform(), 1.8f, seconds).SetEase(tween::Ease::OutQuad);
    engine::SpriteRenderer* faded = &renderer;
    engine::SceneObject* object = &broken;
    // The fade also ends the object's life, so it must not finish before the move and the scaling,
    // which share its duration. The ease holds the picture back from fading early: half way, at
    // 0.3 s, an opaque one still has alpha 0.75.
    tween::To([faded] { return faded->GetColor().a; },
              [faded](float alpha) { faded->SetColor(faded->GetColor().WithAlpha(alpha)); }, 0.0f, seconds)
        .SetEase(tween::Ease::InQuad)
        .SetLink(broken.LifeToken())
        .OnComplete([object] { engine::Destroy(object); });
}

void GridCell::SetGridElement(game::GridElement* gridElement) {
    _gridElement = gridElement;
    _hasElement = true;
}

void GridCell::RemoveGridElement() {
    _gridElement.Reset();
    _hasElement = false;
}

game::GridElement* GridCell::GridElement() const { return _gridElement.Get(); }

engine::Vec3 GridCell::GetWorldPosition() const { return GetTransform().Position(); }

}  // namespace game

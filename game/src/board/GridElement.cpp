/*
 * Gives board elements their sprite, sorting layer and animations. The path of a movement runs on
 * the root transform, while shaking, lifting and popping up act on the child visuals, so both can
 * play at once. _movementTween holds one movement at a time, and starting another kills the last.
 * A movement that plays raises the element above those at rest and returns it to the cell layer on
 * landing.
 */
#include "game/board/GridElement.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Random.h"
#include "game/board/GridElementLandedEvent.h"
#include "qmodules/events/EventBus.h"

namespace game {

namespace tween = engine::tween;

GridElement::GridElement(Visuals visuals)
    : _spriteRenderer(std::move(visuals.spriteRenderer)), _visualsTransform(std::move(visuals.visualsTransform)) {}

void GridElement::Awake() {
    _transform = &GetTransform();
    // Derived classes subscribe in AddListeners, so one that has its own Awake, as
    // GeneratorGridElement does, must still call this one.
    AddListeners();
}

void GridElement::OnDestroy() {
    _movementTween.Kill();
    _shakeTween.Kill();
    _liftTween.Kill();
}

void GridElement::Shake() {
    engine::Transform* visuals = _visualsTransform.Get();
    if (visuals == nullptr) return;
    // A second refusal during a shake starts it again from the rest position.
    if (_shakeTween.IsActive()) _shakeTween.Kill(true);
    _shakeTween = tween::DOPunchPosition(*visuals, {0.14f, 0.0f, 0.0f}, 0.35f, 8, 0.6f);
}

void GridElement::Celebrate() {
    engine::Transform* visuals = _visualsTransform.Get();
    if (visuals == nullptr) return;
    tween::DOPunchScale(*visuals, {0.35f, 0.35f, 0.0f}, 0.6f, 5, 0.8f);
    tween::DOPunchPosition(*visuals, {0.0f, 0.25f, 0.0f}, 0.6f, 2, 0.5f);
}

void GridElement::SnapBackTo(engine::Vec3 position) {
    engine::Transform* transform = &GetTransform();
    // Killed before the distance test, or an earlier movement would carry on after the early
    // return and pull the element away again.
    _movementTween.Kill();
    if (engine::Vec3::Distance(transform->Position(), position) < 1e-4f) {
        transform->SetPosition(position);
        return;
    }
    ChangeVisualsLayer(false);
    _movementTween =
        tween::To([transform] { return transform->Position(); },
                  [transform](engine::Vec3 at) { transform->SetPosition(at); }, position, SNAP_BACK_DURATION)
            .SetEase(tween::Ease::OutQuad)
            // The end of the player's gesture, on real time as the drag was: a popup that stopped
            // the game must not leave the element hanging where the finger let go.
            .SetUpdate(true)
            .SetLink(LifeToken())
            .SetTarget(this)
            .OnComplete([this] { ChangeVisualsLayer(true); });
}

engine::SceneObject* GridElement::Shadow() {
    if (_shadow.Get() == nullptr) {
        // Made on the first lift: most elements are never dragged.
        engine::SceneObject& shadow = Object().CreateChild("LiftShadow");
        shadow.GetTransform().SetLocalPosition({0.06f, -0.12f, 0.0f});
        engine::ShapeStyle style =
            engine::ShapeStyle::Filled({0.62f, 0.26f}, 0.13f, engine::Color::FromRgb(0x5A3A1B, 0.28f));
        // One step under the moving layer, so the shadow lies beneath the lifted element itself.
        shadow.AddComponent<engine::ShapeRenderer>(style).SetSortingOrder(MOVING_SORTING_ORDER - 1);
        shadow.SetActive(false);
        _shadow = &shadow;
    }
    return _shadow.Get();
}

void GridElement::SetLifted(bool lifted) {
    // Repeated calls with the same value must not restart the scale tween.
    if (lifted == _lifted) return;
    _lifted = lifted;
    if (engine::SceneObject* shadow = Shadow()) shadow->SetActive(lifted);
    engine::Transform* visuals = _visualsTransform.Get();
    if (visuals == nullptr) return;
    // A quick release can come in the middle of the lift. The new tween starts from the scale
    // reached so far, so the element turns back without a jump.
    _liftTween.Kill();
    _liftTween = tween::DOScale(*visuals, lifted ? LIFTED_SCALE : 1.0f, 0.12f).SetEase(tween::Ease::OutQuad);
}

void GridElement::SetHiddenByCell(bool hidden) {
    _hiddenByCell = hidden;
    // Switches off the visuals alone: the element's root and its components stay active, so it
    // still receives state changes while its cell is closed.
    if (engine::Transform* visuals = _visualsTransform.Get()) visuals->Object().SetActive(!hidden);
}

void GridElement::Setup(game::GridElementId gridElementId, const engine::Sprite& sprite) {
    _gridElementId = gridElementId;
    SetupSpriteIcon(sprite);
}

void GridElement::SetupSpriteIcon(const engine::Sprite& sprite) {
    if (auto* renderer = _spriteRenderer.Get()) renderer->SetSprite(sprite);
}

engine::Vec3 GridElement::GetWorldPosition() const { return GetTransform().Position(); }

void GridElement::ChangeVisualsAlpha(float value) {
    if (auto* renderer = _spriteRenderer.Get()) renderer->SetColor(renderer->GetColor().WithAlpha(value));
}

void GridElement::ChangeVisualsLayer(bool inCellLayer) {
    if (auto* renderer = _spriteRenderer.Get()) {
        renderer->SetSortingOrder(inCellLayer ? IN_CELL_SORTING_ORDER : MOVING_SORTING_ORDER);
    }
}

void GridElement::OnGridCellStateChanged(game::GridCellState gridCellState) { TryStartBounce(gridCellState); }

// Flies to the place where the target stands at the time of the call; a target that moves later is
// not followed. The speed is in world units per second, not a duration: 3 units at speed 6 take
// 0.5 s.
void GridElement::MoveToGridElement(game::GridElement& gridElement, float speed, std::function<void()> completed) {
    ChangeVisualsLayer(false);
    engine::Transform* transform = &GetTransform();
    _movementTween.Kill();
    _movementTween = tween::To([transform] { return transform->Position(); },
                               [transform](engine::Vec3 position) { transform->SetPosition(position); },
                               gridElement.GetWorldPosition(), speed)
                         .SetSpeedBased()
                         .SetEase(tween::Ease::OutQuad)
                         .SetLink(LifeToken())
                         .SetTarget(this)
                         .OnComplete([this, completed = std::move(completed)] {
                             // The layer goes back first, so the callback finds the element at
                             // rest and nothing it does to the element is overwritten afterwards.
                             ChangeVisualsLayer(true);
                             if (completed) completed();
                         });
}

void GridElement::ScaleUp(float duration) {
    engine::Transform* visuals = _visualsTransform.Get();
    if (visuals == nullptr) return;
    // Set at once, so the element is not seen at full size before the tween's first step. The
    // tween reads this zero as its start, and its ease overshoots full size a little before
    // settling.
    visuals->SetLocalScale({0.0f, 0.0f, 0.0f});
    tween::To([visuals] { return visuals->LocalScale(); },
              [visuals](engine::Vec3 scale) { visuals->SetLocalScale(scale); }, engine::Vec3::One(), duration)
        .SetEase(tween::Ease::OutBack)
        .SetLink(visuals->LifeToken())
        .SetTarget(this);
}

// Plays the arrival of an element that came out of another one. The element must already stand at
// its destination with its full scale, because both are read here as the end values before the
// flight moves it back to the source and shrinks it to nothing.
void GridElement::MoveFromGridElement(game::GridElement& gridElement) {
    ChangeVisualsLayer(false);
    engine::Transform* transform = &GetTransform();
    const engine::Vec3 from = gridElement.GetWorldPosition();
    const engine::Vec3 to = GetWorldPosition();
    const engine::Vec3 offset = to - from;
    const float distance = offset.Length();
    // With both elements in the same place there is no direction to divide out. The zero vector
    // then also cancels the sideways swing, leaving just the growth and the landing punch.
    const engine::Vec3 direction = distance <= 0.00001f ? engine::Vec3{} : offset / distance;
    const float swerve = engine::Random::Range(-0.5f, 0.5f);
    const engine::Vec3 ownScale = transform->LocalScale();

    _movementTween.Kill();
    // The timeline: from 0 to 0.3 s the flight, the swing and the growth run together, then the
    // callback fires, and the punch fills 0.3 to 0.6 s. Listeners therefore hear of the landing
    // while the sequence is still playing.
    tween::Sequence flight = tween::CreateSequence();
    flight.Append(tween::To([transform] { return transform->Position(); },
                            [transform](engine::Vec3 position) { transform->SetPosition(position); }, to, 0.3f)
                      .From(from)
                      .SetEase(tween::Ease::InOutSine));
    if (engine::Transform* visuals = _visualsTransform.Get()) {
        // Across the line of flight and back: two half-cycles of 0.15 s.
        const engine::Vec3 side{direction.y * swerve, -direction.x * swerve, 0.0f};
        // The swing is at right angles to the flight and belongs to the visuals, so the root keeps
        // a straight path. Flying right with a swerve of 0.4 takes the visuals to (0, -0.4) and
        // back to where they were.
        flight.Join(tween::To([visuals] { return visuals->LocalPosition(); },
                              [visuals](engine::Vec3 position) { visuals->SetLocalPosition(position); }, side, 0.15f)
                        .SetLoops(2, tween::LoopType::Yoyo)
                        .SetEase(tween::Ease::InOutSine));
    }
    flight
        .Join(tween::To([transform] { return transform->LocalScale(); },
                        [transform](engine::Vec3 scale) { transform->SetLocalScale(scale); }, ownScale, 0.3f)
                  .From(engine::Vec3{})
                  .SetEase(tween::Ease::OutBack))
        .AppendCallback([this] {
            // Back in the cell layer before the event goes out, so a listener sees the element as
            // landed.
            ChangeVisualsLayer(true);
            qmodules::events::EventBus::singleton().Send(GridElementLandedEvent(GridElementId()));
        })
        .Append(tween::Punch([transform] { return transform->LocalScale(); },
                             [transform](engine::Vec3 scale) { transform->SetLocalScale(scale); },
                             engine::Vec3{-0.1f, -0.1f, 0.0f}, 0.3f, 2, 1.0f));
    flight.SetLink(LifeToken()).SetTarget(this);
    _movementTween = flight;
}

void GridElement::CompleteMovement() {
    if (_movementTween.IsActive()) _movementTween.Complete();
}

}  // namespace game

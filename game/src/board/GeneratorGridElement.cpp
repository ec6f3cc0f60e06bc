/*
 * Turns a tap into a request for a new element, paid for with one energy, and repeats a bounce
 * while the generator is usable. Changes of cell state or energy and the end of a drag all go
 * through TryStartBounce, which restarts or stops the bounce. A bounce is a routine that waits and
 * then starts a tween, so stopping it has to deal with both.
 */
#include "game/board/GeneratorGridElement.h"

#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/board/BoardRefusedEvent.h"
#include "game/board/GenerateGridElementEvent.h"
#include "game/board/MergeGrid.h"
#include "game/life/EnergyChangedEvent.h"
#include "game/life/EnergyService.h"
#include "qmodules/events/EventBus.h"

namespace game {

namespace tween = engine::tween;
using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

GeneratorGridElement::GeneratorGridElement(Visuals visuals, EnergyService* energy, GeneratorBounceSettings bounce)
    : GridElement(std::move(visuals)),
      _bounceScale(bounce.bounceScale),
      _bounceDuration(bounce.bounceDuration),
      _bounceInterval(bounce.bounceInterval),
      _energyService(energy) {}

void GeneratorGridElement::Awake() {
    // Taken before any animation can touch the scale: a new generator may be flying in or
    // popping up by the time it starts.
    _originalScale = GetTransform().LocalScale();
    // The base subscribes through AddListeners, so it runs after the scale is recorded: an energy
    // event may start a bounce that relies on it.
    GridElement::Awake();
}

void GeneratorGridElement::AddListeners() {
    _energyChanged = EventBus::singleton().Subscribe(MakeCallback<&GeneratorGridElement::OnEnergyChangedEvent>(this));
}

void GeneratorGridElement::OnElementClick() {
    if (_energyService == nullptr) return;
    auto& bus = EventBus::singleton();
    if (_energyService->EnergyAmount() <= 0) {
        Shake();
        bus.Send(BoardRefusedEvent(BoardRefusal::NoEnergy, GridElementId()));
        return;
    }
    // With no empty cell the item would have nowhere to go: nothing is spent.
    if (const MergeGrid* grid = Object().GetComponentInParent<MergeGrid>(); grid != nullptr && !grid->HasEmptyCell()) {
        Shake();
        bus.Send(BoardRefusedEvent(BoardRefusal::BoardFull, GridElementId()));
        return;
    }
    bus.Send(GenerateGridElementEvent(this));
    _energyService->ChangeEnergyAmount(-1);
    // Checked after the spend so that it sees the new amount: going from 1 to 0 stops the bounce,
    // while energy left over starts the wait again.
    TryStartBounce(_currentGridCellState);
}

void GeneratorGridElement::OnElementDragStarted() {
    StopBounce();
    // Keeps an energy or cell state change in mid-drag from starting the bounce again under the
    // player's finger.
    _dragging = true;
}

void GeneratorGridElement::OnElementDragFinished() {
    _dragging = false;
    TryStartBounce(_currentGridCellState);
}

void GeneratorGridElement::TryStartBounce(game::GridCellState gridCellState) {
    // Remembered even when no bounce starts, because the energy, tap and drag handlers pass this
    // value back in to decide again.
    _currentGridCellState = gridCellState;
    if (gridCellState == GridCellState::Open && !_dragging &&
        (_energyService == nullptr || _energyService->EnergyAmount() > 0)) {
        StartBounce();
    } else {
        StopBounce();
    }
}

void GeneratorGridElement::OnEnergyChangedEvent(const EnergyChangedEvent& /*e*/) {
    TryStartBounce(_currentGridCellState);
}

void GeneratorGridElement::StartBounce() {
    // Ending the old loop first keeps a single loop per generator. The new one begins with a full
    // interval of waiting, so frequent energy changes put the next bounce off.
    StopRoutine(_bounceRoutine);
    _bounceRoutine = StartRoutine(BounceLoop());
}

void GeneratorGridElement::StopBounce() {
    if (_bounceTween.IsActive()) {
        _bounceTween.Kill(false);
        // Killing without completing leaves the scale part way, so it is put back by hand. Doing
        // this just for an active bounce leaves alone a scale that another animation, such as the
        // flight in MoveFromGridElement, is driving.
        GetTransform().SetLocalScale(_originalScale);
    }
    if (!_bounceRoutine.IsNone()) {
        StopRoutine(_bounceRoutine);
        // The handle is cleared so that IsBouncing and the next StopBounce see that no loop is
        // left.
        _bounceRoutine = {};
    }
}

bool GeneratorGridElement::IsBouncing() const {
    return !_bounceRoutine.IsNone() && engine::RoutineScheduler::Instance().IsRunning(_bounceRoutine);
}

engine::Routine GeneratorGridElement::BounceLoop() {
    for (;;) {
        co_await engine::WaitForSeconds{_bounceInterval};
        Bounce();
    }
}

void GeneratorGridElement::Bounce() {
    engine::Transform* transform = &GetTransform();
    auto scaleGetter = [transform] { return transform->LocalScale(); };
    auto scaleSetter = [transform](engine::Vec3 scale) { transform->SetLocalScale(scale); };
    // Two yoyo loops run out to the larger scale and back, so the tween ends where it began and
    // takes twice _bounceDuration.
    _bounceTween = tween::To(scaleGetter, scaleSetter, _originalScale * _bounceScale, _bounceDuration)
                       .SetLoops(2, tween::LoopType::Yoyo)
                       .SetEase(tween::Ease::OutQuad)
                       .SetLink(LifeToken())
                       .OnComplete([this, transform] {
                           // The echo is smaller and shorter, and not kept: stopping the bounce
                           // lets it finish back at the original scale.
                           tween::To([transform] { return transform->LocalScale(); },
                                     [transform](engine::Vec3 scale) { transform->SetLocalScale(scale); },
                                     _originalScale * (_bounceScale * 0.9f), _bounceDuration * 0.9f)
                               .SetLoops(2, tween::LoopType::Yoyo)
                               .SetEase(tween::Ease::OutQuad)
                               .SetLink(LifeToken());
                       });
}

}  // namespace game

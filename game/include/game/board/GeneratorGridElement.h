#pragma once
// A board element that makes items when tapped, and bounces while it could be tapped.

#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenHandle.h"
#include "game/board/GridElement.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EnergyChangedEvent;
class EnergyService;

/// The bounce of a generator as its template authors it.
struct GeneratorBounceSettings {
    /// Scale factor at the top of a bounce.
    float bounceScale = 1.2f;
    /// Seconds for one half of a bounce.
    float bounceDuration = 0.3f;
    /// Seconds between bounces.
    float bounceInterval = 4.0f;
};

/// A tap with energy publishes a `GenerateGridElementEvent` and spends one unit. A tap without
/// energy, or on a board with no empty cell, spends nothing: the generator shakes and a
/// `BoardRefusedEvent` says why. While its cell is
/// open, it is not dragged and there is energy, it bounces every `_bounceInterval` seconds of
/// game time.
class GeneratorGridElement : public GridElement {
public:
    /// `energy`: what a tap spends; without it taps make nothing.
    GeneratorGridElement(Visuals visuals, EnergyService* energy, GeneratorBounceSettings bounce = {});

    game::GridElementType GridElementType() const override { return game::GridElementType::Generator; }

    void AddListeners() override;
    void OnElementClick() override;
    void OnElementDragStarted() override;
    void OnElementDragFinished() override;
    /// Remembers the state; bounces when it is `Open`, the generator is not dragged and there is
    /// energy (or the energy service is not known yet), else stops bouncing.
    void TryStartBounce(game::GridCellState gridCellState) override;

    void OnEnergyChangedEvent(const EnergyChangedEvent& e);

    void StartBounce();
    void StopBounce();

    /// True while the bounce loop runs.
    bool IsBouncing() const;
    game::GridCellState CurrentGridCellState() const { return _currentGridCellState; }
    float BounceInterval() const { return _bounceInterval; }

protected:
    void Awake() override;

private:
    engine::Routine BounceLoop();
    void Bounce();

    float _bounceScale;
    float _bounceDuration;
    float _bounceInterval;
    EnergyService* _energyService = nullptr;
    engine::Vec3 _originalScale = engine::Vec3::One();
    game::GridCellState _currentGridCellState = game::GridCellState::None;
    engine::RoutineHandle _bounceRoutine;
    bool _dragging = false;
    engine::tween::TweenHandle _bounceTween;
    qmodules::events::Subscription _energyChanged;
};

}  // namespace game

#pragma once
// After a while without input the board shows the player a next step.

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class GridElement;
class MergeGrid;

/// Component beside the board. After `IDLE_SECONDS` of game time without a press (so never
/// under a popup, which stops the game), two elements in open cells that merge with each other
/// pulse gently; when there is no such pair, a generator in an open cell pulses instead. Any
/// press stops the hint and starts the wait again.
class IdleHint : public engine::Component {
public:
    static constexpr float IDLE_SECONDS = 5.0f;
    static constexpr float PULSE_SCALE = 1.12f;

    explicit IdleHint(engine::Ref<MergeGrid> grid) : _grid(std::move(grid)) {}

    bool IsHinting() const { return !_hinted.empty(); }
    /// The board positions of the pulsing elements.
    std::vector<engine::Vec2Int> HintedCells() const;
    void StopHint();

protected:
    void Update() override;
    void OnDestroy() override { StopHint(); }

private:
    bool StartHint();
    void Pulse(GridElement& element);

    engine::Ref<MergeGrid> _grid;
    float _idleSeconds = 0.0f;
    std::vector<engine::Ref<GridElement>> _hinted;
    std::vector<engine::tween::TweenHandle> _pulses;
};

}  // namespace game

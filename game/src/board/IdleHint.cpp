/*
 * After a spell without pointer input, pulses two elements that would merge or, failing that, a
 * generator. Update counts the idle time and calls StartHint, which picks the elements, and Pulse
 * records each one with its tween so that StopHint can undo both. Elements are looked up through
 * their references at each use, so one that is gone is skipped.
 */
#include "game/board/IdleHint.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridService.h"
#include "game/startup/ServiceLocator.h"

namespace game {

namespace tween = engine::tween;

void IdleHint::Update() {
    if (engine::Input::PointerDown() || engine::Input::PointerHeld() || engine::Input::PointerUp()) {
        // Runs on every frame of a press, but after the first the lists are empty, so it does not
        // disturb the scale of an element being lifted.
        StopHint();
        _idleSeconds = 0.0f;
        return;
    }
    // The clock stands still during a hint, which goes on until the next touch.
    if (IsHinting()) return;
    _idleSeconds += engine::Time::DeltaTime();
    if (_idleSeconds < IDLE_SECONDS) return;
    if (!StartHint()) _idleSeconds = 0.0f;  // nothing to show now: look again after another wait
}

bool IdleHint::StartHint() {
    MergeGrid* grid = _grid.Get();
    const auto* service = ServiceLocator::Get<MergeGridService>();
    if (grid == nullptr || service == nullptr || !grid->IsLaidOut()) return false;
    // Elements at rest in open cells, in the board's order.
    std::vector<GridElement*> resting;
    // Goes through the board column by column in a fixed order, so an unchanged board gives the
    // same hint each time.
    for (std::int32_t x = 0; x < grid->Columns(); ++x) {
        for (std::int32_t y = 0; y < grid->Rows(); ++y) {
            const GridCell* cell = grid->CellAt(x, y);
            GridElement* element = cell != nullptr ? cell->GridElement() : nullptr;
            if (element != nullptr && cell->GridCellState() == GridCellState::Open && !element->IsMoving()) {
                resting.push_back(element);
            }
        }
    }
    for (std::size_t i = 0; i < resting.size(); ++i) {
        // Starting at i + 1 tries each pair once and no element with itself: 4 elements make 6
        // pairs. This relies on a merge giving the same answer whichever element comes first.
        for (std::size_t j = i + 1; j < resting.size(); ++j) {
            GridElementId result;
            if (service->TryGetGridElementMergeResult(resting[i]->GridElementId(), resting[j]->GridElementId(),
                                                      result)) {
                Pulse(*resting[i]);
                Pulse(*resting[j]);
                return true;
            }
        }
    }
    for (GridElement* element : resting) {
        if (element->GridElementType() == GridElementType::Generator) {
            Pulse(*element);
            return true;
        }
    }
    return false;
}

void IdleHint::Pulse(GridElement& element) {
    engine::Transform* visuals = element.VisualsTransform();
    if (visuals == nullptr) return;
    _hinted.emplace_back(&element);
    // The loop count of -1 means without end, so the tween has to be kept for StopHint to kill.
    _pulses.push_back(tween::DOScale(*visuals, PULSE_SCALE, 0.45f)
                          .SetEase(tween::Ease::InOutSine)
                          .SetLoops(-1, tween::LoopType::Yoyo));
}

std::vector<engine::Vec2Int> IdleHint::HintedCells() const {
    std::vector<engine::Vec2Int> cells;
    MergeGrid* grid = _grid.Get();
    for (const auto& ref : _hinted) {
        GridElement* element = ref.Get();
        // The grid is asked at the time of the call, so the answer is the cell the element is in
        // now.
        const GridCell* cell = grid != nullptr && element != nullptr ? grid->CellOf(*element) : nullptr;
        if (cell != nullptr) cells.push_back(cell->GridPosition());
    }
    return cells;
}

void IdleHint::StopHint() {
    // Pulses end before the scales are reset, since a live one would write its own scale again on
    // its next step.
    for (auto& pulse : _pulses) pulse.Kill();
    _pulses.clear();
    for (const auto& ref : _hinted) {
        if (GridElement* element = ref.Get()) {
            if (engine::Transform* visuals = element->VisualsTransform()) visuals->SetLocalScale(engine::Vec3::One());
        }
    }
    _hinted.clear();
}

}  // namespace game

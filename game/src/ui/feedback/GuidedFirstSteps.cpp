/*
 * Teaches a new player to tap a generator and then to merge two equal items, using a pointing
 * finger and a caption. Board events move _step forward, while LateUpdate searches the board each
 * frame for something to point at and places the finger there. The first merge ends the lesson for
 * good by writing a stored flag, which Start reads the next time.
 */
#include "game/ui/feedback/GuidedFirstSteps.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/GridElementCreatedWithGeneratorEvent.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridService.h"
#include "game/life/EnergyService.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

void GuidedFirstSteps::Start() {
    // Any value other than 0 means the lesson was finished earlier. In that case nothing is
    // subscribed, and LateUpdate stops at its first test.
    if (engine::StoredSettings::Default().GetInt(STORED_SETTINGS_KEY, 0) != 0) {
        _step = Step::Done;
    } else {
        auto& bus = EventBus::singleton();
        _created = bus.Subscribe(MakeCallback<&GuidedFirstSteps::OnGridElementCreatedWithGeneratorEvent>(this));
        _merged = bus.Subscribe(MakeCallback<&GuidedFirstSteps::OnGridElementCreatedWithMergeEvent>(this));
    }
    Show(false);
}

void GuidedFirstSteps::OnGridElementCreatedWithGeneratorEvent(const GridElementCreatedWithGeneratorEvent&) {
    // Only the first step reacts, so items created later cannot bring a finished lesson back.
    if (_step == Step::Tap) _step = Step::Merge;
}

void GuidedFirstSteps::OnGridElementCreatedWithMergeEvent(const GridElementCreatedWithMergeEvent&) {
    if (_step == Step::Done) return;
    // A player who merges first has learnt both steps.
    _step = Step::Done;
    auto& stored = engine::StoredSettings::Default();
    stored.SetInt(STORED_SETTINGS_KEY, 1);
    stored.Save();
    // The handles are replaced by empty ones, since no later board event matters once the step is
    // Done.
    _created = {};
    _merged = {};
    Show(false);
}

// The finger's active flag is the record of whether the guide is visible; no separate flag has to
// be kept in step with it.
bool GuidedFirstSteps::IsShowing() const {
    const engine::ui::RectTransform* finger = _r.finger.Get();
    return finger != nullptr && finger->Object().ActiveSelf();
}

void GuidedFirstSteps::Show(bool shown) {
    if (auto* finger = _r.finger.Get()) finger->Object().SetActive(shown);
    if (auto* caption = _r.caption.Get()) caption->SetActive(shown);
    // A cell of -1, -1 means that nothing is pointed at.
    if (!shown) _pointed = {-1, -1};
}

// Walks the columns from left to right by index and each column by rising row, and takes the first
// generator in an open cell. The fixed order keeps the finger on the same generator from frame to
// frame while the board is unchanged.
bool GuidedFirstSteps::FindTapTarget(engine::Vec2Int& found) const {
    const MergeGrid* grid = _r.grid.Get();
    if (grid == nullptr) return false;
    for (std::int32_t x = 0; x < grid->Columns(); ++x) {
        for (std::int32_t y = 0; y < grid->Rows(); ++y) {
            const GridCell* cell = grid->CellAt(x, y);
            const GridElement* element = cell != nullptr ? cell->GridElement() : nullptr;
            if (element != nullptr && cell->GridCellState() == GridCellState::Open &&
                element->GridElementType() == GridElementType::Generator) {
                found = {x, y};
                return true;
            }
        }
    }
    return false;
}

// Collects the open cells with resting items, then tries each pair once, as j starts after i. The
// outputs are written only on success, so LateUpdate can go on to use the same variable for the
// tap target after a failure.
bool GuidedFirstSteps::FindMergePair(engine::Vec2Int& from, engine::Vec2Int& to) const {
    const MergeGrid* grid = _r.grid.Get();
    const MergeGridService* service = _r.mergeGridService;
    if (grid == nullptr || service == nullptr) return false;
    std::vector<const GridCell*> open;
    for (std::int32_t x = 0; x < grid->Columns(); ++x) {
        for (std::int32_t y = 0; y < grid->Rows(); ++y) {
            const GridCell* cell = grid->CellAt(x, y);
            // Moving items are left out, so the finger does not point at one that is being dragged
            // or is sliding to its cell.
            if (cell != nullptr && cell->GridElement() != nullptr && cell->GridCellState() == GridCellState::Open &&
                !cell->GridElement()->IsMoving()) {
                open.push_back(cell);
            }
        }
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
        for (std::size_t j = i + 1; j < open.size(); ++j) {
            const GridElement* a = open[i]->GridElement();
            const GridElement* b = open[j]->GridElement();
            GridElementId result;
            // Testing one item for being a generator is enough, because the next test demands
            // equal ids. The merge result itself is not used; the call only tells whether the pair
            // can merge, which rules out items with no next level.
            if (a->GridElementType() != GridElementType::Generator && a->GridElementId() == b->GridElementId() &&
                service->TryGetGridElementMergeResult(a->GridElementId(), b->GridElementId(), result)) {
                from = open[i]->GridPosition();
                to = open[j]->GridPosition();
                return true;
            }
        }
    }
    return false;
}

// Goes from world to screen to canvas coordinates, and falls back to the zero position if the
// camera, canvas or cell is missing.
engine::Vec2 GuidedFirstSteps::CellOnCanvas(engine::Vec2Int cell) const {
    const MergeGrid* grid = _r.grid.Get();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::ui::RectTransform* finger = _r.finger.Get();
    const engine::ui::Canvas* canvas = finger != nullptr ? finger->GetCanvas() : nullptr;
    const GridCell* gridCell = grid != nullptr ? grid->CellAt(cell.x, cell.y) : nullptr;
    if (camera == nullptr || canvas == nullptr || gridCell == nullptr) return {};
    return canvas->ScreenToCanvas(camera->WorldToScreen(gridCell->GetWorldPosition()).XY());
}

void GuidedFirstSteps::LateUpdate() {
    // Nothing to teach once done, and nothing over a popup (which stops the game).
    if (_step == Step::Done || engine::Time::TimeScale() == 0.0f) {
        if (IsShowing()) Show(false);
        return;
    }
    _phase += engine::Time::DeltaTime();
    engine::Vec2Int from{-1, -1};
    engine::Vec2Int to{-1, -1};
    engine::Vec2 at;
    const std::string* text = &_r.tapText;
    const EnergyService* energy = _r.energyService;
    // When no pair can be merged yet, the Merge step falls through to the generator and its tap
    // text, so the player is led to make more items.
    if (_step == Step::Merge && FindMergePair(from, to)) {
        // The finger slides from one item to its match, again and again.
        const float t = std::fmod(_phase, 1.6f) / 1.2f;
        // This curve starts and ends slowly. At 0.3 seconds t is 0.25 and eased about 0.16, at 0.6
        // seconds both are 0.5, and from 1.2 seconds on eased stays at 1.
        const float eased = t >= 1.0f ? 1.0f : t * t * (3.0f - 2.0f * t);
        const engine::Vec2 a = CellOnCanvas(from);
        const engine::Vec2 b = CellOnCanvas(to);
        at = a + (b - a) * eased;
        text = &_r.mergeText;
    } else if (FindTapTarget(from) && (energy == nullptr || energy->EnergyAmount() > 0)) {
        // A gentle tapping bob over the generator.
        at = CellOnCanvas(from) + engine::Vec2{0.0f, -12.0f * std::abs(std::sin(_phase * 4.0f))};
    } else {
        Show(false);
        return;
    }
    _pointed = from;
    if (auto* finger = _r.finger.Get()) finger->SetCanvasPosition(at);
    // The text is set only when it differs, as this runs every frame.
    if (auto* caption = _r.captionText.Get(); caption != nullptr && caption->GetText() != *text)
        caption->SetText(*text);
    // The finger is placed before it is switched on, so it does not flash up at its old position.
    if (!IsShowing()) {
        if (auto* finger = _r.finger.Get()) finger->Object().SetActive(true);
        if (auto* caption = _r.caption.Get()) caption->SetActive(true);
    }
}

}  // namespace game

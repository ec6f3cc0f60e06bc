/*
 * Writes the state of the running game as one JSON object and finds the merge grid that belongs in
 * it. DumpGameState takes the grid from its caller, and FindActiveMergeGrid is the lookup that
 * supplies one. The JSON type keeps keys in the order they are added, so the order of the
 * statements is the order of the output.
 */
#include "devtools/script/GameStateDump.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/board/GridCell.h"
#include "game/board/GridElement.h"
#include "game/board/MergeGrid.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyService.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/ScreenStateDump.h"

namespace game {
namespace {

// Cells are listed column by column: (0, 0), (0, 1) and so on, then (1, 0). The caller makes sure
// that the grid is laid out.
nlohmann::ordered_json DumpBoard(const MergeGrid& grid) {
    nlohmann::ordered_json board;
    board["columns"] = grid.Columns();
    board["rows"] = grid.Rows();
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (std::int32_t x = 0; x < grid.Columns(); ++x) {
        for (std::int32_t y = 0; y < grid.Rows(); ++y) {
            const GridCell* cell = grid.CellAt(x, y);
            if (cell == nullptr) continue;
            nlohmann::ordered_json entry;
            entry["x"] = x;
            entry["y"] = y;
            entry["state"] = ToString(cell->GridCellState());
            const GridElement* element = cell->GridElement();
            // An empty cell is written as null instead of losing its key. Both branches are
            // wrapped so that the conditional has a single type.
            entry["element"] = element != nullptr ? nlohmann::ordered_json(ToString(element->GridElementId()))
                                                  : nlohmann::ordered_json(nullptr);
            // Present only when true, so readers must take a missing key as not reserved.
            if (grid.IsCellReserved(*cell)) entry["reserved"] = true;
            cells.push_back(std::move(entry));
        }
    }
    board["cells"] = std::move(cells);
    return board;
}

}  // namespace

nlohmann::ordered_json DumpGameState(const MergeGrid* mergeGrid) {
    nlohmann::ordered_json state;
    state["frame"] = engine::Time::FrameCount();
    const auto* energy = ServiceLocator::Get<EnergyService>();
    // A service that is not registered gives null, which keeps it apart from a real amount of 0.
    state["energy"] =
        energy != nullptr ? nlohmann::ordered_json(energy->EnergyAmount()) : nlohmann::ordered_json(nullptr);
    const auto* currency = ServiceLocator::Get<CurrencyService>();
    state["coins"] = currency != nullptr ? nlohmann::ordered_json(currency->GetCurrencyAmount(Currency::Coins))
                                         : nlohmann::ordered_json(nullptr);
    AddScreenState(state);
    state["board"] =
        mergeGrid != nullptr && mergeGrid->IsLaidOut() ? DumpBoard(*mergeGrid) : nlohmann::ordered_json(nullptr);
    return state;
}

// Returns the first grid in the order of the root objects, or null when there is no active scene
// or no grid in it. The scene keeps ownership.
MergeGrid* FindActiveMergeGrid() {
    engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
    if (scene == nullptr) return nullptr;
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (auto* grid = root->GetComponentInChildren<MergeGrid>()) return grid;
    }
    return nullptr;
}

}  // namespace game

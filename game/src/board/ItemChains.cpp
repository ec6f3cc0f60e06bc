#include "game/board/ItemChains.h"

#include <unordered_set>

#include "game/config/ConfigData.h"

namespace game {

ItemChains::ItemChains(const ConfigData& config) {
    // A later recipe for the same pair replaces an earlier one, as on the board.
    for (const RecipeSettings& recipe : config.recipeSettings) {
        if (recipe.firstGridElementId != recipe.secondGridElementId) continue;
        if (recipe.firstGridElementId == GridElementId::None || recipe.resultGridElementId == GridElementId::None) {
            continue;
        }
        _next[recipe.firstGridElementId] = recipe.resultGridElementId;
    }
    std::unordered_set<GridElementId> made;
    for (const auto& [from, to] : _next) made.insert(to);

    // Each chain starts at an item that no equal pair makes; walk its results upward. Recipes are
    // walked in configuration order so that chain numbers do not depend on hashing.
    for (const RecipeSettings& recipe : config.recipeSettings) {
        const GridElementId root = recipe.firstGridElementId;
        if (recipe.firstGridElementId != recipe.secondGridElementId || made.contains(root) || _places.contains(root) ||
            !_next.contains(root)) {
            continue;
        }
        std::vector<GridElementId> chain;
        GridElementId item = root;
        while (item != GridElementId::None && !_places.contains(item)) {
            _places[item] = Place{static_cast<int>(_chains.size()), static_cast<int>(chain.size()) + 1};
            chain.push_back(item);
            auto next = _next.find(item);
            item = next == _next.end() ? GridElementId::None : next->second;
        }
        _chains.push_back(std::move(chain));
    }
    // A ring of recipes (A + A = B, B + B = A) has no start; its items stay outside the chains.

    for (const GeneratorResultPools& entry : config.generatorResultPools) AddSingleton(entry.gridElementId);
    for (const LevelSettings& level : config.levelSettings) {
        for (const GridElementPosition& position : level.gridElementsPositions) AddSingleton(position.GridElementId);
    }
    for (const EventsSettings& event : config.eventsSettings) {
        for (GridElementId item : {event.choiceARequiredGridElementId, event.choiceARequiredGridElementId2,
                                   event.choiceARequiredGridElementId3, event.choiceBRequiredGridElementId,
                                   event.choiceBRequiredGridElementId2, event.choiceBRequiredGridElementId3}) {
            AddSingleton(item);
        }
    }
}

void ItemChains::AddSingleton(GridElementId item) {
    if (item == GridElementId::None || _places.contains(item)) return;
    _places[item] = Place{static_cast<int>(_chains.size()), 1};
    _chains.push_back({item});
}

int ItemChains::ChainOf(GridElementId item) const {
    auto it = _places.find(item);
    return it == _places.end() ? -1 : it->second.chain;
}

int ItemChains::LevelOf(GridElementId item) const {
    auto it = _places.find(item);
    return it == _places.end() ? 0 : it->second.level;
}

GridElementId ItemChains::ItemAt(int chain, int level) const {
    if (chain < 0 || chain >= ChainCount() || level < 1) return GridElementId::None;
    const auto& items = Chain(chain);
    return level <= static_cast<int>(items.size()) ? items[static_cast<std::size_t>(level - 1)] : GridElementId::None;
}

GridElementId ItemChains::NextOf(GridElementId item) const {
    auto it = _next.find(item);
    return it == _next.end() ? GridElementId::None : it->second;
}

}  // namespace game

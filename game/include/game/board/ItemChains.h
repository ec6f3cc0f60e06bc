#pragma once
// The merge chains of the configuration: which item two equal items make, and each item's level.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/config/GridElementId.h"

namespace game {

class ConfigData;

/// Chains read from the recipes that merge two equal items: Bread + Bread makes a Sandwich,
/// Sandwich + Sandwich a Pizza, and so on. An item's level counts from 1 at the start of its chain,
/// and an item of level n is worth 2^(n-1) items of level 1 (its value). Items that no such recipe
/// names but that a pool, a level or an event uses form a chain of their own, one long. Recipes of
/// two different items take no part: the planner cannot build toward them.
class ItemChains {
public:
    ItemChains() = default;
    explicit ItemChains(const ConfigData& config);

    /// The chain of the item, or -1 for an item the configuration never names.
    int ChainOf(GridElementId item) const;
    /// The item's level in its chain (from 1), or 0 for an item in no chain.
    int LevelOf(GridElementId item) const;
    /// The item of the chain at a level (from 1); `None` outside the chain.
    GridElementId ItemAt(int chain, int level) const;
    /// What two of the item merge into; `None` when no recipe pairs it with itself.
    GridElementId NextOf(GridElementId item) const;

    int ChainCount() const { return static_cast<int>(_chains.size()); }
    /// The items of a chain from level 1 upward.
    const std::vector<GridElementId>& Chain(int chain) const { return _chains[static_cast<std::size_t>(chain)]; }

    /// Items of level 1 that an item of this level is worth.
    static std::int64_t Value(int level) { return level <= 0 ? 0 : (std::int64_t{1} << (level - 1)); }

private:
    struct Place {
        int chain = -1;
        int level = 0;
    };

    void AddSingleton(GridElementId item);

    std::vector<std::vector<GridElementId>> _chains;
    std::unordered_map<GridElementId, Place> _places;
    std::unordered_map<GridElementId, GridElementId> _next;
};

}  // namespace game

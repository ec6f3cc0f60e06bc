/*
 * Joins generators with the entries of their result pools and works out what one tap is worth for
 * a given item chain. The constructor builds the list once, and Find hands out pointers into it,
 * which are valid only as long as the catalog's list is.
 */
#include "devtools/autoplay/GeneratorCatalog.h"

#include "game/board/ItemChains.h"
#include "game/config/ConfigData.h"

namespace game {

GeneratorCatalog::GeneratorCatalog(const ConfigData& config) {
    for (const GeneratorSettings& settings : config.generatorSettings) {
        if (Find(settings.generatorGridElementId) != nullptr) continue;  // the first record counts
        Generator generator{settings.generatorGridElementId, settings.generatorResultPool, {}};
        for (const GeneratorResultPools& entry : config.generatorResultPools) {
            if (entry.poolId != settings.generatorResultPool) continue;
            generator.entries.push_back(Entry{entry.gridElementId, entry.weight, entry.unlockGameAction});
        }
        _generators.push_back(std::move(generator));
    }
}

const GeneratorCatalog::Generator* GeneratorCatalog::Find(GridElementId generator) const {
    for (const Generator& g : _generators) {
        if (g.generator == generator) return &g;
    }
    return nullptr;
}

// Weighted average of item values. Entries outside the chain or above maxLevel add to total but
// not to useful: with weights 60 and 40, where only the first fits and its value is 2, the result
// is 120 / 100 = 1.2.
double GeneratorCatalog::YieldPerTap(const Generator& generator, const ItemChains& chains, int chain, int maxLevel,
                                     const FiredFn& fired) {
    double total = 0.0;
    double useful = 0.0;
    for (const Entry& entry : generator.entries) {
        // A locked entry is left out of total as well, which raises the share of the others. With
        // no callback given, locked entries count as open.
        if (!entry.unlockGameAction.empty() && fired && !fired(entry.unlockGameAction)) continue;
        if (entry.weight <= 0) continue;
        total += entry.weight;
        const int level = chains.LevelOf(entry.item);
        if (chains.ChainOf(entry.item) == chain && level >= 1 && level <= maxLevel) {
            useful += static_cast<double>(entry.weight) * static_cast<double>(ItemChains::Value(level));
        }
    }
    return total > 0.0 ? useful / total : 0.0;
}

}  // namespace game

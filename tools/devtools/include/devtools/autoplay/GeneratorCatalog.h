#pragma once
// What each generator of the configuration can give, and how much of a chain one tap is worth.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/GridElementId.h"

namespace game {

class ConfigData;
class ItemChains;

/// The generators of the configuration with their pool entries, as the board draws them: the pool
/// of a generator's first record, every entry of that pool in configuration order, an entry held
/// back until its game action has fired.
class GeneratorCatalog {
public:
    struct Entry {
        GridElementId item = GridElementId::None;
        std::int32_t weight = 0;
        /// Empty: drawable from the start.
        std::string unlockGameAction;
    };

    struct Generator {
        GridElementId generator = GridElementId::None;
        std::string pool;
        std::vector<Entry> entries;
    };

    /// Whether a game action has fired in this run.
    using FiredFn = std::function<bool(std::string_view gameAction)>;

    GeneratorCatalog() = default;
    explicit GeneratorCatalog(const ConfigData& config);

    /// The generator's record, or nullptr for an element that is no generator of the configuration.
    const Generator* Find(GridElementId generator) const;
    const std::vector<Generator>& Generators() const { return _generators; }

    /// Level-1 items of the chain, up to maxLevel, that one tap gives on average, counting only
    /// the entries drawable now (every entry when fired is empty).
    static double YieldPerTap(const Generator& generator, const ItemChains& chains, int chain, int maxLevel,
                              const FiredFn& fired);

private:
    std::vector<Generator> _generators;
};

}  // namespace game

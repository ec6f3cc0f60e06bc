#pragma once
// The engine's seeded generator as a random source.

#include "game/utility/IRandomSource.h"

namespace game {

/// Draws from `engine::Random`, which start-up seeds from the command line's --seed, so a seed
/// replays the same generator results.
class EngineRandomSource final : public IRandomSource {
public:
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) override;

    /// One shared instance for services that are given no source of their own.
    static EngineRandomSource& Shared();
};

}  // namespace game

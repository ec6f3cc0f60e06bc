#pragma once
// The engine's random draws: one seedable generator for the whole game, so a seed replays a run.

#include <cstdint>

namespace engine {

/// Process-wide random source (xoshiro256** seeded through splitmix64). The mapping to ranges is
/// our own, so a seed gives the same draws on every platform and standard library.
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void InitState(std::uint64_t seed);
    /// Seed of the current sequence.
    static std::uint64_t Seed();

    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
    /// A uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A uniform float in [0, 1].
    static float Value();
    /// Raw 64 random bits.
    static std::uint64_t Next();
    /// How many draws were made since the last `InitState` (tests use it to see that a choice
    /// drew nothing).
    static std::uint64_t DrawCount();
};

}  // namespace engine

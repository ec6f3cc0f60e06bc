#pragma once
// Where the game's random draws come from, so that tests and tools can supply their own.

#include <cstdint>

namespace game {

/// Uniform draws in the engine's conventions.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    /// A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive) = 0;
};

}  // namespace game

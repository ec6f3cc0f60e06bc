/*
 * Forwards integer ranges, upper bound excluded, to the engine's generator; Shared returns one
 * process-wide instance built on first use.
 */
#include "game/utility/EngineRandomSource.h"

#include "engine/util/Random.h"

namespace game {

std::int32_t EngineRandomSource::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

EngineRandomSource& EngineRandomSource::Shared() {
    static EngineRandomSource source;
    return source;
}

}  // namespace game

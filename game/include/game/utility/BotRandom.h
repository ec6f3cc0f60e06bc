#pragma once
// A small seeded generator (splitmix64) for draws that must repeat with a seed and must not
// shift the game's own random source: the bot's choices, the variant a seeded run draws.

#include <cstdint>

namespace game {

class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed) : _state(seed ^ 0x6A09E667F3BCC909ull) {}

    std::uint64_t Next() {
        // splitmix64: small, fast and the same everywhere.
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, count), 0 for count 0.
    std::uint32_t Below(std::uint32_t count) { return count == 0 ? 0 : static_cast<std::uint32_t>(Next() % count); }

private:
    std::uint64_t _state;
};

}  // namespace game

/*
 * Random numbers from a xoshiro256** generator whose state is filled by SplitMix64. All draws go
 * through Next, which advances one state shared by the whole process without locking, so the same
 * seed and the same order of calls repeat the same values.
 */
#include "engine/util/Random.h"

namespace engine {
namespace {

struct State {
    std::uint64_t s[4] = {};
    std::uint64_t seed = 0;
    std::uint64_t draws = 0;
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs k from 1 to 63, since shifting by 64 is undefined.
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

State MakeState(std::uint64_t seed) {
    State state;
    state.seed = seed;
    std::uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ and even seed 0 avoids the
    // all-zero state, which the generator could never leave.
    for (auto& word : state.s) word = SplitMix(x);
    return state;
}

State& Current() {
    static State state = MakeState(0x5EEDull);
    return state;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Current() = MakeState(seed); }

std::uint64_t Random::Seed() { return Current().seed; }

std::uint64_t Random::DrawCount() { return Current().draws; }

std::uint64_t Random::Next() {
    State& st = Current();
    ++st.draws;
    std::uint64_t* s = st.s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    // An empty or reversed range uses no draw, while a rejected value below costs an extra one.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span can exceed 32 signed bits.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased for spans that do not divide 2^64.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r = Next();
    while (r >= limit) r = Next();
    // For Range(-3, 4) the span is 7, so a remainder of 5 gives 2.
    return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits give every float step of [0, 1] the same chance; dividing by 2^24 - 1 lets 1 be drawn.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine

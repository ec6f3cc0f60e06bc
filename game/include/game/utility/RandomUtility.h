#pragma once
// Random picks the game makes from its configuration.

#include <cstdint>
#include <limits>
#include <span>

#include "game/utility/IRandomSource.h"

namespace game {

class RandomUtility {
public:
    /// One element of the collection, chosen with probability proportional to
    /// weightSelector(element). A single element is answered without drawing a number. Answers
    /// nullptr for an empty collection, when the weights sum to 0 or less, or when they sum past
    /// the 32-bit range of the integer draw.
    template <typename T, typename WeightSelector>
    static const T* GetWeightedRandom(std::span<const T> collection, WeightSelector&& weightSelector,
                                      IRandomSource& random) {
        if (collection.empty()) return nullptr;
        if (collection.size() == 1) return &collection.front();
        std::int64_t total = 0;
        for (const T& element : collection) total += static_cast<std::int64_t>(weightSelector(element));
        if (total <= 0 || total > std::numeric_limits<std::int32_t>::max()) return nullptr;
        const std::int64_t r = random.Range(0, static_cast<std::int32_t>(total));
        std::int64_t sum = 0;
        for (const T& element : collection) {
            const std::int64_t weight = weightSelector(element);
            if (r < sum + weight) return &element;
            sum += weight;
        }
        return nullptr;
    }
};

}  // namespace game

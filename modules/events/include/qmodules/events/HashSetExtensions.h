#pragma once
// Reserving room in the bus's sets up front.

#include <cstddef>

namespace qmodules::events {

/// Helpers for the sets the bus keeps.
struct HashSetExtensions {
    /// Reserves room for `capacity` entries so that filling the set up to it does not reallocate.
    template <class Set>
    static void SetCapacity(Set& set, std::size_t capacity) {
        set.reserve(capacity);
    }
};

}  // namespace qmodules::events

#pragma once
// The outside service an analytics event is routed to.

#include <cstdint>

namespace qmodules::analytics {

/// Stored as its number in the queue of events, so the values are fixed; 1 is not used.
enum class ETrackingEndpoint : std::int32_t {
    AMPLITUDE = 0,
    FIREBASE = 2,
    ADJUST = 3,
};

}  // namespace qmodules::analytics

#pragma once
// Progression milestones, sent to the attribution service under their member names.

#include <cstdint>
#include <string_view>

namespace qmodules::analytics {

enum class EProgressionEvent : std::int32_t {
    D3PROGRESSION_TOP_5 = 3005,
    D3PROGRESSION_TOP_20 = 3020,
    D3PROGRESSION_TOP_50 = 3050,
};

/// The member's name ("D3PROGRESSION_TOP_20"); empty for a value that is no member.
constexpr std::string_view ToString(EProgressionEvent progressionEvent) {
    switch (progressionEvent) {
        case EProgressionEvent::D3PROGRESSION_TOP_5:
            return "D3PROGRESSION_TOP_5";
        case EProgressionEvent::D3PROGRESSION_TOP_20:
            return "D3PROGRESSION_TOP_20";
        case EProgressionEvent::D3PROGRESSION_TOP_50:
            return "D3PROGRESSION_TOP_50";
    }
    return {};
}

}  // namespace qmodules::analytics

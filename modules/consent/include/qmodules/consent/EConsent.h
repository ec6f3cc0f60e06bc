#pragma once
// The answer a consent popup closes with.

#include <cstdint>
#include <string_view>

namespace qmodules::consent {

enum class EConsent : std::int32_t {
    DENY = 0,
    ACCEPT = 1,
    CANCEL = 2,
};

/// The member's name in lower case ("deny", "accept", "cancel"), as analytics reports a button.
constexpr std::string_view ButtonName(EConsent consent) {
    switch (consent) {
        case EConsent::DENY:
            return "deny";
        case EConsent::ACCEPT:
            return "accept";
        case EConsent::CANCEL:
            return "cancel";
    }
    return "unknown";
}

}  // namespace qmodules::consent

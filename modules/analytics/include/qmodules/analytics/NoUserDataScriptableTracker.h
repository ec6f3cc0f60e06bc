#pragma once
// Base of a tracker that only raises events and keeps no user data.

#include <string_view>

#include "qmodules/analytics/AScriptableTracker.h"
#include "qmodules/analytics/EmptyUserData.h"

namespace qmodules::analytics {

class NoUserDataScriptableTracker : public AScriptableTracker<EmptyUserData> {
public:
    std::string_view storedSettingsKey() const override { return "NO_USER_DATA"; }

protected:
    NoUserDataScriptableTracker() = default;
    void Initialize() override {}
};

}  // namespace qmodules::analytics

#pragma once
// User data of a tracker that keeps none.

#include "qmodules/analytics/AUserData.h"

namespace qmodules::analytics {

/// A record without fields: nothing to fill, nothing to report, always usable.
class EmptyUserData : public AUserData {
public:
    void InitializeUserData() override {}
    bool IsValid() const override { return true; }
    void Populate(AnalyticsDictionary&) const override {}

protected:
    void WriteFields(nlohmann::ordered_json&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};

}  // namespace qmodules::analytics

#pragma once
// The analytics user property that names the configuration variant in use.

#include <string>

#include "qmodules/analytics/AUserData.h"

namespace qmodules::config {

/// Reported as the user property "config".
class GameConfigurationUserData : public qmodules::analytics::AUserData {
public:
    /// Name of the configuration variant in use; "UNDEFINED" until one has been reported.
    std::string config = "UNDEFINED";

    void InitializeUserData() override {}
    bool IsValid() const override { return !config.empty(); }
    void Populate(qmodules::analytics::AnalyticsDictionary& dictionary) const override;

protected:
    void WriteFields(nlohmann::ordered_json& object) const override { object["config"] = config; }
    void ReadFields(const nlohmann::json& object) override;
};

}  // namespace qmodules::config

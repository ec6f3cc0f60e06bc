#pragma once
// Base of a tracker's per-user record, kept as JSON text in the stored settings.

#include <string>

#include <nlohmann/json.hpp>

#include "qmodules/analytics/AnalyticsValue.h"

namespace qmodules::analytics {

/// A record of per-user data owned by one tracker. Its JSON text holds `storedSettingsKey` first
/// and then the subclass's fields in declaration order.
class AUserData {
public:
    /// The stored-settings key the record is kept under.
    std::string storedSettingsKey;

    virtual ~AUserData() = default;

    /// Fills a fresh record (one that was never stored, or whose stored text was unusable).
    virtual void InitializeUserData() = 0;
    /// Whether a record read from the stored settings may be used.
    virtual bool IsValid() const = 0;
    /// Adds the record's user properties; a key already present is an error (see AddUnique).
    virtual void Populate(AnalyticsDictionary& dictionary) const = 0;

    /// Writes the record's JSON text under `storedSettingsKey`. The stored settings are not
    /// written to disk by this call.
    void Save() const;

    /// The record as JSON text.
    std::string ToJson() const;
    /// Reads the fields present in `object`; missing ones keep their values. Throws
    /// nlohmann::json::exception when a field holds a value of the wrong kind.
    void FromJson(const nlohmann::json& object);

protected:
    AUserData() = default;
    AUserData(const AUserData&) = default;
    AUserData& operator=(const AUserData&) = default;
    AUserData(AUserData&&) = default;
    AUserData& operator=(AUserData&&) = default;

    /// The subclass's own fields, in declaration order.
    virtual void WriteFields(nlohmann::ordered_json& object) const = 0;
    /// A record saved often may write its whole text straight into `out` (the same text as
    /// `ToJson`, without the temporaries); answers false to be written through `WriteFields`.
    virtual bool AppendJson(std::string& /*out*/) const { return false; }
    virtual void ReadFields(const nlohmann::json& object) = 0;

private:
    // The text of the last save, its room kept for the next.
    mutable std::string m_savedText;
};

}  // namespace qmodules::analytics

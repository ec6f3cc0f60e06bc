#pragma once
// Values of analytics event data and user properties, and the maps that carry them.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace qmodules::analytics {

/// One event-data or user-data value; `std::monostate` stands for a null value.
using AnalyticsValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

/// Event data or user data by key.
using AnalyticsDictionary = std::map<std::string, AnalyticsValue>;

/// Adds key → value; a key that is already present is an error (two trackers reporting the same
/// user property), raised as std::invalid_argument naming the key.
void AddUnique(AnalyticsDictionary& dictionary, const std::string& key, AnalyticsValue value);

}  // namespace qmodules::analytics

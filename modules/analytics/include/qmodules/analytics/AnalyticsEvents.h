#pragma once
// Names of the events the analytics module raises itself.

#include <string_view>

namespace qmodules::analytics::AnalyticsEvents {

inline constexpr std::string_view LAUNCH_FIRST_TIME = "LAUNCH_FIRST_TIME";
inline constexpr std::string_view LAUNCH_SESSION_STARTED = "LAUNCH_SESSION_STARTED";
inline constexpr std::string_view LAUNCH_SESSION_COMPLETED = "LAUNCH_SESSION_COMPLETED";
inline constexpr std::string_view INSTALL_PARAMETERS_RECEIVED = "INSTALL_PARAMETERS_RECEIVED";

}  // namespace qmodules::analytics::AnalyticsEvents

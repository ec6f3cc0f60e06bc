#pragma once
// The logger behind `engine/log/Log.h`, for code that adds or removes a sink (tests, tools).

#include <spdlog/spdlog.h>

namespace engine::log {

/// The engine's logger ("daymerge"); created on first use, writing to standard error.
spdlog::logger& Get();

}  // namespace engine::log

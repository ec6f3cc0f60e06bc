#pragma once
// The figures of a window run, written as one line of JSON for the measuring scripts.

#include <filesystem>
#include <string>

#include "engine/app/SdlBackend.h"

namespace daymerge_app {

/// The report's frames summed up (median, 99th percentile and maximum of the frame work and the
/// interval between shown frames, draw calls and texture switches per frame), the first frame's
/// moments (its age since the process started is good to the kernel's 10 ms tick; the wall-clock
/// moment lets a launcher measure exactly) and the peak resident memory, as one JSON object.
std::string FrameStatsJson(const engine::SdlBackendReport& report);

/// Writes FrameStatsJson to `path` ("-" for standard output); false with a logged reason on failure.
bool WriteFrameStats(const engine::SdlBackendReport& report, const std::filesystem::path& path);

}  // namespace daymerge_app

#pragma once
// The packaged resources for a benchmark, found from the program's own place so that it runs from
// any working folder.

#include <filesystem>
#include <system_error>

#include "engine/resources/Resources.h"

namespace bench {

/// Points `engine::Resources` at the packaged folder: $DAYMERGE_RESOURCES, else beside the
/// executable or one folder above it (the build tree), else the working folder. Answers false
/// when none exists; callers skip with an error instead of reading from a wrong folder.
inline bool FindResources() {
    std::error_code ec;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return engine::Resources::LocateDefaultRoot(ec ? std::filesystem::path{} : executable);
}

}  // namespace bench

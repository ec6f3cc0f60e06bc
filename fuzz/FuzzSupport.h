#pragma once
// What every fuzz target shares: a private copy of the packaged resources that one input
// replaces a file of, and a log that formats every line (a fault in formatting is a finding)
// but writes none of them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/log/LogSinks.h"
#include "engine/resources/Resources.h"

namespace fuzz {

/// The packaged resources of the source tree, named by the build.
inline std::filesystem::path SourceResources() { return DAYMERGE_FUZZ_RESOURCES; }

/// A folder of this process under the temporary folder, made once and holding a copy of the
/// packaged resources without the fonts; `engine::Resources` reads from it.
inline const std::filesystem::path& WorkRoot() {
    static const std::filesystem::path root = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path folder =
            std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("daymerge-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(SourceResources())) {
            if (entry.path().filename() == "Fonts") continue;
            std::filesystem::copy(entry.path(), folder / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
        engine::Resources::SetRoot(folder);
        return folder;
    }();
    return root;
}

/// Replaces the resource at `resourcePath` (".json" added) with the bytes of one input.
inline void WriteResource(std::string_view resourcePath, const std::uint8_t* data, std::size_t size) {
    const auto path = WorkRoot() / (std::string(resourcePath) + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

/// Every level formats its line; no line reaches a sink.
inline void QuietLog() {
    engine::log::Get().sinks().clear();
    engine::log::SetLevel(engine::log::Level::Trace);
}

/// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

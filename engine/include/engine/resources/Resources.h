#pragma once
// Packaged resources by path: "Configs/GameConfig_A" finds resources/Configs/GameConfig_A.json.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Read-only access to the packaged `resources/` folder shipped beside the binary.
class Resources {
public:
    /// Folder that resource paths are resolved against.
    static const std::filesystem::path& Root();
    /// Sets the folder explicitly (command line, tests).
    static void SetRoot(std::filesystem::path root);
    /// Finds the folder: $DAYMERGE_RESOURCES, else `resources/` beside the executable or one folder
    /// above it (where the build tree packages them), else
    /// `resources/` in the working directory. Answers false when none exists.
    static bool LocateDefaultRoot(const std::filesystem::path& executablePath = {});

    /// File behind a resource path; a path without an extension gets ".json". Paths that leave
    /// the resource folder (absolute, or with "..") resolve to nothing.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);
    /// Whole text of a resource; nothing (and `error` filled, naming the resource and its file) when
    /// it is missing, unreadable, not a regular file or larger than MAX_TEXT_FILE_BYTES.
    static std::optional<std::string> LoadText(std::string_view resourcePath, std::string* error = nullptr);
    /// Parsed JSON of a resource; nothing (and `error` filled, with the line and column of a
    /// syntax error) when it cannot be read, is malformed or nests too deep.
    static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath, std::string* error = nullptr);
};

}  // namespace engine

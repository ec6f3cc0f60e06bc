/*
 * Turns resource names into files under one process-wide root folder and reads them as text or
 * JSON. The root starts as the relative "resources" folder and can be replaced directly or by a
 * search of likely places. Each load resolves its name first, and JSON loading builds on text
 * loading, so the message of a failed read reaches the caller unchanged.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonText.h"
#include "engine/resources/RegularFile.h"

namespace engine {
namespace {
std::filesystem::path& RootStorage() {
    static std::filesystem::path root = "resources";
    return root;
}
}  // namespace

const std::filesystem::path& Resources::Root() { return RootStorage(); }

void Resources::SetRoot(std::filesystem::path root) { RootStorage() = std::move(root); }

bool Resources::LocateDefaultRoot(const std::filesystem::path& executablePath) {
    std::error_code ec;
    // An environment value that names no directory is passed over, and the search goes on.
    if (const char* env = std::getenv("DAYMERGE_RESOURCES"); env != nullptr && *env != '\0') {
        if (std::filesystem::is_directory(env, ec)) {
            SetRoot(env);
            return true;
        }
    }
    if (!executablePath.empty()) {
        // Beside the binary, or one folder up: the build tree packages them at its top, above the
        // folders of the executables.
        const auto folder = std::filesystem::absolute(executablePath, ec).parent_path();
        for (const auto& candidate : {folder / "resources", folder.parent_path() / "resources"}) {
            if (std::filesystem::is_directory(candidate, ec)) {
                SetRoot(candidate);
                return true;
            }
        }
    }
    if (std::filesystem::is_directory("resources", ec)) {
        // Made absolute so that a later change of working directory does not move the root.
        SetRoot(std::filesystem::absolute("resources", ec));
        return true;
    }
    return false;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath) {
    std::filesystem::path relative{std::string(resourcePath)};
    // An absolute right-hand side would replace the root in the join below, and ".." could climb
    // out of it.
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    // "ui/menu" becomes "ui/menu.json", while "notes.txt" keeps its extension.
    if (!relative.has_extension()) relative += ".json";
    return Root() / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath, std::string* error) {
    auto path = Resolve(resourcePath);
    if (!path) {
        if (error) *error = "resource '" + std::string(resourcePath) + "' is outside the resource folder";
        return std::nullopt;
    }
    std::string reason;
    auto text = ReadRegularFile(*path, MAX_TEXT_FILE_BYTES, &reason);
    if (!text && error) {
        // symlink_status does not follow links, so a dangling link is reported as unreadable
        // rather than as not found.
        std::error_code ec;
        *error = std::filesystem::exists(std::filesystem::symlink_status(*path, ec))
                     ? "resource '" + std::string(resourcePath) + "' (" + path->string() + ") cannot be read: " + reason
                     : "resource '" + std::string(resourcePath) + "' not found under " + Root().string();
    }
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath, std::string* error) {
    auto text = LoadText(resourcePath, error);
    if (!text) return std::nullopt;
    nlohmann::json json;
    if (auto syntax = ParseJsonText(*text, json)) {
        // Resolve is dereferenced unchecked because LoadText has already succeeded with this name.
        if (error) {
            *error = "resource '" + std::string(resourcePath) + "' (" + Resolve(resourcePath)->string() + "), " +
                     syntax->Describe();
        }
        return std::nullopt;
    }
    return json;
}

}  // namespace engine

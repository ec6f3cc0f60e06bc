#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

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
        SetRoot(std::filesystem::absolute("resources", ec));
        return true;
    }
    return false;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath) {
    std::filesystem::path relative{std::string(resourcePath)};
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    if (!relative.has_extension()) relative += ".json";
    return Root() / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    auto path = Resolve(resourcePath);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view resourcePath, std::string* error) {
    auto text = LoadText(resourcePath);
    if (!text) {
        if (error) *error = "resource '" + std::string(resourcePath) + "' not found under " + Root().string();
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = "resource '" + std::string(resourcePath) + "': " + e.what();
        return std::nullopt;
    }
}

}  // namespace engine

#pragma once
// Reading a file from outside the program whole: only a regular file, only up to a size, never
// blocking on a pipe or a device that happens to carry the name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Largest resource file read whole (texts, settings assets, scripts).
inline constexpr std::uintmax_t MAX_TEXT_FILE_BYTES = 16u * 1024u * 1024u;
/// Largest resource read by a library from its path (fonts, pictures).
inline constexpr std::uintmax_t MAX_BINARY_FILE_BYTES = 64u * 1024u * 1024u;

/// Why a file cannot be read, or nothing when it is a regular file of at most `maxBytes`.
/// Links are followed; what they reach must itself be a regular file.
std::optional<std::string> CheckRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

/// The whole content of a regular file of at most `maxBytes`; nothing, with `error` filled
/// ("is not a regular file", "is larger than …", the system's reason), otherwise. The file is
/// opened without blocking, so a named pipe in its place answers at once.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           std::string* error = nullptr);

/// Why a new file must not be written in place of what is at `path`, or nothing when `path` is
/// free or a regular file. A folder, a device, a pipe or a link (whose target would be replaced)
/// is refused, and so is a path whose folder does not exist.
std::optional<std::string> CheckReplaceableFile(const std::filesystem::path& path);

}  // namespace engine

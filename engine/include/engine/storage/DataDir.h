#pragma once
// Where the game keeps its stored data when no folder is given on the command line.

#include <filesystem>
#include <string_view>

namespace engine {

/// Name of the game's folder inside the user's data folder.
inline constexpr std::string_view DATA_DIR_NAME = "daymerge";

/// In a browser page: the folder the page keeps in the browser's lasting storage (IndexedDB).
inline constexpr std::string_view BROWSER_DATA_DIR = "/daymerge-data";

/// The user's data folder for the game: $XDG_DATA_HOME/daymerge, else ~/.local/share/daymerge;
/// in a browser page `BROWSER_DATA_DIR`. Empty when neither the environment nor the user
/// database names a home folder.
std::filesystem::path DefaultDataDir();

/// The same rule over given values of XDG_DATA_HOME and HOME (empty when unset). A relative
/// XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
std::filesystem::path DataDirFrom(std::string_view xdgDataHome, std::string_view home);

}  // namespace engine

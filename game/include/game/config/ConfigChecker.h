#pragma once
// Checks a folder of configuration texts and lists every problem with its place.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// How bad a problem is: an error breaks the run (a field read wrong, an item nothing makes, an
/// element off the board); a warning only loses content (a record shadowed by another, text
/// that is empty).
enum class ConfigSeverity { Error, Warning };

/// One problem of a configuration folder.
struct ConfigProblem {
    /// File name inside the folder ("GameConfig_A.json").
    std::string file;
    /// JSON key of the tab ("eventsSettings"), "Variants" in the variant list; empty when the
    /// problem concerns the whole file.
    std::string tab;
    /// The record's id ("event_3"), or "#<index>" for a record without one; empty for a tab.
    std::string recordId;
    /// Field path inside the record ("choiceARequiredGridElementId2",
    /// "gridElementsPositions[4].GridElementId"); empty for a whole record.
    std::string field;
    std::string message;
    /// Place of a JSON syntax error (counted from 1); 0 otherwise.
    std::size_t line = 0;
    std::size_t column = 0;
    ConfigSeverity severity = ConfigSeverity::Error;
};

/// Size of the board the configuration texts are played on.
struct BoardSize {
    int columns = 0;
    int rows = 0;
};

/// Reads the variant list (VariantConfig.json) and every configuration text (GameConfig.json and
/// GameConfig_<variant>.json) in the folder and answers every problem found: JSON syntax errors,
/// values of the wrong kind, unknown and missing keys at every depth, enumeration numbers that
/// are no member, duplicate ids, references to pools, game actions and elements that do not
/// exist, required items that no generator and recipe chain can produce, board positions
/// outside the board (whose size comes from the grid settings asset beside the folder,
/// ../Settings/GridSettings.json), records that shadow others or place what cannot be used,
/// missing or empty tabs the game needs, and variant list entries that cannot be drawn or have
/// no text. Empty when the folder is clean. Reading does not change the current configuration.
std::vector<ConfigProblem> CheckConfigDirectory(const std::filesystem::path& directory);

/// The problems of one configuration text, reported under the file name given; positions are
/// checked against `board` when it is known.
std::vector<ConfigProblem> CheckConfigText(std::string_view file, std::string_view text,
                                           std::optional<BoardSize> board = std::nullopt);

/// The problems of one variant list text; hasConfigText answers whether a variant's
/// configuration text exists.
std::vector<ConfigProblem> CheckVariantList(std::string_view file, std::string_view text,
                                            const std::function<bool(const std::string& variant)>& hasConfigText);

/// "GameConfig_A.json: eventsSettings / event_3 / choiceARequiredGridElementId2: <message>", or
/// "GameConfig_A.json:12:5: <message>" for a syntax error; a warning's message starts with
/// "warning: ".
std::string FormatConfigProblem(const ConfigProblem& problem);

}  // namespace game

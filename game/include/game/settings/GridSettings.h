#pragma once
// Board size and the cell template: a settings asset read from "Settings/GridSettings".

#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// Most rows, and most columns, a board may have: far above any board a phone shows, low enough
/// that a mistyped size cannot take the memory of millions of cells.
inline constexpr std::int32_t MAX_BOARD_SIDE = 64;

/// How large the board is and what one cell is made from. Fields left out of the resource keep
/// the defaults below; a board needs from 1 to MAX_BOARD_SIDE rows and columns and a positive cell size.
class GridSettings {
public:
    GridSettings() = default;
    GridSettings(std::int32_t rows, std::int32_t columns, float cellSize = 1.0f,
                 std::string gridCellTemplate = "GridCell")
        : _rows(rows), _columns(columns), _cellSize(cellSize), _gridCellTemplate(std::move(gridCellTemplate)) {}

    std::int32_t Rows() const { return _rows; }
    std::int32_t Columns() const { return _columns; }
    /// Distance between neighbouring cell centres in world units.
    float CellSize() const { return _cellSize; }
    /// Name of the template of one cell (a `GridCell` with its three state visuals).
    const std::string& GridCellTemplate() const { return _gridCellTemplate; }

    friend void from_json(const nlohmann::json& json, GridSettings& settings) {
        settings._rows = ReadSide(json, "_rows", settings._rows);
        settings._columns = ReadSide(json, "_columns", settings._columns);
        settings._cellSize = json.value("_cellSize", settings._cellSize);
        settings._gridCellTemplate = json.value("_gridCellTemplate", settings._gridCellTemplate);
        if (!(settings._cellSize > 0.0f) || !std::isfinite(settings._cellSize)) {
            throw nlohmann::json::other_error::create(
                501, "_cellSize must be a positive number, found " + std::to_string(settings._cellSize), &json);
        }
    }

private:
    // A whole number from 1 to MAX_BOARD_SIDE; anything else (a fraction, a number far out of
    // range) is refused before it is converted.
    static std::int32_t ReadSide(const nlohmann::json& json, const char* key, std::int32_t fallback) {
        auto it = json.find(key);
        if (it == json.end()) return fallback;
        if (it->is_number_integer() && *it >= 1 && *it <= MAX_BOARD_SIDE) return it->get<std::int32_t>();
        throw nlohmann::json::other_error::create(501,
                                                  std::string(key) + " must be a whole number from 1 to " +
                                                      std::to_string(MAX_BOARD_SIDE) + ", found " +
                                                      (it->is_number() ? it->dump() : std::string(it->type_name())),
                                                  &json);
    }

    std::int32_t _rows = 5;
    std::int32_t _columns = 5;
    float _cellSize = 1.0f;
    std::string _gridCellTemplate = "GridCell";
};

}  // namespace game

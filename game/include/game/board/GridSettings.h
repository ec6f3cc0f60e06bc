#pragma once
// Board size and the cell template: a settings asset read from "Settings/GridSettings".

#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// How large the board is and what one cell is made from. Fields left out of the resource keep
/// the defaults below; a board needs at least one row and one column and a positive cell size.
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
        settings._rows = json.value("_rows", settings._rows);
        settings._columns = json.value("_columns", settings._columns);
        settings._cellSize = json.value("_cellSize", settings._cellSize);
        settings._gridCellTemplate = json.value("_gridCellTemplate", settings._gridCellTemplate);
        if (settings._rows < 1 || settings._columns < 1) {
            throw nlohmann::json::other_error::create(501,
                                                      "_rows and _columns must be at least 1, found " +
                                                          std::to_string(settings._rows) + " and " +
                                                          std::to_string(settings._columns),
                                                      &json);
        }
        if (!(settings._cellSize > 0.0f) || !std::isfinite(settings._cellSize)) {
            throw nlohmann::json::other_error::create(
                501, "_cellSize must be a positive number, found " + std::to_string(settings._cellSize), &json);
        }
    }

private:
    std::int32_t _rows = 5;
    std::int32_t _columns = 5;
    float _cellSize = 1.0f;
    std::string _gridCellTemplate = "GridCell";
};

}  // namespace game

#pragma once
// Board size and the cell template: a settings asset read from "Settings/GridSettings".

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// How large the board is and what one cell is made from.
class GridSettings {
public:
    std::int32_t Rows() const { return _rows; }
    std::int32_t Columns() const { return _columns; }
    float CellSize() const { return _cellSize; }
    /// Name of the template of one cell.
    const std::string& GridCellTemplate() const { return _gridCellTemplate; }

    friend void from_json(const nlohmann::json& json, GridSettings& settings) {
        settings._rows = json.value("_rows", settings._rows);
        settings._columns = json.value("_columns", settings._columns);
        settings._cellSize = json.value("_cellSize", settings._cellSize);
        settings._gridCellTemplate = json.value("_gridCellTemplate", settings._gridCellTemplate);
    }

private:
    std::int32_t _rows = 5;
    std::int32_t _columns = 5;
    float _cellSize = 1.0f;
    std::string _gridCellTemplate = "GridCell";
};

}  // namespace game

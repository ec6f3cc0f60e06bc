#pragma once
// Element templates and item pictures: a settings asset read from "Settings/GridElementsSettings".

#include <nlohmann/json.hpp>

namespace game {

/// Templates of the board's elements, their pictures and the dimming during a drag.
class GridElementsSettings {
public:
    float FadeNonMergeElementsOnElementDragValue() const { return _fadeNonMergeElementsOnElementDragValue; }

    friend void from_json(const nlohmann::json& json, GridElementsSettings& settings) {
        settings._fadeNonMergeElementsOnElementDragValue =
            json.value("_fadeNonMergeElementsOnElementDragValue", settings._fadeNonMergeElementsOnElementDragValue);
    }

private:
    float _fadeNonMergeElementsOnElementDragValue = 0.7f;
};

}  // namespace game

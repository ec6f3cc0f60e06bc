#pragma once
// The phone's overview of the four stats: name, bar and percentage of each.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/StatId.h"

namespace game {

class StatsController;

/// Reads the stat bars of the game screen each time it is shown (nothing changes the stats while
/// the phone is open) and writes one row per stat.
class StatsSummaryDisplay : public engine::Component {
public:
    struct Row {
        game::StatId statId = game::StatId::None;
        engine::Ref<engine::ui::Text> valueText;
        engine::Ref<engine::ui::RectTransform> bar;
        engine::Ref<engine::ui::RectTransform> track;
    };

    StatsSummaryDisplay(engine::Ref<StatsController> statsController, std::vector<Row> rows)
        : _statsController(std::move(statsController)), _rows(std::move(rows)) {}

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    engine::Ref<StatsController> _statsController;
    std::vector<Row> _rows;
};

}  // namespace game

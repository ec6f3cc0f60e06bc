/*
 * Copies the current fill of each listed stat into a percentage text and a bar, each time Refresh
 * is called.
 */
#include "game/ui/phone/StatsSummaryDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ui/stats/StatsController.h"
#include "game/ui/stats/StatsDisplay.h"

namespace game {

void StatsSummaryDisplay::Refresh() {
    StatsController* controller = _statsController.Get();
    for (const Row& row : _rows) {
        // A stat that cannot be found is shown as 0%.
        const StatsDisplay* display = controller != nullptr ? controller->Find(row.statId) : nullptr;
        const float value = display != nullptr ? display->CurrentFillAmount() : 0.0f;
        if (auto* text = row.valueText.Get()) {
            text->SetText(std::to_string(static_cast<int>(std::lround(std::max(0.0f, value) * 100.0f))) + "%");
        }
        // The bar is held within its track but the text has no upper limit: 1.2 reads "120%" over
        // a full bar.
        if (auto* bar = row.bar.Get(); bar != nullptr && row.track) {
            bar->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal,
                                           std::clamp(value, 0.0f, 1.0f) * row.track->Size().x);
        }
    }
}

}  // namespace game

/*
 * Fills the badge slots in the order the badges were earned, each time the display is enabled, and
 * hides the slots left over.
 */
#include "game/ui/popups/EarnedBadgesDisplay.h"

#include "game/life/NeedsAndEventsService.h"
#include "game/settings/BadgeSettings.h"
#include "game/startup/LocalGameSettingsService.h"

namespace game {

void EarnedBadgesDisplay::OnEnable() {
    const LocalGameSettingsService* local = _r.localGameSettings;
    const BadgeSettings* pictures = local != nullptr ? local->BadgeSettings() : nullptr;
    const std::vector<BadgeId> earned =
        _r.needsAndEvents != nullptr ? _r.needsAndEvents->EarnedBadges() : std::vector<BadgeId>{};
    for (std::size_t i = 0; i < _r.slots.size(); ++i) {
        engine::ui::Image* slot = _r.slots[i].Get();
        if (slot == nullptr) continue;
        // With two badges and five slots, the last three are hidden; badges beyond the number of
        // slots are not displayed.
        const bool shown = i < earned.size();
        slot->Object().SetActive(shown);
        // Without the picture settings the slot is still shown, with an empty sprite.
        if (shown) slot->SetSprite(pictures != nullptr ? pictures->GetBadgeSprite(earned[i]) : engine::Sprite{});
    }
}

int EarnedBadgesDisplay::ShownBadges() const {
    int shown = 0;
    for (const auto& slot : _r.slots) shown += slot.Get() != nullptr && slot->Object().ActiveSelf() ? 1 : 0;
    return shown;
}

}  // namespace game

#include "game/ui/popups/EarnedBadgesDisplay.h"

#include "game/life/NeedsAndEventsService.h"
#include "game/settings/BadgeSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"

namespace game {

void EarnedBadgesDisplay::OnEnable() {
    const auto* needsAndEvents = ServiceLocator::Get<NeedsAndEventsService>();
    const auto* local = ServiceLocator::Get<LocalGameSettingsService>();
    const BadgeSettings* pictures = local != nullptr ? local->BadgeSettings() : nullptr;
    const std::vector<BadgeId> earned =
        needsAndEvents != nullptr ? needsAndEvents->EarnedBadges() : std::vector<BadgeId>{};
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        engine::ui::Image* slot = _slots[i].Get();
        if (slot == nullptr) continue;
        const bool shown = i < earned.size();
        slot->Object().SetActive(shown);
        if (shown) slot->SetSprite(pictures != nullptr ? pictures->GetBadgeSprite(earned[i]) : engine::Sprite{});
    }
}

int EarnedBadgesDisplay::ShownBadges() const {
    int shown = 0;
    for (const auto& slot : _slots) shown += slot.Get() != nullptr && slot->Object().ActiveSelf() ? 1 : 0;
    return shown;
}

}  // namespace game

#pragma once
// The badges a run earned, shown beside its end story.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class LocalGameSettingsService;
class NeedsAndEventsService;

/// Component on the end popup's column of badge slots. Each time it is enabled (the popup shows)
/// the slots show the earned badges' pictures in the order of the badge list, one a slot; slots
/// left over are hidden, and badges beyond the last slot are not shown.
class EarnedBadgesDisplay : public engine::Component {
public:
    struct References {
        std::vector<engine::Ref<engine::ui::Image>> slots;
        /// Services live to the end of the process; without them no badge shows.
        const NeedsAndEventsService* needsAndEvents = nullptr;
        const LocalGameSettingsService* localGameSettings = nullptr;
    };

    explicit EarnedBadgesDisplay(References references) : _r(std::move(references)) {}

    /// Slots that show a badge now.
    int ShownBadges() const;

protected:
    void OnEnable() override;

private:
    References _r;
};

}  // namespace game

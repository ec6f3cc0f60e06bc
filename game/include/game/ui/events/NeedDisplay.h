#pragma once
// The need on screen: the one item it asks for, and the button that fulfils it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Connection.h"
#include "game/config/GridElementId.h"
#include "qmodules/events/Subscription.h"

namespace game {

class LocalGameSettingsService;
class MergeGrid;
class MergeGridContentChangedEvent;
class NeedsAndEventsService;

/// Shows the current need's item and enables its button while that item stands in an open cell.
/// It takes its need when it starts, so a display that is first shown late picks up the need due
/// at that moment.
class NeedDisplay : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Image> needGridElementImage;
        engine::Ref<engine::ui::Button> needButton;
        engine::Ref<MergeGrid> mergeGrid;
        NeedsAndEventsService* needsAndEventsService = nullptr;
        const LocalGameSettingsService* localGameSettingsService = nullptr;
    };

    explicit NeedDisplay(References references);

    void SetupNewNeed();
    void UpdateButtonState();
    void OnNeedButtonClicked();
    void OnMergeGridContentChangedEvent(const MergeGridContentChangedEvent& e);

    game::GridElementId CurrentRequiredGridElementId() const { return _currentRequiredGridElementId; }

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::Image> _needGridElementImage;
    engine::Ref<engine::ui::Button> _needButton;
    engine::Ref<MergeGrid> _mergeGrid;
    NeedsAndEventsService* _needsAndEventsService = nullptr;
    const LocalGameSettingsService* _localGameSettingsService = nullptr;
    game::GridElementId _currentRequiredGridElementId = game::GridElementId::None;
    engine::Connection _clicked;
    qmodules::events::Subscription _contentChanged;
};

}  // namespace game

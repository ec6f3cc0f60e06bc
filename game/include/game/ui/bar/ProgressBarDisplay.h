#pragma once
// The life so far: one icon per configured event, in order, on a strip that slides by a day.

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "qmodules/events/Subscription.h"

namespace game {

class LifeProgressedEvent;
class LocalGameSettingsService;
class NeedsAndEventsService;
class ProgressBarEventDisplay;

/// Fills the icons from the event settings when it starts. Each `LifeProgressedEvent` moves the
/// strip `_movingLineDistance` to the left and shows the next icon as completed; days past the
/// last icon only move the strip.
class ProgressBarDisplay : public engine::Component {
public:
    static constexpr float DEFAULT_MOVING_LINE_DISTANCE = 50.0f;

    struct References {
        float movingLineDistance = DEFAULT_MOVING_LINE_DISTANCE;
        engine::Ref<engine::ui::RectTransform> movingLineObject;
        std::vector<engine::Ref<ProgressBarEventDisplay>> progressBarEventDisplays;
        NeedsAndEventsService* needsAndEventsService = nullptr;
        const LocalGameSettingsService* localGameSettingsService = nullptr;
    };

    explicit ProgressBarDisplay(References references)
        : _movingLineDistance(references.movingLineDistance),
          _movingLineObject(std::move(references.movingLineObject)),
          _progressBarEventDisplays(std::move(references.progressBarEventDisplays)),
          _needsAndEventsService(references.needsAndEventsService),
          _localGameSettingsService(references.localGameSettingsService) {}

    void SetupEvents();
    void OnLifeProgressedEvent(const LifeProgressedEvent& e);

    std::int32_t ProgressedEvents() const { return _progressedEvents; }

protected:
    void Start() override;

private:
    float _movingLineDistance;
    engine::Ref<engine::ui::RectTransform> _movingLineObject;
    std::vector<engine::Ref<ProgressBarEventDisplay>> _progressBarEventDisplays;
    NeedsAndEventsService* _needsAndEventsService = nullptr;
    const LocalGameSettingsService* _localGameSettingsService = nullptr;
    std::int32_t _progressedEvents = 0;
    qmodules::events::Subscription _lifeProgressed;
};

}  // namespace game

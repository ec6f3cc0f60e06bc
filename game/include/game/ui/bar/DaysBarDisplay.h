#pragma once
// The week on screen: a marker on the current day and the season with its picture and colours.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qmodules/events/Subscription.h"

namespace game {

class DayDisplay;
class LifeProgressedEvent;

/// Every `LifeProgressedEvent` is one day. After seven days the next season begins: summer,
/// autumn, winter, spring, and spring then stays while the days go on cycling. The summer look is
/// the one the screen is built with. The season also tints the scene's background (the camera's
/// clear colour behind the board).
class DaysBarDisplay : public engine::Component {
public:
    static constexpr std::int32_t DAYS_PER_WEEK = 7;

    struct References {
        engine::Ref<engine::ui::Text> weekText;
        engine::Ref<engine::ui::Image> stationImage;
        engine::Sprite springSprite;
        engine::Sprite autumnSprite;
        engine::Sprite winterSprite;
        engine::Ref<engine::Camera> backgroundCamera;
        engine::Color springBackgroundColor;
        engine::Color autumnBackgroundColor;
        engine::Color winterBackgroundColor;
        engine::Ref<engine::ui::RectTransform> characterCurrentDayIndicator;
        std::vector<engine::Ref<DayDisplay>> dayDisplays;
    };

    explicit DaysBarDisplay(References references);

    /// Index of the current day in the week, 0 to 6.
    std::int32_t CurrentDay() const { return _currentDay; }
    /// 1 summer, 2 autumn, 3 winter, 4 and later spring.
    std::int32_t CurrentWeek() const { return _currentWeek; }
    /// "Summer", "Autumn", "Winter" or "Spring".
    static std::string_view SeasonName(std::int32_t week);

    void OnLifeProgressedEvent(const LifeProgressedEvent& e);

protected:
    void Start() override;

private:
    void SetDayCurrent(std::int32_t day, bool current);

    engine::Ref<engine::ui::Text> _weekText;
    engine::Ref<engine::ui::Image> _stationImage;
    engine::Sprite _springSprite;
    engine::Sprite _autumnSprite;
    engine::Sprite _winterSprite;
    engine::Ref<engine::Camera> _backgroundCamera;
    engine::Color _springBackgroundColor;
    engine::Color _autumnBackgroundColor;
    engine::Color _winterBackgroundColor;
    engine::Ref<engine::ui::RectTransform> _characterCurrentDayIndicator;
    std::vector<engine::Ref<DayDisplay>> _dayDisplays;
    std::int32_t _currentDay = 0;
    std::int32_t _currentWeek = 1;
    qmodules::events::Subscription _lifeProgressed;
};

}  // namespace game

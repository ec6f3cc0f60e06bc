#pragma once
// One weekday of the days bar, lit when it is the current day.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class DayDisplay : public engine::Component {
public:
    struct References {
        /// The day that is current when the screen starts.
        bool isMonday = false;
        engine::Color currentDayColor = engine::Color::White();
        engine::Color noCurrentDayColor = engine::Color::White();
        engine::Ref<engine::ui::Image> dayImage;
    };

    explicit DayDisplay(References references)
        : _isMonday(references.isMonday),
          _currentDayColor(references.currentDayColor),
          _noCurrentDayColor(references.noCurrentDayColor),
          _dayImage(std::move(references.dayImage)) {}

    void SetCurrentVisuals(bool current);
    bool IsCurrent() const { return _isCurrent; }

protected:
    void Start() override { SetCurrentVisuals(_isMonday); }

private:
    bool _isMonday;
    engine::Color _currentDayColor;
    engine::Color _noCurrentDayColor;
    engine::Ref<engine::ui::Image> _dayImage;
    bool _isCurrent = false;
};

}  // namespace game

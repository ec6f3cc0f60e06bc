#include "game/ui/stats/StatsDisplay.h"

#include <algorithm>

#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/LabelBubble.h"
#include "game/ui/StatSettings.h"

namespace game {

StatsDisplay::StatsDisplay(References r)
    : _statId(r.statId),
      _button(std::move(r.button)),
      _descriptionStatSceneObject(std::move(r.descriptionStatSceneObject)),
      _descriptionStatText(std::move(r.descriptionStatText)),
      _barRectTransform(std::move(r.barRectTransform)),
      _barImage(std::move(r.barImage)),
      _backgroundBarRectTransform(std::move(r.backgroundBarRectTransform)),
      _midStatValue(r.midStatValue),
      _highStatValue(r.highStatValue),
      _lowStatColor(r.lowStatColor),
      _midStatColor(r.midStatColor),
      _highStatColor(r.highStatColor) {}

void StatsDisplay::Start() {
    if (auto* track = _backgroundBarRectTransform.Get()) _maxWidth = track->Size().x;
    Setup();
    if (auto* button = _button.Get()) button->OnClick().AddListener([this] { OnButtonClick(); }, this);
}

void StatsDisplay::OnDestroy() {
    if (auto* button = _button.Get()) button->OnClick().RemoveListeners(this);
}

void StatsDisplay::Setup() {
    _currentFillAmount += STARTING_VALUE;
    Redraw();
    Object().SetActive(true);
    if (auto* text = _descriptionStatText.Get()) {
        const auto* settings = ServiceLocator::Get<LocalGameSettingsService>();
        const StatSettings* stats = settings != nullptr ? settings->StatSettings() : nullptr;
        text->SetText(stats != nullptr ? stats->GetStatDescription(_statId).value_or("") : std::string());
    }
}

void StatsDisplay::AddFillAmount(float fillAmount) {
    _currentFillAmount += fillAmount;
    Redraw();
}

void StatsDisplay::Redraw() {
    const float value = _currentFillAmount;
    if (auto* bar = _barRectTransform.Get()) {
        bar->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, std::clamp(value, 0.0f, 1.0f) * _maxWidth);
    }
    if (auto* image = _barImage.Get()) {
        image->SetColor(value > _highStatValue  ? _highStatColor
                        : value > _midStatValue ? _midStatColor
                                                : _lowStatColor);
    }
}

void StatsDisplay::OnButtonClick() { ShowLabelBubble(*this, _descriptionStatSceneObject, _hideDescriptionRoutine); }

}  // namespace game

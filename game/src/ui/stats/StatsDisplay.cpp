/*
 * Draws one stat as a bar whose width and colour follow a value. Two numbers carry the state:
 * _currentFillAmount is the target and changes at once, while _shownFillAmount is what Redraw
 * draws and trails behind it through a tween. Start measures the track, seeds both numbers and
 * connects the button; AddFillAmount then moves the target and eases the bar toward it.
 */
#include "game/ui/stats/StatsDisplay.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "game/settings/StatSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/LabelBubble.h"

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
    // Has to precede Setup, whose Redraw multiplies the fill by _maxWidth.
    if (auto* track = _backgroundBarRectTransform.Get()) _maxWidth = track->Size().x;
    Setup();
    if (auto* button = _button.Get()) _clicked = button->OnClick().Subscribe([this] { OnButtonClick(); });
}

void StatsDisplay::Setup() {
    // Added rather than assigned, so an amount received before Start still counts.
    _currentFillAmount += STARTING_VALUE;
    _shownFillAmount = _currentFillAmount;
    Redraw();
    Object().SetActive(true);
    if (auto* text = _descriptionStatText.Get()) {
        const auto* settings = ServiceLocator::Get<LocalGameSettingsService>();
        const StatSettings* stats = settings != nullptr ? settings->StatSettings() : nullptr;
        text->SetText(stats != nullptr ? stats->GetStatDescription(_statId).value_or("") : std::string());
    }
}

void StatsDisplay::AddFillAmount(float fillAmount) {
    // The sum is not clamped, only the drawn width is: 0.9 plus 0.3 stores 1.2 and draws a full
    // bar, and losing 0.1 afterwards still draws it full.
    _currentFillAmount += fillAmount;
    EaseTo(_currentFillAmount);
}

void StatsDisplay::EaseTo(float value) {
    // Eased, so the player sees which bar moved and which way; real time, so it plays on under
    // the end popup.
    _easeTween.Kill();
    // Eases from the shown value, so a change arriving halfway continues from where the bar
    // stands.
    _easeTween = engine::tween::To([this] { return _shownFillAmount; },
                                   [this](float shown) {
                                       _shownFillAmount = shown;
                                       Redraw();
                                   },
                                   value, EASE_SECONDS)
                     .SetEase(engine::tween::Ease::OutCubic)
                     .SetUpdate(true)
                     .SetLink(LifeToken());
    if (auto* bar = _barRectTransform.Get()) {
        // Completes an unfinished punch first, so the next one starts from the resting scale and
        // quick repeats do not pile up.
        engine::tween::DOKill(bar->GetTransform(), true);
        engine::tween::DOPunchScale(bar->GetTransform(), {0.0f, 0.35f, 0.0f}, 0.4f, 5).SetUpdate(true);
    }
}

void StatsDisplay::Redraw() {
    const float value = _shownFillAmount;
    if (auto* bar = _barRectTransform.Get()) {
        bar->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, std::clamp(value, 0.0f, 1.0f) * _maxWidth);
    }
    if (auto* image = _barImage.Get()) {
        // Both comparisons are strict: with thresholds 0.3 and 0.7, exactly 0.3 is still low and
        // exactly 0.7 still mid.
        image->SetColor(value > _highStatValue  ? _highStatColor
                        : value > _midStatValue ? _midStatColor
                                                : _lowStatColor);
    }
}

void StatsDisplay::OnButtonClick() { ShowLabelBubble(*this, _descriptionStatSceneObject, _hideDescriptionRoutine); }

}  // namespace game

/*
 * Shows one badge with its sprite, a cover that shrinks as progress grows, and a name bubble that
 * opens on a click. Setup and AddFillAmount both add to the same running fill and then redraw the
 * cover.
 */
#include "game/ui/badges/BadgeDisplay.h"

#include "game/ui/LabelBubble.h"

namespace game {

BadgeDisplay::BadgeDisplay(References r)
    : _badgeImage(std::move(r.badgeImage)),
      _fillImage(std::move(r.fillImage)),
      _button(std::move(r.button)),
      _nameBadge(std::move(r.nameBadge)),
      _nameBadgeText(std::move(r.nameBadgeText)) {}

// Turns "GoodSleep" into "Good Sleep". The first character gets no space, and adjacent capitals
// are split as well, so "ABC" becomes "A B C".
std::string BadgeDisplay::AddSpaceBeforeCapitals(std::string_view input) {
    std::string result;
    result.reserve(input.size() + 4);
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (i > 0 && input[i] >= 'A' && input[i] <= 'Z') result += ' ';
        result += input[i];
    }
    return result;
}

void BadgeDisplay::Setup(game::BadgeId badgeId, engine::Sprite badgeSprite, float fillAmount) {
    _badgeId = badgeId;
    if (auto* image = _badgeImage.Get()) image->SetSprite(std::move(badgeSprite));
    // Adds instead of assigning, so a repeated Setup with 0 keeps the progress gathered so far.
    _currentFillAmount += fillAmount;
    Redraw();
    Object().SetActive(true);
    if (auto* text = _nameBadgeText.Get()) text->SetText(AddSpaceBeforeCapitals(EnumName(badgeId)));
    if (auto* button = _button.Get()) {
        // Set up again each time the phone button is enabled: one handler, however often.
        _clicked = button->OnClick().Subscribe([this] { OnButtonClick(); });
    }
}

void BadgeDisplay::AddFillAmount(float fillAmount) {
    _currentFillAmount += fillAmount;
    Redraw();
}

void BadgeDisplay::Redraw() {
    // The cover shows what is still missing: a fill of 0.25 leaves 0.75 of it.
    if (auto* cover = _fillImage.Get()) cover->SetFillAmount(1.0f - _currentFillAmount);
}

void BadgeDisplay::OnButtonClick() { ShowLabelBubble(*this, _nameBadge, _badgeRoutine); }

void BadgeDisplay::OnDisable() {
    if (auto* bubble = _nameBadge.Get()) bubble->SetActive(false);
    // The stopped routine never reaches its own cleanup, so the bubble is hidden and the handle
    // cleared here.
    if (!_badgeRoutine.IsNone()) StopRoutine(_badgeRoutine);
    _badgeRoutine = {};
}

}  // namespace game

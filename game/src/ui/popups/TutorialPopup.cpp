/*
 * Writes one of two texts through the text animator and listens to its button between show and
 * hide. A click only sends a PopupRequest for the tutorial popup with false; it does not call
 * OnHide itself.
 */
#include "game/ui/popups/TutorialPopup.h"

#include "game/ui/popups/TextAnimator.h"
#include "qmodules/events/EventBus.h"

namespace game {

TutorialPopup::TutorialPopup(References references)
    : BasePopup(PopupType::Tutorial, references.timeScaleService),
      _button(std::move(references.button)),
      _textAnimator(std::move(references.textAnimator)),
      _tutorialText(std::move(references.tutorialText)),
      _welcomeText(std::move(references.welcomeText)) {}

const std::string& TutorialPopup::TextToShow() const {
    // The welcome text is chosen only when _fullTextNext is false and that text is not empty;
    // otherwise the tutorial text is shown.
    return _fullTextNext || _welcomeText.empty() ? _tutorialText : _welcomeText;
}

void TutorialPopup::OnShow() {
    BasePopup::OnShow();
    if (auto* button = _button.Get()) _clicked = button->OnClick().Subscribe([this] { OnCloseButtonClicked(); });
    if (auto* animator = _textAnimator.Get()) animator->StartWritingText(TextToShow());
}

void TutorialPopup::OnHide() {
    BasePopup::OnHide();
    _clicked.Disconnect();
}

void TutorialPopup::OnCloseButtonClicked() {
    qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::Tutorial, false));
}

}  // namespace game

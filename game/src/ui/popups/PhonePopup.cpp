/*
 * Runs a popup with two tabs, of which one is selected at a time. OnShow connects the buttons and
 * selects the left tab, so an earlier choice is not kept between showings. Closing goes through a
 * PopupRequest on the event bus instead of hiding the popup directly.
 */
#include "game/ui/popups/PhonePopup.h"

#include "qmodules/events/EventBus.h"

namespace game {

PhonePopup::PhonePopup(References r)
    : BasePopup(PopupType::Phone, r.timeScaleService),
      _closeButton(std::move(r.closeButton)),
      _lightColor(r.lightColor),
      _darkColor(r.darkColor),
      _tabRightImage(std::move(r.tabRightImage)),
      _tabLeftImage(std::move(r.tabLeftImage)),
      _tabRightText(std::move(r.tabRightText)),
      _tabLeftText(std::move(r.tabLeftText)),
      _tabRightButton(std::move(r.tabRightButton)),
      _tabLeftButton(std::move(r.tabLeftButton)),
      _tabRightContent(std::move(r.tabRightContent)),
      _tabLeftContent(std::move(r.tabLeftContent)) {}

void PhonePopup::OnShow() {
    BasePopup::OnShow();
    if (auto* button = _closeButton.Get())
        _closeClicked = button->OnClick().Subscribe([this] { OnCloseButtonClicked(); });
    if (auto* button = _tabRightButton.Get())
        _tabRightClicked = button->OnClick().Subscribe([this] { SelectTab(false); });
    if (auto* button = _tabLeftButton.Get()) _tabLeftClicked = button->OnClick().Subscribe([this] { SelectTab(true); });
    SelectTab(true);
}

// The tab buttons lose the click handlers of other code as well, so such code has to subscribe
// again for the next showing. On the close button just this popup's own handler is removed.
void PhonePopup::OnHide() {
    BasePopup::OnHide();
    _closeClicked.Disconnect();
    _tabRightClicked.Disconnect();
    _tabLeftClicked.Disconnect();
    // Every handler added at run time goes, whoever added it.
    if (auto* button = _tabRightButton.Get()) button->OnClick().RemoveAllListeners();
    if (auto* button = _tabLeftButton.Get()) button->OnClick().RemoveAllListeners();
}

// The two colours swap roles between picture and text: the selected tab has dark text on the light
// colour, the other one light text on the dark colour. Both tabs are written on each call, so
// selecting the same tab twice is harmless.
void PhonePopup::SelectTab(bool left) {
    _leftSelected = left;
    if (auto* image = _tabLeftImage.Get()) image->SetColor(left ? _lightColor : _darkColor);
    if (auto* text = _tabLeftText.Get()) text->SetColor(left ? _darkColor : _lightColor);
    if (auto* image = _tabRightImage.Get()) image->SetColor(left ? _darkColor : _lightColor);
    if (auto* text = _tabRightText.Get()) text->SetColor(left ? _lightColor : _darkColor);
    if (auto* content = _tabLeftContent.Get()) content->SetActive(left);
    if (auto* content = _tabRightContent.Get()) content->SetActive(!left);
}

void PhonePopup::OnCloseButtonClicked() {
    // Sent as a request so that PopupManager makes the change and can announce it with
    // PopupShownEvent.
    qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::Phone, false));
}

}  // namespace game

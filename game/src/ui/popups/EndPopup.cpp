/*
 * Shows the ending text and one of two pictures, then uncovers the text by shrinking a cover laid
 * over it until its height is 0. The text and the choice of picture come from the popup's
 * metadata, which must be set before OnShow runs. The button starts a new run.
 */
#include "game/ui/popups/EndPopup.h"

#include <algorithm>

#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/startup/NewRun.h"

namespace game {

EndPopup::EndPopup(References r)
    : BasePopup(PopupType::EndGame, r.timeScaleService),
      _button(std::move(r.button)),
      _text(std::move(r.text)),
      _hideTextObjectRT(std::move(r.hideTextObjectRT)),
      _speed(r.speed),
      _beachImage(std::move(r.beachImage)),
      _cityImage(std::move(r.cityImage)) {}

void EndPopup::OnCreated() {
    BasePopup::OnCreated();
    // Remembers the full height before the first reveal shrinks the cover.
    if (auto* cover = _hideTextObjectRT.Get()) _coverHeight = cover->Size().y;
}

void EndPopup::OnShow() {
    BasePopup::OnShow();
    if (auto* button = _button.Get()) _clicked = button->OnClick().Subscribe([this] { OnButtonClicked(); });
    if (auto* text = _text.Get()) {
        text->SetText({});
        text->SetText(MetadataText(Metadata(), EndText));
        if (auto* rect = text->GetRectTransform()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    const bool beach = MetadataBool(Metadata(), EndImage);
    if (auto* image = _beachImage.Get()) image->SetActive(beach);
    if (auto* image = _cityImage.Get()) image->SetActive(!beach);
    // The last reveal may have left the cover at 0, so each showing puts back the full height.
    if (auto* cover = _hideTextObjectRT.Get())
        cover->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, _coverHeight);
    StartRoutine(Reveal());
}

void EndPopup::OnHide() {
    BasePopup::OnHide();
    _clicked.Disconnect();
}

engine::Routine EndPopup::Reveal() {
    while (true) {
        engine::ui::RectTransform* cover = _hideTextObjectRT.Get();
        if (cover == nullptr || cover->Size().y <= 0.0f) co_return;
        co_await engine::NextFrame{};
        // The cover may have been destroyed while the routine waited, so the pointer from before
        // the wait is not used again.
        cover = _hideTextObjectRT.Get();
        if (cover == nullptr) co_return;
        // BasePopup holds the time scale at 0 here, so scaled time would never move the cover. At
        // a speed of 100, a frame of 0.02 seconds takes off 2 units.
        const float height = std::max(0.0f, cover->Size().y - _speed * engine::Time::UnscaledDeltaTime());
        cover->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
    }
}

bool EndPopup::IsRevealed() const {
    const engine::ui::RectTransform* cover = _hideTextObjectRT.Get();
    // A missing cover counts as revealed, in line with Reveal, which ends in that case.
    return cover == nullptr || cover->Size().y <= 0.0f;
}

void EndPopup::OnButtonClicked() { NewRun(); }

}  // namespace game

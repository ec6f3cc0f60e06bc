/*
 * Shows the item that the current need asks for and lets the player hand it over from the merge
 * board. SetupNewNeed loads the need, UpdateButtonState lights the button while the board holds
 * the item in a free cell, and a click consumes it and loads the next need.
 */
#include "game/ui/events/NeedDisplay.h"

#include "game/board/ConsumeGridElementEvent.h"
#include "game/board/GridCell.h"
#include "game/board/MergeGrid.h"
#include "game/board/MergeGridContentChangedEvent.h"
#include "game/life/LifeProgressedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/GridElementsSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

NeedDisplay::NeedDisplay(References references)
    : _needGridElementImage(std::move(references.needGridElementImage)),
      _needButton(std::move(references.needButton)),
      _mergeGrid(std::move(references.mergeGrid)),
      _needsAndEventsService(references.needsAndEventsService),
      _localGameSettingsService(references.localGameSettingsService) {}

void NeedDisplay::Start() {
    SetupNewNeed();
    if (auto* button = _needButton.Get()) _clicked = button->OnClick().Subscribe([this] { OnNeedButtonClicked(); });
    _contentChanged = EventBus::singleton().Subscribe(MakeCallback<&NeedDisplay::OnMergeGridContentChangedEvent>(this));
}

void NeedDisplay::SetupNewNeed() {
    const NeedsSettings* need =
        _needsAndEventsService != nullptr ? _needsAndEventsService->GetCurrentNeedSettings() : nullptr;
    // With no need the id becomes None, which UpdateButtonState treats as not present, so the
    // button goes dark without a branch of its own.
    _currentRequiredGridElementId = need != nullptr ? need->requiredGridElementId : GridElementId::None;
    if (auto* image = _needGridElementImage.Get()) {
        const GridElementsSettings* items =
            _localGameSettingsService != nullptr ? _localGameSettingsService->GridElementsSettings() : nullptr;
        image->SetSprite(items != nullptr ? items->GetGridElementSprite(_currentRequiredGridElementId)
                                          : engine::Sprite{});
    }
    UpdateButtonState();
    // The service is told when a need goes on display, unlike events, which are reported on
    // completion. Calling this method just to refresh the picture would therefore report a need
    // again; UpdateButtonState is the one to use for board changes.
    if (need != nullptr) _needsAndEventsService->NewNeedShowed();
}

void NeedDisplay::UpdateButtonState() {
    MergeGrid* grid = _mergeGrid.Get();
    GridCell* cell = nullptr;
    const bool present = _currentRequiredGridElementId != GridElementId::None && grid != nullptr &&
                         grid->IsGridElementPresentInAnyFreeCell(_currentRequiredGridElementId, 1, cell);
    if (auto* button = _needButton.Get()) button->SetInteractable(present);
}

void NeedDisplay::OnNeedButtonClicked() {
    // As with the events: the item may have left its cell without a board change being announced.
    UpdateButtonState();
    if (_needButton.Get() == nullptr || !_needButton->Interactable()) return;
    auto& bus = EventBus::singleton();
    // This must be sent before SetupNewNeed, which overwrites the id with that of the next need.
    bus.Send(ConsumeGridElementEvent(_currentRequiredGridElementId));
    SetupNewNeed();
    // Sent last, so the next need is already in place when listeners hear of the progress.
    bus.Send(LifeProgressedEvent(true));
}

void NeedDisplay::OnMergeGridContentChangedEvent(const MergeGridContentChangedEvent&) { UpdateButtonState(); }

}  // namespace game

#pragma once
// The base of every popup: shown and hidden by the popup manager, and game time stands still
// while it is shown.

#include <optional>

#include "engine/scene/Component.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/PopupType.h"

namespace game {

class TimeScaleService;

/// A popup is its object: active means shown. Showing adds a time-scale override of 0 owned by
/// the popup (game time stops), hiding removes it (the time scale returns to the newest override
/// left, or 1). Concrete popups override `OnShow` and `OnHide` and call the base steps first.
class BasePopup : public engine::Component {
public:
    game::PopupType PopupType() const { return _type; }
    /// Shows (true) or hides (false) the popup's object.
    void SetActive(bool isActive);
    bool IsShown() const { return IsActiveAndEnabled(); }

    /// The metadata of the last request that reached this popup (none for a hide request).
    const std::optional<PopupMetadata>& Metadata() const { return _metadata; }
    void SetMetadata(std::optional<PopupMetadata> metadata) { _metadata = std::move(metadata); }

protected:
    /// `timeScale` is the service whose override stops game time while the popup is shown; without
    /// one (nullptr) showing leaves game time alone.
    BasePopup(game::PopupType type, TimeScaleService* timeScale) : _type(type), _timeScaleService(timeScale) {}

    /// Creation step (nothing in the base).
    virtual void OnCreated() {}
    /// Show step: stops game time.
    virtual void OnShow();
    /// Hide step: lets game time run again unless another override holds it.
    virtual void OnHide();

    void Awake() final { OnCreated(); }
    void OnEnable() final { OnShow(); }
    void OnDisable() final { OnHide(); }

private:
    game::PopupType _type;
    TimeScaleService* _timeScaleService = nullptr;
    std::optional<PopupMetadata> _metadata;
};

}  // namespace game

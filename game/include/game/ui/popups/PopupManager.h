#pragma once
// Owns the popups of the game screen and carries out every popup request at once.

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/util/Connection.h"
#include "game/ui/PopupType.h"
#include "qmodules/events/Subscription.h"

namespace game {

class BasePopup;
class PopupRequest;

/// Finds the popups on its object and below when it is created and hides them all; shows the
/// tutorial when it starts, or once the legal terms are accepted when their popup is shown. Each request shows or hides
/// one popup at once: there is no queue, and several popups may be shown together. A request for a type without a popup
/// is ignored.
class PopupManager final : public engine::Component {
public:
    PopupManager() = default;

    void OnPopupRequest(const PopupRequest& e);

    /// The popup registered for the type, or nullptr.
    BasePopup* Find(game::PopupType type) const;
    bool IsShown(game::PopupType type) const;
    /// The popups shown now, in the order of their types.
    std::vector<game::PopupType> ShownPopups() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    std::map<game::PopupType, engine::Ref<BasePopup>> m_popups;
    qmodules::events::Subscription _popupRequested;
    // Ends with the manager, so a later settling asks nothing of a manager that is gone.
    engine::Connection _legalTermsSettled;
};

}  // namespace game

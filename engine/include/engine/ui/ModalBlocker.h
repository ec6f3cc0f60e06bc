#pragma once
// A component that keeps every press from reaching the game while it is enabled.

#include "engine/scene/Component.h"

namespace engine::ui {

/// While it is enabled on an active object (a shown popup), every press counts as taken by the
/// interface (`EventSystem::PressTakenByUI`), wherever it lands; interface controls still get
/// their presses. Put one on each popup's root object and showing the popup blocks the board.
class ModalBlocker : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui

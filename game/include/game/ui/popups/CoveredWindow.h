#pragma once
// A window that shows what it holds only above a cover's top edge, so a reveal needs no visible
// cover laid over the text.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// Component on a window (a rectangle with a `RectMask`) stretched over the same place as the
/// cover, a rectangle anchored to the bottom whose height something else shrinks. After every
/// frame's updates the window's lower edge is moved to the cover's top: what the cover still
/// hides is clipped away, whatever colour stands behind it.
class CoveredWindow : public engine::Component {
public:
    explicit CoveredWindow(engine::Ref<engine::ui::RectTransform> cover) : _cover(std::move(cover)) {}

protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();

    engine::Ref<engine::ui::RectTransform> _cover;
};

}  // namespace game

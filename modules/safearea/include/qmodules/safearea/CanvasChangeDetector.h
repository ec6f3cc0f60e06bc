#pragma once
// Notices when a root canvas or the screen's orientation changes, so that containers lay out again.

#include <optional>

#include "engine/math/Vec.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Signal.h"

namespace engine::ui {
class Canvas;
}  // namespace engine::ui

namespace qmodules::safearea {

/// Lives on a root canvas. Every frame it compares the canvas's size, scale and position and the
/// screen orientation with what it saw last, and calls `OnChanged` when one of them moved by at
/// least 1 on an axis, the orientation differs, or it has seen nothing yet (its first frame).
///
/// The scale is the canvas's scale on screen (its scale factor times its transform's scale) and
/// the position its centre in screen pixels: what a canvas laid over the screen changes when
/// the screen does.
class CanvasChangeDetector : public engine::Component {
public:
    /// The detector of `canvas`, added to the canvas's object when it has none.
    static CanvasChangeDetector& GetDetector(engine::ui::Canvas& canvas);

    /// Called with no arguments after a change is seen, before the new values are stored.
    engine::Signal<>& OnChanged() { return m_onChanged; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Signal<> m_onChanged;
    engine::Ref<engine::ui::RectTransform> m_rectTransform;
    engine::Vec2 m_previousCanvasSize{};
    engine::Vec3 m_previousCanvasScale{};
    engine::Vec3 m_previousCanvasPosition{};
    std::optional<engine::ScreenOrientation> m_previousScreenOrientation;
};

}  // namespace qmodules::safearea

#pragma once
// The base of the components that keep an interface container inside the screen's safe area.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Signal.h"
#include "qmodules/safearea/CanvasChangeDetector.h"
#include "qmodules/safearea/DrivenRectTransformTracker.h"
#include "qmodules/safearea/SafeAreaOffsets.h"

namespace qmodules::safearea {

enum class Side { Left, Right, Bottom, Top };

/// Insets its object's rectangle, on the sides switched on, by the screen's unsafe margins
/// converted to canvas units: each such side gets its added margin plus the larger of the
/// screen's inset and its minimum margin; a side switched off gets 0.
///
/// It lays out when enabled, when the root canvas's `CanvasChangeDetector` reports a change
/// (a new screen size or orientation) and after `SetDirty`, always before the frame is drawn.
/// Under no canvas it waits, and starts once it finds itself under one. The concrete container
/// decides how the insets are applied (`Prepare`, `UpdateLayoutTracker`, `UpdateAnchors`).
class ASafeArea : public engine::Component {
public:
    /// Asks for a new layout before the next frame is drawn.
    void SetDirty() { m_isDirty = true; }

    /// Switches one side on or off with its margins (canvas units; negative margins count as 0).
    void SetSide(Side side, bool hasSafeArea, float minMargin = 0.0f, float addMargin = 0.0f);
    bool HasSafeArea(Side side) const;
    float MinMargin(Side side) const;
    float AddMargin(Side side) const;

    /// The insets in force, in the rectangle's units.
    const SafeAreaOffsets& offset() const { return m_offset; }
    engine::ui::Canvas* rootCanvas() const { return m_rootCanvas.Get(); }
    CanvasChangeDetector* changeDetector() const { return m_changeDetector.Get(); }
    const DrivenRectTransformTracker& tracker() const { return m_tracker; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // After every component's Update, so that a change the detector saw this frame is laid out
    // before this frame is drawn.
    void LateUpdate() override;

    /// Gets the rectangle ready to be driven (called when enabled).
    virtual void Prepare() = 0;
    /// Records the rectangle values this container drives.
    virtual void UpdateLayoutTracker() = 0;
    /// Applies `m_offset` to the rectangle.
    virtual void UpdateAnchors() = 0;

    engine::Ref<engine::ui::RectTransform> m_rectTransform;
    SafeAreaOffsets m_offset;
    DrivenRectTransformTracker m_tracker;

private:
    struct SideFields {
        bool& has;
        float& minMargin;
        float& addMargin;
    };
    SideFields FieldsOf(Side side);
    void FindRootCanvas();
    void Layout();
    void CalculateOffsets();

    bool m_hasLeftSafeArea = false;
    float m_minLeftMargin = 0.0f;
    float m_addLeftMargin = 0.0f;
    bool m_hasRightSafeArea = false;
    float m_minRightMargin = 0.0f;
    float m_addRightMargin = 0.0f;
    bool m_hasBottomSafeArea = false;
    float m_minBottomMargin = 0.0f;
    float m_addBottomMargin = 0.0f;
    bool m_hasTopSafeArea = false;
    float m_minTopMargin = 0.0f;
    float m_addTopMargin = 0.0f;

    engine::Ref<engine::ui::Canvas> m_rootCanvas;
    engine::Ref<CanvasChangeDetector> m_changeDetector;
    engine::Connection m_subscription;
    bool m_isDirty = false;
};

}  // namespace qmodules::safearea

#pragma once
// The root of an interface: a surface of canvas units laid over the whole screen.

#include <string>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine::ui {

/// How a canvas turns its reference resolution into a scale for the actual screen.
enum class ScreenMatchMode {
    /// Blend between matching the width (0) and the height (1), in log space, so that halving one
    /// axis and doubling the other cancels out at 0.5.
    MatchWidthOrHeight,
    /// The smaller of the two ratios: the reference area always fits whole on screen and the
    /// spare room goes to the longer axis. The default, so a portrait layout is never cut off.
    Expand,
    /// The larger ratio: the screen is filled and the reference area may be cropped.
    Shrink,
};

/// A screen-space canvas. Its object carries a `RectTransform` that the canvas drives: the size is
/// the screen in canvas units, the pivot its centre. UI objects below it (through the scene's
/// parent chain) are drawn and hit-tested in the canvas's sorting order, then in hierarchy order
/// (a parent under its children, earlier siblings under later ones).
///
/// Scale: one canvas unit is `ScaleFactor()` screen pixels. With the default reference of
/// 1080 x 1920 and `Expand`, a 540 x 960 window shows exactly the reference area at 0.5, a
/// 1080 x 2340 phone shows 1080 x 2340 units (width matched, taller layout room), and a landscape
/// 1920 x 1080 window shows 3413 x 1920 units (height matched). Layouts anchored to the canvas
/// edges and centre therefore stay whole on every screen.
///
/// A canvas with a canvas above it is not a root: its subtree is part of the root's, and its
/// own settings are unused. Canvases with equal sorting orders draw in the order they were enabled.
class Canvas final : public Component {
public:
    static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{1080.0f, 1920.0f};

    /// A new root object with a `RectTransform` and a canvas (a root of the scene being built,
    /// else of the active scene).
    static Canvas& Create(std::string name, int sortingOrder = 0);

    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode MatchMode() const { return m_matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { m_matchMode = mode; }
    /// For `MatchWidthOrHeight`: 0 matches the width, 1 the height; clamped to 0..1.
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match);

    /// Higher draws later, on top, and is hit first.
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    /// The screen in canvas units.
    Vec2 Size() const;
    /// A screen pixel position (top-left origin, y down) in canvas units (bottom-left, y up).
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    /// No canvas component above it.
    bool IsRootCanvas() const;

    /// The scale for a screen: the pure rule behind `ScaleFactor`. A screen or a reference with a
    /// side of 0 (a minimised window) answers 1, so nothing divides by zero.
    static float ComputeScaleFactor(Vec2Int screen, Vec2 reference, ScreenMatchMode mode, float match);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 m_referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    ScreenMatchMode m_matchMode = ScreenMatchMode::Expand;
    float m_match = 0.0f;
    int m_sortingOrder = 0;
};

}  // namespace engine::ui

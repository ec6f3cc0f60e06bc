#pragma once
// Safe-area arithmetic: the screen's insets, their conversion to canvas units, names, and the
// outlines that show the safe area on a debug overlay.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"
#include "qmodules/safearea/SafeAreaOffsets.h"

namespace engine {
class Transform;
namespace ui {
class Canvas;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace qmodules::safearea {

/// One line of a debug drawing, in screen pixels from the bottom left.
struct Line {
    engine::Vec2 from;
    engine::Vec2 to;
    engine::Color color;
};

class Utils {
public:
    /// Red: the whole screen. Green: the safe area.
    static constexpr engine::Color SCREEN_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color SAFE_AREA_COLOR{0.0f, 1.0f, 0.0f, 1.0f};

    /// The screen's insets in pixels: the safe area's distance from each edge (never negative on
    /// the right and top, where a safe area reaching past the screen would give one).
    static SafeAreaOffsets GetSafeAreaOffsets();

    /// The screen's insets in the units of `transform`: pixels divided by the root canvas's scale
    /// factor, and by any scale between the canvas and the transform.
    static SafeAreaOffsets GetScaledSafeAreaOffsets(const engine::ui::Canvas& rootCanvas,
                                                    const engine::Transform& transform);

    /// "SafeArea" when no side is set, else e.g. "SafeArea (left, top)".
    static std::string GenerateName(std::string_view prefix, bool left, bool right, bool bottom, bool top);

    /// The rectangle on screen, in pixels from the bottom left (the safe area's space).
    static engine::ui::Rect GetScreenRect(const engine::ui::RectTransform& transform);
    /// As above, inset by `offsets` (pixels): left and bottom move the lower corner in, right and
    /// top the upper corner.
    static engine::ui::Rect GetScreenRect(const engine::ui::RectTransform& transform, const SafeAreaOffsets& offsets);

    /// The four sides of `rect`.
    static void DrawRect(std::vector<Line>& lines, const engine::ui::Rect& rect, engine::Color color);
    /// The screen's outline in red and the safe area's in green.
    static void DrawSafeAreaWithBorders(std::vector<Line>& lines);
    /// Diagonal hatching, `spacing` pixels apart, over the part of the screen outside the safe
    /// area.
    static void DrawSafeAreaGrid(std::vector<Line>& lines, float spacing = 24.0f, engine::Color color = SCREEN_COLOR);
    /// Where the segments a–b and c–d cross; false when they do not (parallel ones never do).
    static bool LineCollision(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, engine::Vec2& crossing);
};

}  // namespace qmodules::safearea

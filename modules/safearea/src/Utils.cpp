/*
 * Turns the platform's safe area into insets and canvas units, and builds line lists that outline
 * or hatch it. The drawing functions append to the caller's list and work in screen pixels. The
 * hatching cuts each diagonal by its crossings with the screen and the safe area, which
 * LineCollision finds side by side.
 */
#include "qmodules/safearea/Utils.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qmodules::safearea {

SafeAreaOffsets Utils::GetSafeAreaOffsets() {
    const engine::PixelRect safe = engine::Platform::SafeArea();
    const engine::Vec2Int screen = engine::Platform::ScreenSize();
    // On a screen 1000 wide, a safe area at x 40 with width 920 gives 40 on the left and 1000 -
    // 960 = 40 on the right. Left and bottom are passed on unclamped.
    return {safe.x, std::max(static_cast<float>(screen.x) - (safe.x + safe.width), 0.0f), safe.y,
            std::max(static_cast<float>(screen.y) - (safe.y + safe.height), 0.0f)};
}

SafeAreaOffsets Utils::GetScaledSafeAreaOffsets(const engine::ui::Canvas& rootCanvas,
                                                const engine::Transform& transform) {
    const engine::Vec3 own = transform.WorldScale();
    const engine::Vec3 canvas = rootCanvas.GetTransform().WorldScale();
    const float factor = rootCanvas.ScaleFactor();
    // Dividing by the canvas's world scale removes the part both share. For a transform at the
    // canvas's own scale only 1 / factor remains, so 90 pixels at factor 2 become 45 units.
    const float fx = (own.x / canvas.x) / factor;
    const float fy = (own.y / canvas.y) / factor;
    return GetSafeAreaOffsets() * engine::Vec2{fx, fy};
}

std::string Utils::GenerateName(std::string_view prefix, bool left, bool right, bool bottom, bool top) {
    std::string sides;
    const auto add = [&sides](bool set, std::string_view name) {
        if (!set) return;
        if (!sides.empty()) sides += ", ";
        sides += name;
    };
    add(left, "left");
    add(right, "right");
    add(bottom, "bottom");
    add(top, "top");
    if (sides.empty()) return std::string(prefix);
    return std::string(prefix) + " (" + sides + ")";
}

engine::ui::Rect Utils::GetScreenRect(const engine::ui::RectTransform& transform) {
    return GetScreenRect(transform, {});
}

engine::ui::Rect Utils::GetScreenRect(const engine::ui::RectTransform& transform, const SafeAreaOffsets& offsets) {
    const engine::ui::Canvas* canvas = transform.GetCanvas();
    const float factor = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const engine::ui::Rect rect = transform.CanvasRect();
    // Offsets are already pixels, so they are applied after scaling: x 10, width 100, factor 2 and
    // 5 on each side run from 25 to 215, a width of 190. Offsets larger than the rectangle make
    // the size negative.
    const engine::Vec2 min{rect.x * factor + offsets.left, rect.y * factor + offsets.bottom};
    const engine::Vec2 max{(rect.x + rect.width) * factor - offsets.right,
                           (rect.y + rect.height) * factor - offsets.top};
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void Utils::DrawRect(std::vector<Line>& lines, const engine::ui::Rect& rect, engine::Color color) {
    const engine::Vec2 a = rect.Min();
    const engine::Vec2 c = rect.Max();
    const engine::Vec2 b{a.x, c.y};
    const engine::Vec2 d{c.x, a.y};
    // Goes round from the lower left by way of the upper left, each side starting where the last
    // one ended.
    lines.push_back({a, b, color});
    lines.push_back({b, c, color});
    lines.push_back({c, d, color});
    lines.push_back({d, a, color});
}

namespace {

engine::ui::Rect ScreenPixels() {
    const engine::Vec2Int screen = engine::Platform::ScreenSize();
    return {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

engine::ui::Rect SafePixels() {
    const engine::PixelRect safe = engine::Platform::SafeArea();
    return {safe.x, safe.y, safe.width, safe.height};
}

// The parameters (0..1 along a–b) where the segment crosses the sides of `rect`, in order.
std::vector<float> Crossings(engine::Vec2 a, engine::Vec2 b, const engine::ui::Rect& rect) {
    const engine::Vec2 lo = rect.Min();
    const engine::Vec2 hi = rect.Max();
    const engine::Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    std::vector<float> result;
    const float length = (b - a).Length();
    for (int i = 0; i < 4; ++i) {
        engine::Vec2 crossing;
        // The length test keeps a segment of no length from dividing by zero.
        if (Utils::LineCollision(a, b, corners[i], corners[(i + 1) % 4], crossing) && length > 0.0f) {
            result.push_back((crossing - a).Length() / length);
        }
    }
    // Sides are tested in corner order, not along the segment, and the caller relies on front and
    // back being the first and last crossing. A line through a corner can meet two sides there and
    // yield the same value twice.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

void Utils::DrawSafeAreaWithBorders(std::vector<Line>& lines) {
    DrawRect(lines, ScreenPixels(), SCREEN_COLOR);
    DrawRect(lines, SafePixels(), SAFE_AREA_COLOR);
}

void Utils::DrawSafeAreaGrid(std::vector<Line>& lines, float spacing, engine::Color color) {
    const engine::ui::Rect screen = ScreenPixels();
    const engine::ui::Rect safe = SafePixels();
    // Written this way round, a NaN spacing is refused too; a spacing of 0 would keep k from
    // advancing.
    if (!(spacing > 0.0f) || screen.width <= 0.0f || screen.height <= 0.0f) return;
    // 45° lines x − y = k across the screen, each cut where it passes through the safe area.
    const float extent = screen.width + screen.height;
    // Starting at -height covers the left edge as well: on a 1000 by 500 screen, k = -200 enters
    // at (0, 200) and leaves at (300, 500). Width plus height is long enough for each line to
    // reach the far side.
    for (float k = -screen.height; k <= screen.width; k += spacing) {
        const engine::Vec2 a{k, 0.0f};
        const engine::Vec2 b{k + extent, extent};
        std::vector<float> cuts = Crossings(a, b, screen);
        if (cuts.size() < 2) continue;
        const float enter = cuts.front();
        const float leave = cuts.back();
        // A line that merely touches a corner has no length on screen.
        if (leave <= enter) continue;
        const auto at = [&](float t) { return a + (b - a) * t; };
        const auto add = [&](float from, float to) {
            if (to > from) lines.push_back({at(from), at(to), color});
        };
        const std::vector<float> inner = Crossings(a, b, safe);
        if (inner.size() < 2) {
            add(enter, leave);
            continue;
        }
        // Draws the pieces before and after the safe area, held within the screen, and add drops
        // empty ones. With a 1000 by 500 screen and a safe area covering its lower 400 pixels, k =
        // 0 leaves only (400, 400) to (500, 500).
        add(enter, std::min(leave, inner.front()));
        add(std::max(enter, inner.back()), leave);
    }
}

bool Utils::LineCollision(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, engine::Vec2& crossing) {
    const engine::Vec2 r = b - a;
    const engine::Vec2 s = d - c;
    const float denominator = r.x * s.y - r.y * s.x;
    // Zero means parallel or without length, so overlapping segments on one line report no
    // crossing either.
    if (denominator == 0.0f) return false;
    const engine::Vec2 ac = c - a;
    // Solves a + r * t = c + s * u. For (0, 0)–(4, 4) and (0, 2)–(4, 2), t and u are both 0.5 and
    // the crossing is (2, 2).
    const float t = (ac.x * s.y - ac.y * s.x) / denominator;
    const float u = (ac.x * r.y - ac.y * r.x) / denominator;
    // Touching at an end point counts as crossing; on failure the output is left as it was.
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return false;
    crossing = a + r * t;
    return true;
}

}  // namespace qmodules::safearea

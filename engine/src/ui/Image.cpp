/*
 * Draws a sprite or plain rectangle, in full or up to a fraction, as a strip from one side or a
 * sector about the centre. FitRect first narrows the area to the picture's proportions if asked;
 * the fill then cuts area and picture coordinates alike, so the picture is uncovered rather than
 * squeezed. AddDrawItems emits strips as simple items and only partial sectors as meshes, while
 * OnPopulateMesh can build either shape for GetMesh.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Width over height of the picture; 0 when it has no proportions to keep.
float AspectOf(const Sprite& sprite) {
    if (sprite.IsEmpty()) return 0.0f;
    if (sprite.IsEmoji()) return 1.0f;
    if (sprite.region.width > 0 && sprite.region.height > 0)
        return static_cast<float>(sprite.region.width) / static_cast<float>(sprite.region.height);
    if (sprite.size.x > 0.0f && sprite.size.y > 0.0f) return sprite.size.x / sprite.size.y;
    return 0.0f;
}

// The part of `rect` a horizontal or vertical fill shows, and the matching part of the picture.
struct LinearFill {
    Rect rect;
    RectF uv;
};

// Any origin other than ORIGIN_RIGHT or ORIGIN_TOP fills from the left or the bottom. A quarter
// fill from the right of a 200 wide rectangle is 50 wide, starts 150 in and shows the picture from
// 0.75 on.
LinearFill FillLinear(const Rect& r, FillMethod method, int origin, float amount) {
    if (method == FillMethod::Horizontal) {
        const float w = r.width * amount;
        if (origin == Image::ORIGIN_RIGHT)
            return {{r.x + r.width - w, r.y, w, r.height}, {1.0f - amount, 0.0f, amount, 1.0f}};
        return {{r.x, r.y, w, r.height}, {0.0f, 0.0f, amount, 1.0f}};
    }
    const float h = r.height * amount;
    // Picture rows run downwards: the bottom strip is the end of the picture.
    if (origin == Image::ORIGIN_TOP) return {{r.x, r.y + r.height - h, r.width, h}, {0.0f, 0.0f, 1.0f, amount}};
    return {{r.x, r.y, r.width, h}, {0.0f, 1.0f - amount, 1.0f, amount}};
}

// A point on the edge of the unit square seen from its centre at `degrees` (counter-clockwise
// from the right, y up).
Vec2 SquareEdgePoint(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Stretches the direction until its longer component is 0.5, which lands on the edge: 45
    // degrees gives (1, 1). The divisor is at least about 0.7, so never zero.
    const float reach = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + reach * c, 0.5f + reach * s};
}

// The sector of the rectangle as a fan about its centre. Angles are taken in the unit square
// the rectangle is stretched from, so a quarter fill always reaches a corner.
void FillRadial(Mesh& mesh, const Rect& r, int origin, float amount, bool clockwise) {
    static constexpr std::array<float, 4> START{-90.0f, 0.0f, 90.0f, 180.0f};
    static constexpr std::array<float, 4> CORNERS{45.0f, 135.0f, 225.0f, 315.0f};
    // Origins 0 to 3 begin at the bottom, right, top and left; others are clamped.
    const float start = START[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
    const float sweep = 360.0f * amount;
    // Own space has y up as on screen, so clockwise on screen is towards smaller angles.
    const float direction = clockwise ? -1.0f : 1.0f;

    // Angles from the start, in order of sweep: both ends and up to four corners, which is why six
    // places suffice.
    std::array<float, 6> steps{};
    std::size_t count = 0;
    steps[count++] = 0.0f;
    std::array<float, 4> between{};
    std::size_t cornerCount = 0;
    for (float corner : CORNERS) {
        // Adding two full turns keeps fmod's argument positive, as the product can be as low as
        // -405.
        const float distance = std::fmod((corner - start) * direction + 720.0f, 360.0f);
        if (distance > 0.0f && distance < sweep) between[cornerCount++] = distance;
    }
    // CORNERS is not in sweep order for every origin: a counter-clockwise half from the bottom
    // finds 135 before 45. Sorted, the steps are 0, 45, 135 and 180, giving three triangles.
    std::sort(between.begin(), between.begin() + static_cast<std::ptrdiff_t>(cornerCount));
    for (std::size_t i = 0; i < cornerCount; ++i) steps[count++] = between[i];
    steps[count++] = sweep;

    auto place = [&r](Vec2 unit) { return Vec2{r.x + unit.x * r.width, r.y + unit.y * r.height}; };
    auto uvOf = [](Vec2 unit) { return Vec2{unit.x, 1.0f - unit.y}; };
    const Vec2 centre{0.5f, 0.5f};
    const int hub = mesh.AddVertex(place(centre), Color::White(), uvOf(centre));
    int previous = -1;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 unit = SquareEdgePoint(start + direction * steps[i]);
        const int vertex = mesh.AddVertex(place(unit), Color::White(), uvOf(unit));
        if (previous >= 0) mesh.AddTriangle(hub, previous, vertex);
        previous = vertex;
    }
}

}  // namespace

void Image::SetSprite(Sprite sprite) {
    m_sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    m_fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    m_fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN is handled apart because it compares false with both bounds and clamp would not stop it.
    m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    m_fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

// Shrinks one side only and shares the spare room by the pivot: a square picture in 200 by 100
// with pivot 0.5 becomes 100 wide and moves 50 right.
Rect Image::FitRect(const Rect& rect) const {
    const float aspect = AspectOf(m_sprite);
    if (!m_preserveAspect || aspect <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    const RectTransform* transform = GetRectTransform();
    const Vec2 pivot = transform != nullptr ? transform->Pivot() : Vec2{0.5f, 0.5f};
    Rect fitted = rect;
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x += (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y += (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

Rect Image::DrawnRect() const {
    const RectTransform* transform = GetRectTransform();
    return FitRect(transform != nullptr ? transform->GetRect() : Rect{});
}

void Image::OnPopulateMesh(Mesh& mesh, const Rect& rect) {
    const Rect fitted = FitRect(rect);
    // MeshFor has already cleared the mesh, so it stays empty at zero.
    if (m_fillAmount <= 0.0f) return;
    if (m_fillMethod == FillMethod::Radial360) {
        FillRadial(mesh, fitted, m_fillOrigin, m_fillAmount, m_fillClockwise);
        return;
    }
    const LinearFill fill = FillLinear(fitted, m_fillMethod, m_fillOrigin, m_fillAmount);
    mesh.AddQuad(fill.rect, Color::White(), fill.uv);
}

void Image::AddDrawItems(DrawContext& context) {
    if (m_fillAmount <= 0.0f) return;
    if (m_fillMethod == FillMethod::Radial360 && m_fillAmount < 1.0f) {
        if (context.Visible(context.ScreenRect())) context.AddMesh(MeshFor(context.LocalRect()), MainSprite());
        return;
    }
    // A full radial fill comes here too: with amount 1 the strip is the whole rectangle and
    // picture, whatever the origin.
    const LinearFill fill = FillLinear(FitRect(context.LocalRect()), m_fillMethod, m_fillOrigin, m_fillAmount);
    const RectF screen = context.ToScreen(fill.rect);
    if (screen.w <= 0.0f || screen.h <= 0.0f || !context.Visible(screen)) return;
    DrawItem& item = context.AddItem(m_sprite.IsEmpty() ? DrawKind::Rect : DrawKind::Sprite);
    item.rect = screen;
    if (!m_sprite.IsEmpty()) {
        // The item points at this image's own sprite, so the image has to outlive the item's use.
        item.sprite = &m_sprite;
        item.uv = fill.uv;
    }
}

}  // namespace engine::ui

/*
 * Builds the triangles of a rounded rectangle in screen pixels: shadow, gradient fill, soft edge
 * and stroke. AppendRoundedRect has BuildOutline trace the untransformed border once, then turns
 * and moves the points, and every layer is made from that one ring of positions and normals.
 * AppendBand makes the strips between two offsets of the ring. Layers are appended from back to
 * front, so later triangles cover earlier ones within the mesh.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct OutlinePoint {
    Vec2 position;  // relative to the centre, before the turn
    Vec2 normal;    // outward; its length makes an offset of 1 reach 1 pixel past the edge
};

// Corner arcs clockwise on the screen from the top-left; straight sides are cut into pieces no
// longer than `maxPiece` so that a dashed outline can switch on and off along them.
void BuildOutline(const RoundedRectMesh& shape, float radius, float maxPiece, std::vector<OutlinePoint>& outline) {
    outline.clear();
    const float hw = shape.size.x * 0.5f;
    const float hh = shape.size.y * 0.5f;
    // One step per 2.5 pixels of radius, between 2 and 12: a radius of 10 gives 4 steps and so 5
    // points. Up to half a pixel the corner is a single sharp point.
    const int steps = radius <= 0.5f ? 0 : std::clamp(static_cast<int>(std::ceil(radius / 2.5f)), 2, 12);
    // Corner centres and the angle each arc starts at (screen angles: y down, so clockwise).
    const Vec2 centres[4] = {{-hw + radius, -hh + radius},
                             {hw - radius, -hh + radius},
                             {hw - radius, hh - radius},
                             {-hw + radius, hh - radius}};
    const float starts[4] = {std::numbers::pi_v<float>, 1.5f * std::numbers::pi_v<float>, 0.0f,
                             0.5f * std::numbers::pi_v<float>};
    // Diagonals left at a length of about 1.41 on purpose: an offset of 1 then moves the corner
    // one pixel out from both of its sides, and bands keep their width there.
    const Vec2 sharp[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // By value: the points may lie in `outline`, which grows under them.
    auto addSide = [&](OutlinePoint from, OutlinePoint to) {
        // Without a piece length the sides stay whole, as the corner points alone are enough for
        // anything but dashes.
        if (maxPiece <= 0.0f) return;
        const float length = Vec2::Distance(from.position, to.position);
        const int pieces = static_cast<int>(std::ceil(length / maxPiece));
        // The direction from one point to the next, turned a quarter. Going clockwise on the
        // screen this points outward: along the top side, (1, 0) gives (0, -1), which is up.
        const Vec2 normal = Vec2{to.position.y - from.position.y, from.position.x - to.position.x}.Normalized();
        // Adds just the points between the ends, which the corners supply. A side of 25 with
        // pieces of at most 10 is cut in 3, giving points at one and two thirds.
        for (int k = 1; k < pieces; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(pieces);
            outline.push_back({Vec2::Lerp(from.position, to.position, t), normal});
        }
    };
    for (int c = 0; c < 4; ++c) {
        const std::size_t cornerStart = outline.size();
        if (steps == 0) {
            outline.push_back({centres[c] + sharp[c] * radius, sharp[c]});
        } else {
            for (int s = 0; s <= steps; ++s) {
                const float a =
                    starts[c] + 0.5f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(steps);
                const Vec2 n{std::cos(a), std::sin(a)};
                outline.push_back({centres[c] + n * radius, n});
            }
        }
        // The corner is already at the end of the list, but the points of the side belong before
        // it. So it is set aside, the side is added after the previous corner, and the corner is
        // put back.
        if (c > 0) {
            // The side from the previous corner's last point to this corner's first one.
            std::vector<OutlinePoint> corner(outline.begin() + static_cast<std::ptrdiff_t>(cornerStart), outline.end());
            outline.resize(cornerStart);
            addSide(outline.back(), corner.front());
            outline.insert(outline.end(), corner.begin(), corner.end());
        }
    }
    // Closes the ring from the last corner to the first point. That point is not repeated, because
    // the loops over the ring wrap round by modulo.
    if (!outline.empty()) {
        const OutlinePoint first = outline.front();
        addSide(outline.back(), first);
    }
}

// A closed band between two offsets of the outline, each with its own colour function.
template <typename InnerColor, typename OuterColor>
void AppendBand(const std::vector<Vec2>& placed, const std::vector<Vec2>& normals, float inner, float outer,
                InnerColor innerColor, OuterColor outerColor, std::vector<Vertex>& vertices, std::vector<int>& indices,
                const std::vector<bool>* pieceOn = nullptr) {
    const int n = static_cast<int>(placed.size());
    // Taken before anything is added, so the band can follow whatever the vectors already hold.
    // Point i owns two vertices: base + 2i inside and base + 2i + 1 outside.
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        vertices.push_back({placed[k] + normals[k] * inner, innerColor(i), {}});
        vertices.push_back({placed[k] + normals[k] * outer, outerColor(i), {}});
    }
    for (int i = 0; i < n; ++i) {
        // Piece i joins point i to the next. A piece switched off loses its triangles but keeps
        // its vertices, so the numbering stays regular.
        if (pieceOn != nullptr && !(*pieceOn)[static_cast<std::size_t>(i)]) continue;
        const int j = (i + 1) % n;
        const int a = base + 2 * i;
        const int b = base + 2 * j;
        for (int v : {a, a + 1, b + 1, a, b + 1, b}) indices.push_back(v);
    }
}

}  // namespace

// Adds to both vectors without clearing them, and its indices count from the vertices already
// there.
void AppendRoundedRect(const RoundedRectMesh& shape, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    // Written as a negated comparison so that NaN sizes are refused along with zero and negative
    // ones.
    if (!(shape.size.x > 0.0f) || !(shape.size.y > 0.0f)) return;
    // A larger radius would make the arcs overlap: 30 on a shape of 100 by 40 becomes 20, which
    // rounds the short ends fully.
    const float radius = std::clamp(shape.radius, 0.0f, std::min(shape.size.x, shape.size.y) * 0.5f);
    // Dashes without a positive length fall back to a solid stroke.
    const bool dashed = shape.dashed && shape.strokeWidth > 0.0f && shape.dashLength > 0.0f;
    // The working vectors are kept between calls to reuse their memory, one set per thread; their
    // contents matter only within a call.
    thread_local std::vector<OutlinePoint> outline;
    BuildOutline(shape, radius, dashed ? shape.dashLength * 0.5f : 0.0f, outline);

    const float c = std::cos(shape.angle);
    const float s = std::sin(shape.angle);
    // Rotation without the move to the centre, so it serves for normals as well as positions.
    auto turn = [c, s](Vec2 v) { return Vec2{v.x * c - v.y * s, v.x * s + v.y * c}; };
    thread_local std::vector<Vec2> placed;
    thread_local std::vector<Vec2> normals;
    placed.clear();
    normals.clear();
    for (const auto& p : outline) {
        placed.push_back(shape.center + turn(p.position));
        normals.push_back(turn(p.normal));
    }
    const float hh = shape.size.y * 0.5f;
    auto fillAt = [&](int i) {
        // Uses the position before the turn, so the gradient rotates with the shape. At a height
        // of 40, y = -10 gives 0.25.
        const float t = std::clamp((outline[static_cast<std::size_t>(i)].position.y + hh) / shape.size.y, 0.0f, 1.0f);
        return Color::Lerp(shape.fillTop, shape.fillBottom, t);
    };
    const int n = static_cast<int>(placed.size());

    if (shape.shadow.a > 0.0f) {
        const float soft = std::max(shape.shadowSoftness, shape.feather);
        const int centre = static_cast<int>(vertices.size());
        vertices.push_back({shape.center + shape.shadowOffset, shape.shadow, {}});
        thread_local std::vector<Vec2> shifted;
        shifted.clear();
        for (const Vec2& p : placed) shifted.push_back(p + shape.shadowOffset);
        // The solid part stops half the softness inside the edge and fades out as far outside.
        AppendBand(
            shifted, normals, -soft * 0.5f, soft * 0.5f, [&](int) { return shape.shadow; },
            [&](int) { return shape.shadow.WithAlpha(0.0f); }, vertices, indices);
        // The band above was added right after the centre vertex, with its inner points at even
        // places, so the solid middle of the shadow is a fan over those.
        const int ring = centre + 1;
        for (int i = 0; i < n; ++i) {
            for (int v : {centre, ring + 2 * i, ring + 2 * ((i + 1) % n)}) indices.push_back(v);
        }
    }

    const bool solidStroke = shape.strokeWidth > 0.0f && !dashed;
    const int centre = static_cast<int>(vertices.size());
    // A fan from the centre fills the shape, which works because the outline is convex. The centre
    // takes the colour halfway down the gradient to match the rim around it.
    vertices.push_back({shape.center, Color::Lerp(shape.fillTop, shape.fillBottom, 0.5f), {}});
    for (int i = 0; i < n; ++i) vertices.push_back({placed[static_cast<std::size_t>(i)], fillAt(i), {}});
    for (int i = 0; i < n; ++i) {
        for (int v : {centre, centre + 1 + i, centre + 1 + (i + 1) % n}) indices.push_back(v);
    }
    // The smooth edge takes the colour of what lies along the edge: the outline or the fill.
    auto edge = [&](int i) { return solidStroke ? shape.stroke : fillAt(i); };
    AppendBand(
        placed, normals, 0.0f, shape.feather, edge, [&](int i) { return edge(i).WithAlpha(0.0f); }, vertices, indices);

    if (shape.strokeWidth > 0.0f) {
        // The stroke grows inward from the edge, so it does not enlarge the shape. It stops at
        // half the shorter side, where the strokes from opposite sides meet.
        const float width = std::min(shape.strokeWidth, std::min(shape.size.x, shape.size.y) * 0.5f);
        thread_local std::vector<bool> on;
        on.assign(static_cast<std::size_t>(n), true);
        if (dashed) {
            float travelled = 0.0f;
            for (int i = 0; i < n; ++i) {
                const auto k = static_cast<std::size_t>(i);
                // Piece n - 1 runs back to point 0, matching the pieces of AppendBand.
                const float length = Vec2::Distance(placed[k], placed[static_cast<std::size_t>((i + 1) % n)]);
                const float middle = travelled + length * 0.5f;
                // The middle of the piece decides for all of it. With a dash of 10 the pieces are
                // at most 5 long: middles at 2.5 and 7.5 are drawn, 12.5 and 17.5 are not, and
                // 22.5 starts the next dash.
                on[k] = std::fmod(middle, 2.0f * shape.dashLength) < shape.dashLength;
                travelled += length;
            }
        }
        AppendBand(
            placed, normals, -width, 0.0f, [&](int) { return shape.stroke; }, [&](int) { return shape.stroke; },
            vertices, indices, &on);
    }
}

}  // namespace engine

/*
 * Turns a polygon's settings, corners and size, gathered in a Key, into vertices and triangles.
 * FillMesh has ShapeGenerator compute one outline, then adds copies of it as rings, each pushed in
 * or out along the vertex normals, and joins them with triangles. Shadow, body and stroke follow
 * in that order, all at z 0, so triangle order decides what lies on top. Each ring adds exactly n
 * vertices and is known by its index, so its first vertex is index * n; a stray vertex in between
 * would shift the later rings. AddMesh and RemoveMesh go through the shared MeshCache, which calls
 * FillMesh on a miss.
 */
#include "qmodules/polygons/MeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qmodules/polygons/MeshCache.h"

namespace qmodules::polygons {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Reaches √2 at a right angle, where the bisector must go that much further to keep a ring
// `offset` away from both edges.
constexpr float DEVIATION_STRETCH = 0.41421354f;

constexpr Color ZERO_COLOR{0.0f, 0.0f, 0.0f, 0.0f};
constexpr LineWidth ZERO_LINE{0.0f, OutlinePosition::Outside};

// A disabled part enters the key with zero widths. CalculateRingOffsets relies on this for the
// body, whose soft width it reads without asking hasBody.
constexpr BodySettings ZeroBody() { return {false, ZERO_COLOR, ZERO_LINE}; }
constexpr StrokeSettings ZeroStroke() {
    return {false, ZERO_LINE, ZERO_COLOR, ZERO_LINE, StrokeTilingSettings{false, {}, {}, false}};
}
constexpr ShadowSettings ZeroShadow() { return {false, 0.0f, 0.0f, 0.0f, ZERO_COLOR, ZERO_LINE}; }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Normals point outwards, so a positive offset grows the ring and a negative one shrinks it. An
// offset of 2 at a square corner moves the vertex 2.83 along the bisector, which is 2 away from
// each edge.
Vec3 RingPosition(const ShapeGenerator::Vertex& p, float offset, Vec2 moveOffset) {
    const Vec2 at = moveOffset + p.position + p.normal * (offset * (1.0f + DEVIATION_STRETCH * p.deviationRatio));
    return {at, 0.0f};
}

}  // namespace

// ---- Key -------------------------------------------------------------------------------------

MeshGenerator::Key::Key(const BodySettings& body_, const StrokeSettings& stroke_, const ShadowSettings& shadow_,
                        const VerticesSettings& vertices_, std::span<const ShapeGenerator::Corner> corners_, Vec2 size_)
    : m_body(body_.hasBody() ? body_ : ZeroBody()),
      m_stroke(stroke_.hasStroke() ? stroke_ : ZeroStroke()),
      m_shadow(shadow_.hasShadow() ? shadow_ : ZeroShadow()),
      m_vertices(vertices_),
      m_corners(corners_.begin(), corners_.end()),
      m_size(size_),
      m_cornersLength(static_cast<int>(corners_.size())) {
    std::size_t hash = body_.GetHashCode() ^ stroke_.GetHashCode() ^ shadow_.GetHashCode() ^
                       HashOf(vertices_.unitsPerVertexInRounds()) ^ HashOf(vertices_.maxVerticesInRound()) ^
                       HashOf(size_.x) ^ (HashOf(size_.y) << 2);
    // XOR ignores the order of the corners; the pairwise comparison in operator== tells reordered
    // ones apart.
    for (const auto& corner : corners_) hash ^= corner.GetHashCode();
    m_hashCode = hash;
}

bool MeshGenerator::Key::operator==(const Key& other) const {
    if (m_hashCode != other.m_hashCode || !ApproximatelyEqual(m_size, other.m_size) ||
        m_cornersLength != other.m_cornersLength) {
        return false;
    }
    if (!(m_body == other.m_body) || !(m_stroke == other.m_stroke) || !(m_shadow == other.m_shadow) ||
        !(m_vertices == other.m_vertices)) {
        return false;
    }
    return std::equal(m_corners.begin(), m_corners.end(), other.m_corners.begin(), other.m_corners.end());
}

// ---- Ring offsets ----------------------------------------------------------------------------

MeshGenerator::RingOffsets MeshGenerator::CalculateRingOffsets(const Key& key) {
    const StrokeSettings& stroke = key.stroke();
    const BodySettings& body = key.body();
    const float w = stroke.hasStroke() ? stroke.width() : 0.0f;
    const float aa = stroke.hasStroke() ? stroke.antialiasingWidth() : 0.0f;
    const float bodyAa = body.antialiasingWidth();

    // Offsets are measured from the polygon's edge, negative inwards. For a width of 3 and a side
    // factor of -0.5, centre is -1.5 and the line runs from -3 to 0.
    const float centre = w * PositionToCenter(stroke.position());
    const float innerEdge = centre - w * 0.5f;
    const float aaShift = aa * PositionToCenter(stroke.antialiasingPosition());
    const float bodyMiddle = innerEdge + bodyAa * PositionToCenter(body.antialiasingPosition());

    RingOffsets r;
    r.body = bodyMiddle - bodyAa * 0.5f;
    r.bodyAntialiasing = bodyMiddle + bodyAa * 0.5f;
    // Half of the soft edge eats into the line: with the numbers above and a soft width of 1 at
    // factor 0, the solid band runs from -2.5 to -0.5 and the fades end at -3.5 and 0.5. The
    // limits at `centre` keep the band from turning inside out when the soft edge is wider than
    // the line.
    r.strokeInner = std::min(centre, innerEdge - aaShift + aa * 0.5f);
    r.strokeInnerAntialiasing = innerEdge - aaShift - aa * 0.5f;
    r.strokeOuter = std::max(centre, centre + w * 0.5f + aaShift - aa * 0.5f);
    r.strokeOuterAntialiasing = centre + w * 0.5f + aaShift + aa * 0.5f;
    if (key.strokeConnectedToBody()) {
        // The body's soft edge is the stroke's inner edge: one band blends body into stroke.
        const float joint = std::min(bodyMiddle + bodyAa * 0.5f, centre);
        r.strokeInner = joint;
        r.strokeInnerAntialiasing = joint;
        r.bodyAntialiasing = joint;
    }
    return r;
}

// ---- Rings and fills -------------------------------------------------------------------------

int MeshGenerator::AddRing(CustomVertexHelper& vertexHelper, std::span<const ShapeGenerator::Vertex> outline,
                           float offset, Vec2 moveOffset, const Color& colorMultiplier, bool useVertexColor,
                           int& ringIndex) {
    for (const auto& p : outline) {
        const Color color = useVertexColor ? Multiply(colorMultiplier, p.color) : colorMultiplier;
        vertexHelper.AddVert(RingPosition(p, offset, moveOffset), color, p.uv);
    }
    return ringIndex++;
}

int MeshGenerator::AddRing(CustomVertexHelper& vertexHelper, std::span<const ShapeGenerator::Vertex> outline,
                           float offset, Vec2 moveOffset, const UvTransformation& uvTransformation, const Color& color,
                           int& ringIndex) {
    for (const auto& p : outline) {
        vertexHelper.AddVert(RingPosition(p, offset, moveOffset), color, uvTransformation.Apply(p.uv));
    }
    return ringIndex++;
}

// A fan around the ring's first vertex, which covers the shape exactly only because the outline is
// convex. Four vertices give (0, 1, 2) and (0, 2, 3); fewer than three give nothing.
void MeshGenerator::FillCircle(CustomVertexHelper& vertexHelper, int ringIndex, int n) {
    const int base = ringIndex * n;
    for (int j = 1; j <= n - 2; ++j) vertexHelper.AddTriangle(base, base + j, base + j + 1);
}

// `first` must be the ring nearer the middle: swapping the two would reverse the winding against
// FillCircle. The modulo closes the band from the last vertex to the first; for a tiled outline,
// whose last vertex repeats the first, that closing piece has no area.
void MeshGenerator::FillRing(CustomVertexHelper& vertexHelper, int n, int first, int second) {
    const int f = first * n;
    const int s = second * n;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        vertexHelper.AddTriangle(f + i, s + j, f + j);
        vertexHelper.AddTriangle(f + i, s + i, s + j);
    }
}

// ---- The mesh --------------------------------------------------------------------------------

void MeshGenerator::FillMesh(const Key& key, CustomVertexHelper& vertexHelper) {
    vertexHelper.Clear();
    const BodySettings& body = key.body();
    const StrokeSettings& stroke = key.stroke();
    const ShadowSettings& shadow = key.shadow();

    std::vector<ShapeGenerator::Vertex>& outline = m_shapeCache;
    // Throws std::invalid_argument when the corners run the wrong way round; MeshCache::AddMesh
    // then puts the storage back.
    ShapeGenerator::CalculateShape(outline, key.corners(), key.size(), stroke.hasStroke() && stroke.tiling(),
                                   key.vertices().unitsPerVertexInRounds(), key.vertices().maxVerticesInRound());
    const int n = static_cast<int>(outline.size());
    // Corners that are not convex yield an empty outline and thus an empty mesh.
    if (n == 0) return;

    const RingOffsets offsets = CalculateRingOffsets(key);
    int ringIndex = 0;

    if (shadow.hasShadow()) {
        const float radians = shadow.angle() * std::numbers::pi_v<float> / 180.0f;
        // Angles count in degrees from the x axis: offset 10 at 90 degrees moves the shadow by (0,
        // 10).
        const Vec2 move{shadow.offset() * std::cos(radians), shadow.offset() * std::sin(radians)};
        const float aa = shadow.antialiasingWidth();
        const float middle = aa * PositionToCenter(shadow.antialiasingPosition());
        const int solid =
            AddRing(vertexHelper, outline, middle - aa * 0.5f + shadow.width(), move, shadow.color(), false, ringIndex);
        FillCircle(vertexHelper, solid, n);
        if (aa > 0.0f) {
            const int soft = AddRing(vertexHelper, outline, middle + aa * 0.5f + shadow.width(), move,
                                     shadow.color().WithAlpha(0.0f), false, ringIndex);
            FillRing(vertexHelper, n, solid, soft);
        }
    }

    int bodyRing = -1;
    if (body.hasBody()) {
        bodyRing = AddRing(vertexHelper, outline, offsets.body, {}, body.color(), true, ringIndex);
        FillCircle(vertexHelper, bodyRing, n);
        // With a stroke present, the band from the body ring to the stroke's inner ring takes the
        // place of this fade.
        if (body.antialiasingWidth() > 0.0f && !stroke.hasStroke()) {
            const int soft = AddRing(vertexHelper, outline, offsets.bodyAntialiasing, {}, body.color().WithAlpha(0.0f),
                                     true, ringIndex);
            FillRing(vertexHelper, n, bodyRing, soft);
        }
    }

    if (stroke.hasStroke()) {
        UvTransformation inner = UvTransformation::Identity();
        UvTransformation outer = inner;
        if (stroke.tiling()) {
            const UvTransformation turn = stroke.tilingRotate() ? UvTransformation::Rotate90() : UvTransformation{};
            inner = turn * UvTransformation::Translate(stroke.tilingOffset()) *
                    UvTransformation::Scale(stroke.tilingScale());
            // Every vertex of a tiled outline has v = 0, so without the extra step of one in v
            // both edges of the line would read the same strip of texture.
            outer = inner * UvTransformation::Translate({0.0f, 1.0f});
        }
        const Color& color = stroke.color();
        const Color clear = color.WithAlpha(0.0f);
        const bool hasAa = stroke.antialiasingWidth() > 0.0f;
        const bool connected = body.hasBody();
        // A line of width 0 with a soft edge at factor 0 and no body has both rings at offset 0;
        // no band is built then, and the inner ring doubles as the outer one.
        const bool hasBand = offsets.strokeInner < offsets.strokeOuter;

        int innerRing = -1;
        if (hasAa || hasBand || connected) {
            innerRing = AddRing(vertexHelper, outline, offsets.strokeInner, {}, inner, color, ringIndex);
        }
        const int outerRing =
            hasBand ? AddRing(vertexHelper, outline, offsets.strokeOuter, {}, outer, color, ringIndex) : innerRing;
        if (connected) FillRing(vertexHelper, n, bodyRing, innerRing);
        if (hasBand) FillRing(vertexHelper, n, innerRing, outerRing);
        if (hasAa && !connected) {
            const int soft =
                AddRing(vertexHelper, outline, offsets.strokeInnerAntialiasing, {}, inner, clear, ringIndex);
            // The soft ring lies further in than the inner ring here, hence it comes first.
            FillRing(vertexHelper, n, soft, innerRing);
        }
        if (hasAa) {
            const int soft =
                AddRing(vertexHelper, outline, offsets.strokeOuterAntialiasing, {}, outer, clear, ringIndex);
            FillRing(vertexHelper, n, outerRing, soft);
        }
    }
}

// ---- The shared cache ------------------------------------------------------------------------

std::shared_ptr<const CustomVertexHelper> MeshGenerator::AddMesh(MeshOwner owner, const std::optional<Key>& previousKey,
                                                                 const Key& key) {
    return MeshCache::Shared().AddMesh(owner, previousKey, key);
}

void MeshGenerator::RemoveMesh(MeshOwner owner, const Key& key) { MeshCache::Shared().RemoveMesh(owner, key); }

}  // namespace qmodules::polygons

/*
 * Turns a polygon's corners into the outline that MeshGenerator copies into rings. CalculateShape
 * first checks the corner order, then walks the corners and puts out either one vertex or, through
 * AddArc, a run of points for a rounding. Only when the positions are known does
 * GenerateAdditionalVertexData fill in normals, deviation and texture coordinates, because normals
 * and deviation depend on a vertex's neighbours. The corners must run so that the outside lies on
 * the left of each edge.
 */
#include "qmodules/polygons/ShapeGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace qmodules::polygons {

using engine::Vec2;

namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

// A quarter turn to the left, which is the outward side: an edge going up, (0, 1), gives (-1, 0).
constexpr Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

Vec2 NormalizedAbove(Vec2 v, float minLength) {
    const float length = v.Length();
    return length > minLength ? v / length : Vec2{};
}

// Two arcs share a point only where both reach the middle of the edge between them; the relative
// slack absorbs the rounding of edge lengths that are equal on paper.
bool ReachesMiddle(float tangentLength, float edgeLength) {
    return tangentLength >= 0.5f * edgeLength * (1.0f - 1e-5f);
}

}  // namespace

ShapeGenerator::ConvexStatus ShapeGenerator::CheckPolygonIsConvex(std::span<const Corner> corners, Vec2 rectSize) {
    return CheckConvexity(corners.size(), [&](std::size_t i) { return corners[i].GetPosition(rectSize); });
}

void ShapeGenerator::CalculateShape(std::vector<Vertex>& vertices, std::span<const Corner> corners, Vec2 size,
                                    bool tiledUv, float unitsPerVertexInRounds, int maxVerticesInRound) {
    vertices.clear();
    switch (CheckPolygonIsConvex(corners, size)) {
        case ConvexStatus::NonConvex:
            return;
        case ConvexStatus::ReversedConvex:
            throw std::invalid_argument(ORDERING_ERROR);
        case ConvexStatus::Convex:
            break;
    }

    const std::size_t n = corners.size();
    bool firstStartsAtMiddle = false;
    bool previousEndsAtMiddle = false;
    // Starting at the last corner lets the first corner walked see its predecessor's arc last.
    for (std::size_t step = 0; step < n; ++step) {
        const std::size_t index = (step + n - 1) % n;
        const Corner& corner = corners[index];
        const Vec2 p0 = corners[(index + n - 1) % n].GetPosition(size);
        const Vec2 p1 = corner.GetPosition(size);
        const Vec2 p2 = corners[(index + 1) % n].GetPosition(size);

        const float l1 = (p1 - p0).Length();
        const float l2 = (p2 - p1).Length();
        const Vec2 e1 = (p1 - p0).Normalized();
        const Vec2 e2 = (p2 - p1).Normalized();
        const Vec2 outward = NormalizedAbove(Perpendicular(e1) + Perpendicular(e2), 1e-5f);
        // Inner angle between the two edges, pi / 2 at a square corner; the clamp keeps rounding
        // from pushing the cosine outside the range of acos.
        const float angle =
            l1 * l2 < 1e-15f ? 0.0f : std::acos(std::clamp(Vec2::Dot(p0 - p1, p2 - p1) / (l1 * l2), -1.0f, 1.0f));

        // No arc may use more than half of an edge, so the arcs at both its ends can't overlap. On
        // edges of 100 and 40, a percentage value of 0.5 asks for 10 of the allowed 20.
        const float halfShorterEdge = std::min(l1, l2) * 0.5f;
        const float requested = corner.isPercentValue ? corner.value * halfShorterEdge : corner.value;
        // On a nearly straight corner tan(half) would grow without bound, so it stays a plain
        // vertex.
        const bool straight = std::fabs(angle * 0.5f - std::numbers::pi_v<float> * 0.5f) <= 0.001f;
        const float tangent = straight ? 0.0f : std::min(requested, halfShorterEdge);

        if (tangent > 0.0f) {
            const float half = angle * 0.5f;
            // The arc touches both edges `tangent` away from the corner. At a square corner a
            // tangent of 10 gives radius 10 and a centre 14.14 away along the bisector.
            const float radius = tangent * std::tan(half);
            const Vec2 centre = p1 - outward * (tangent / std::cos(half));
            const bool startsAtMiddle = ReachesMiddle(tangent, l1);
            const bool endsAtMiddle = ReachesMiddle(tangent, l2);
            if (step == 0) firstStartsAtMiddle = startsAtMiddle;
            // Two full roundings meet in one point; emitting it twice would give an edge of no
            // length and a false normal there. The last arc checks against the first for the same
            // reason.
            const bool skipFirst = step > 0 && previousEndsAtMiddle && startsAtMiddle;
            const bool skipLast = step + 1 == n && n > 1 && firstStartsAtMiddle && endsAtMiddle;
            AddArc(vertices, angle, -outward, centre, radius, skipFirst, skipLast, unitsPerVertexInRounds,
                   maxVerticesInRound, corner.color);
            previousEndsAtMiddle = endsAtMiddle;
        } else {
            vertices.push_back(Vertex{p1, {}, {}, 0.0f, corner.color});
            if (step == 0) firstStartsAtMiddle = false;
            previousEndsAtMiddle = false;
        }
    }

    GenerateAdditionalVertexData(vertices, size, tiledUv);
}

int ShapeGenerator::GetArcSegmentCount(float arcLength, float unitsPerVertexInRounds, int maxVerticesInRound) {
    if (!(unitsPerVertexInRounds > 0.0f)) return 4;
    const double perUnit = static_cast<double>(arcLength) / unitsPerVertexInRounds;
    if (!std::isfinite(perUnit)) return 4;
    const double segments = std::nearbyint(perUnit);  // ties to even in the default rounding mode
    if (segments < 4.0) return 4;
    // Limited while still a double, since a huge count would not fit the int.
    return static_cast<int>(std::min(segments, static_cast<double>(maxVerticesInRound)));
}

void ShapeGenerator::AddArc(std::vector<Vertex>& vertices, float vertexAngle, Vec2 normal, Vec2 position, float radius,
                            bool previousArkIsFull, bool nextArkIsFull, float unitsPerVertexInRounds,
                            int maxVerticesInRound, const engine::Color& color) {
    const float turnDegrees = 180.0f - vertexAngle * RAD_TO_DEG;
    const int segments =
        GetArcSegmentCount(turnDegrees * DEG_TO_RAD * radius, unitsPerVertexInRounds, maxVerticesInRound);

    const float normalLength = normal.Length();
    float normalDegrees = 0.0f;
    if (normalLength > 0.0f) {
        normalDegrees = std::acos(std::clamp(normal.x / normalLength, -1.0f, 1.0f)) * RAD_TO_DEG;
        if (normal.y < 0.0f) normalDegrees = -normalDegrees;
    }
    // Angles fall from start to end. With y pointing up, a square top left corner has its inward
    // normal at -45, so the arc starts at 180, on the left edge, and ends at 90, on the top edge.
    const float startDegrees = normalDegrees + 180.0f + turnDegrees * 0.5f;
    // A count below one (an unvalidated maximum) emits at most the start point, never a division by zero.
    const float stepDegrees = segments > 0 ? -turnDegrees / static_cast<float>(segments) : 0.0f;

    const int first = previousArkIsFull ? 1 : 0;
    const int last = nextArkIsFull ? segments - 1 : segments;
    for (int i = first; i <= last; ++i) {
        const float radians = (startDegrees + stepDegrees * static_cast<float>(i)) * DEG_TO_RAD;
        const Vec2 point = position + Vec2{std::cos(radians), std::sin(radians)} * radius;
        vertices.push_back(Vertex{point, {}, {}, 0.0f, color});
    }
}

void ShapeGenerator::GenerateAdditionalVertexData(std::vector<Vertex>& vertices, Vec2 size, bool tiledUv) {
    const std::size_t n = vertices.size();
    if (n == 0) return;

    float perimeter = tiledUv ? GetLength(vertices, n) : 0.0f;
    // Keeps the division below defined when all points coincide.
    if (perimeter == 0.0f) perimeter = 1.0f;
    float travelled = 0.0f;

    for (std::size_t i = 0; i < n; ++i) {
        Vertex& v = vertices[i];
        const Vec2 p = v.position;
        const Vec2 predecessor = vertices[(i + n - 1) % n].position;
        const Vec2 successor = vertices[(i + 1) % n].position;

        const Vec2 incoming = NormalizedAbove(p - predecessor, 1e-5f);
        const Vec2 fromSuccessor = (p - successor).Normalized();
        const Vec2 sum = incoming + fromSuccessor;
        // On a straight run the two directions cancel out, and the left side of the next edge is
        // used instead.
        if (sum.SqrLength() > std::numeric_limits<float>::denorm_min()) {
            v.normal = sum.Normalized();
        } else {
            v.normal = Perpendicular((successor - p).Normalized());
        }
        // 0 on a straight run, 1 at a right angle; RingPosition in MeshGenerator stretches its
        // offset by this.
        v.deviationRatio = 1.0f - std::fabs(Vec2::Dot(incoming, fromSuccessor));

        if (tiledUv) {
            if (i > 0) travelled += (p - vertices[i - 1].position).Length();
            v.uv = {travelled / perimeter, 0.0f};
        } else {
            // A rectangle collapsed to nothing in one direction maps to the texture's middle.
            v.uv = {size.x != 0.0f ? p.x / size.x + 0.5f : 0.5f, size.y != 0.0f ? p.y / size.y + 0.5f : 0.5f};
        }
    }

    if (tiledUv) {
        // Without a second copy of the first vertex at u = 1, the texture on the last edge would
        // run backwards to 0. A 30 by 20 rectangle in default corner order gets u = 0, 0.3, 0.5,
        // 0.8 and then 1.
        Vertex closing = vertices.front();
        closing.uv.x = 1.0f;
        vertices.push_back(closing);
    }
}

float ShapeGenerator::GetLength(std::span<const Vertex> vertices, std::size_t count) {
    count = std::min(count, vertices.size());
    float length = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // The wrap counts the closing edge too, so the result is the full perimeter.
        length += (vertices[(i + 1) % count].position - vertices[i].position).Length();
    }
    return length;
}

}  // namespace qmodules::polygons

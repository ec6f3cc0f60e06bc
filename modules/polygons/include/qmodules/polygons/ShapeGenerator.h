#pragma once
// The outline of a convex polygon with rounded corners, as a closed list of points.

#include <concepts>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vec.h"
#include "qmodules/polygons/ValueEquality.h"

namespace qmodules::polygons {

/// Anything that exposes a 2-D `position`, such as an outline point.
template <typename T>
concept IPositionHolder = requires(const T& t) {
    { t.position } -> std::convertible_to<engine::Vec2>;
};

/// Builds the outline of a convex polygon: rounded corners as arcs, then normals, deviation and
/// texture coordinates for every point.
class ShapeGenerator {
public:
    /// One corner, placed relative to a rectangle, with its own rounding and colour.
    struct Corner {
        engine::Vec2 offset{};
        /// 0..1 across the rectangle; (0, 0) is its lower left.
        engine::Vec2 anchor{};
        /// Rounding: the distance from the corner to where the arc meets each edge, in units, or
        /// as a fraction of half the shorter adjacent edge when `isPercentValue`.
        float value = 0.0f;
        bool isPercentValue = false;
        /// Multiplies the body colour near this corner.
        engine::Color color = engine::Color::White();
        /// False for corners stored before they carried a colour.
        bool m_hasColorSerializedData = false;

        static Corner Create(engine::Vec2 offset_, engine::Vec2 anchor_, float value_, bool isPercentValue_,
                             engine::Color color_ = engine::Color::White()) {
            return {offset_, anchor_, value_, isPercentValue_, color_, true};
        }

        engine::Vec2 GetPosition(engine::Vec2 rectSize) const {
            return {rectSize.x * (anchor.x - 0.5f) + offset.x, rectSize.y * (anchor.y - 0.5f) + offset.y};
        }
        /// Keeps the anchor and moves the offset so that the corner lands on `position`.
        void SetPosition(engine::Vec2 rectSize, engine::Vec2 position) {
            offset = position - engine::Vec2{rectSize.x * (anchor.x - 0.5f), rectSize.y * (anchor.y - 0.5f)};
        }
        /// After reading stored data: a corner stored without a colour draws as before, in white.
        void OnAfterDeserialize() {
            if (m_hasColorSerializedData) return;
            color = engine::Color::White();
            m_hasColorSerializedData = true;
        }

        /// Same geometry and colour; whether the colour was stored does not change the mesh.
        bool operator==(const Corner& o) const {
            return ApproximatelyEqual(offset, o.offset) && ApproximatelyEqual(anchor, o.anchor) && value == o.value &&
                   isPercentValue == o.isPercentValue && ApproximatelyEqual(color, o.color);
        }
        std::size_t GetHashCode() const {
            return HashOf(offset) ^ (HashOf(anchor) << 2) ^ (HashOf(value) >> 2) ^ (HashOf(isPercentValue) >> 1) ^
                   (HashOf(color) << 1);
        }
    };

    /// One outline point.
    struct Vertex {
        engine::Vec2 position{};
        /// Unit outward bisector.
        engine::Vec2 normal{};
        engine::Vec2 uv{};
        /// 0 on a straight run, 1 at a right angle.
        float deviationRatio = 0.0f;
        engine::Color color = engine::Color::White();
    };

    enum class ConvexStatus : int {
        NonConvex = 0,
        /// Corners run clockwise (y up).
        Convex = 1,
        /// Corners run counter-clockwise.
        ReversedConvex = 2,
    };

    /// The message of the error raised for counter-clockwise corners.
    static constexpr const char* ORDERING_ERROR = "Incorrect vertices ordering in convex polygon";

    /// Fills `vertices` with the outline: empty for a non-convex polygon; throws
    /// std::invalid_argument with ORDERING_ERROR for counter-clockwise corners. With `tiledUv` the
    /// texture x runs 0..1 once around the outline, and the first point is repeated at the end.
    static void CalculateShape(std::vector<Vertex>& vertices, std::span<const Corner> corners, engine::Vec2 size,
                               bool tiledUv, float unitsPerVertexInRounds, int maxVerticesInRound);

    static ConvexStatus CheckPolygonIsConvex(std::span<const Corner> corners, engine::Vec2 rectSize);

    template <IPositionHolder T>
    static ConvexStatus CheckPolygonIsConvex(std::span<const T> points) {
        return CheckConvexity(points.size(), [&](std::size_t i) { return engine::Vec2(points[i].position); });
    }

    /// Appends one rounded corner: the arc about `position` of `radius`, turning 180° − `vertexAngle`
    /// (radians) around the inward bisector `normal`. `previousArkIsFull` leaves out the first point
    /// and `nextArkIsFull` the last one, where a neighbouring arc already emits it.
    static void AddArc(std::vector<Vertex>& vertices, float vertexAngle, engine::Vec2 normal, engine::Vec2 position,
                       float radius, bool previousArkIsFull, bool nextArkIsFull, float unitsPerVertexInRounds,
                       int maxVerticesInRound, const engine::Color& color);

    /// Segments of an arc of `arcLength`: one per `unitsPerVertexInRounds`, at least 4 and otherwise
    /// at most `maxVerticesInRound`.
    static int GetArcSegmentCount(float arcLength, float unitsPerVertexInRounds, int maxVerticesInRound);

    /// Normals, deviation ratios and texture coordinates of every outline point.
    static void GenerateAdditionalVertexData(std::vector<Vertex>& vertices, engine::Vec2 size, bool tiledUv);

    /// Closed perimeter of the first `count` points.
    static float GetLength(std::span<const Vertex> vertices, std::size_t count);

    static constexpr float CrossProductLength(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) {
        return (a - b).x * (c - b).y - (a - b).y * (c - b).x;
    }

private:
    template <typename PositionAt>
    static ConvexStatus CheckConvexity(std::size_t count, PositionAt positionAt) {
        if (count < 3) return ConvexStatus::NonConvex;
        bool gotNegative = false;
        bool gotPositive = false;
        for (std::size_t i = 0; i < count; ++i) {
            const float cross =
                CrossProductLength(positionAt(i), positionAt((i + 1) % count), positionAt((i + 2) % count));
            if (cross < 0.0f)
                gotNegative = true;
            else if (cross > 0.0f)
                gotPositive = true;
            if (gotNegative && gotPositive) return ConvexStatus::NonConvex;
        }
        return gotNegative ? ConvexStatus::ReversedConvex : ConvexStatus::Convex;
    }
};

}  // namespace qmodules::polygons

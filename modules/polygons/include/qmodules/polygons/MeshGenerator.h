#pragma once
// Turns a polygon's settings into a mesh of rings (shadow, body, stroke and their soft edges), and
// hands out meshes shared between every polygon with equal settings.
//
// Sections: Key (what a mesh depends on), ring offsets, rings and fills, the mesh, the shared cache.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vec.h"
#include "qmodules/polygons/BodySettings.h"
#include "qmodules/polygons/CustomVertexHelper.h"
#include "qmodules/polygons/ShadowSettings.h"
#include "qmodules/polygons/ShapeGenerator.h"
#include "qmodules/polygons/StrokeSettings.h"
#include "qmodules/polygons/VerticesSettings.h"

namespace qmodules::polygons {

/// Identity of a user of a cached mesh (the polygon component passes itself); never dereferenced.
using MeshOwner = const void*;

/// Builds polygon meshes from their settings and shares equal ones through the process-wide cache.
class MeshGenerator {
public:
    /// Everything a mesh depends on. Parts that are switched off are kept as all-zero records, so
    /// that their hidden values do not split equal meshes apart in the comparison.
    class Key {
    public:
        Key(const BodySettings& body_, const StrokeSettings& stroke_, const ShadowSettings& shadow_,
            const VerticesSettings& vertices_, std::span<const ShapeGenerator::Corner> corners_, engine::Vec2 size_);

        const BodySettings& body() const { return m_body; }
        const StrokeSettings& stroke() const { return m_stroke; }
        const ShadowSettings& shadow() const { return m_shadow; }
        const VerticesSettings& vertices() const { return m_vertices; }
        const std::vector<ShapeGenerator::Corner>& corners() const { return m_corners; }
        engine::Vec2 size() const { return m_size; }
        bool strokeConnectedToBody() const { return m_body.hasBody() && m_stroke.hasStroke(); }

        /// Computed from the settings as given, before switched-off parts were zeroed.
        std::size_t GetHashCode() const { return m_hashCode; }
        bool operator==(const Key& other) const;

    private:
        BodySettings m_body;
        StrokeSettings m_stroke;
        ShadowSettings m_shadow;
        VerticesSettings m_vertices;
        std::vector<ShapeGenerator::Corner> m_corners;
        engine::Vec2 m_size;
        int m_cornersLength = 0;
        std::size_t m_hashCode = 0;
    };

    /// Distances along the outward normal of the outline at which the rings lie.
    struct RingOffsets {
        float body = 0.0f;
        float bodyAntialiasing = 0.0f;
        float strokeInnerAntialiasing = 0.0f;
        float strokeInner = 0.0f;
        float strokeOuter = 0.0f;
        float strokeOuterAntialiasing = 0.0f;
    };

    /// An affine map of texture coordinates (the 2-D part of a transform about the depth axis).
    struct UvTransformation {
        float m00 = 1.0f, m01 = 0.0f, m02 = 0.0f;
        float m10 = 0.0f, m11 = 1.0f, m12 = 0.0f;

        static constexpr UvTransformation Identity() { return {}; }
        static constexpr UvTransformation Translate(engine::Vec2 t) { return {1, 0, t.x, 0, 1, t.y}; }
        static constexpr UvTransformation Scale(engine::Vec2 s) { return {s.x, 0, 0, 0, s.y, 0}; }
        /// A quarter turn counter-clockwise.
        static constexpr UvTransformation Rotate90() { return {0, -1, 0, 1, 0, 0}; }
        /// This map applied after `inner`.
        constexpr UvTransformation operator*(const UvTransformation& inner) const {
            return {m00 * inner.m00 + m01 * inner.m10,       m00 * inner.m01 + m01 * inner.m11,
                    m00 * inner.m02 + m01 * inner.m12 + m02, m10 * inner.m00 + m11 * inner.m10,
                    m10 * inner.m01 + m11 * inner.m11,       m10 * inner.m02 + m11 * inner.m12 + m12};
        }
        constexpr engine::Vec2 Apply(engine::Vec2 uv) const {
            return {m00 * uv.x + m01 * uv.y + m02, m10 * uv.x + m11 * uv.y + m12};
        }
    };

    static RingOffsets CalculateRingOffsets(const Key& key);

    /// Adds one vertex per outline point, pushed `offset` along its normal (further at sharp turns
    /// so that the ring keeps its distance from both edges) and moved by `moveOffset`. Coloured by
    /// `colorMultiplier`, times each point's colour when `useVertexColor`; the point's texture
    /// coordinate. Returns the ring's number and advances `ringIndex`.
    static int AddRing(CustomVertexHelper& vertexHelper, std::span<const ShapeGenerator::Vertex> outline, float offset,
                       engine::Vec2 moveOffset, const engine::Color& colorMultiplier, bool useVertexColor,
                       int& ringIndex);
    /// As above, in one colour, with the texture coordinate mapped by `uvTransformation`.
    static int AddRing(CustomVertexHelper& vertexHelper, std::span<const ShapeGenerator::Vertex> outline, float offset,
                       engine::Vec2 moveOffset, const UvTransformation& uvTransformation, const engine::Color& color,
                       int& ringIndex);

    /// Fills ring `ringIndex` (of `n` points) as a fan from its first point.
    static void FillCircle(CustomVertexHelper& vertexHelper, int ringIndex, int n);
    /// Fills the band between rings `first` and `second` (of `n` points each).
    static void FillRing(CustomVertexHelper& vertexHelper, int n, int first, int second);

    /// Builds the mesh of `key` into `vertexHelper` (emptied first): shadow, then body, then stroke,
    /// so that later parts draw over earlier ones. A non-convex polygon gives an empty mesh;
    /// counter-clockwise corners throw std::invalid_argument.
    static void FillMesh(const Key& key, CustomVertexHelper& vertexHelper);

    /// The shared mesh of `key`; `owner` becomes one of its users and stops using `previousKey`'s.
    static std::shared_ptr<const CustomVertexHelper> AddMesh(MeshOwner owner, const std::optional<Key>& previousKey,
                                                             const Key& key);
    /// `owner` no longer uses the mesh of `key`.
    static void RemoveMesh(MeshOwner owner, const Key& key);

private:
    /// The outline of the mesh being built, reused so that building allocates only when it grows.
    static inline std::vector<ShapeGenerator::Vertex> m_shapeCache;
};

}  // namespace qmodules::polygons

template <>
struct std::hash<qmodules::polygons::MeshGenerator::Key> {
    std::size_t operator()(const qmodules::polygons::MeshGenerator::Key& key) const noexcept {
        return key.GetHashCode();
    }
};

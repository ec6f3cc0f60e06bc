/*
 * Converts between local and world position, scale and angle by walking up the parents. Only local
 * values are stored, so a world read costs a step per ancestor and reflects a moved parent at
 * once. Positions and points go through Affine, while Angle and WorldScale simply add or multiply
 * along the chain. The hierarchy itself belongs to SceneObject, to which the parent and child
 * calls are passed on.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// x' = a x + b y + tx, y' = c x + d y + ty, z' = sz z + tz: rotation about z, scale, translation.
struct Affine {
    // The defaults form the identity, which ParentWorldOf returns for a root.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float sz = 1, tz = 0;

    // Scale is applied before rotation: at 90 degrees with scale (2, 1) the point (1, 0) stretches
    // to (2, 0) and turns to (0, 2).
    static Affine Local(Vec3 position, Vec3 scale, float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cos = std::cos(radians);
        const float sin = std::sin(radians);
        return {cos * scale.x, -sin * scale.y, sin * scale.x, cos * scale.y,
                position.x,    position.y,     scale.z,       position.z};
    }

    // The inner transform acts first: A.Then(B) applied to p equals A applied to B's result.
    // Swapping the two gives another transform.
    Affine Then(const Affine& inner) const {
        return {a * inner.a + b * inner.c,
                a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,
                c * inner.b + d * inner.d,
                a * inner.tx + b * inner.ty + tx,
                c * inner.tx + d * inner.ty + ty,
                sz * inner.sz,
                sz * inner.tz + tz};
    }

    Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }

    // Axes that cannot be inverted keep `fallback`'s value.
    Vec3 ApplyInverse(Vec3 p, Vec3 fallback) const {
        Vec3 result = fallback;
        // The determinant is zero as soon as x or y is flattened. The two are solved together, so
        // both then keep the fallback, while z is solved on its own.
        const float det = a * d - b * c;
        if (det != 0.0f) {
            const float dx = p.x - tx;
            const float dy = p.y - ty;
            result.x = (d * dx - b * dy) / det;
            result.y = (-c * dx + a * dy) / det;
        }
        if (sz != 0.0f) result.z = (p.z - tz) / sz;
        return result;
    }
};

Affine WorldOf(const Transform& transform) {
    const Affine local = Affine::Local(transform.LocalPosition(), transform.LocalScale(), transform.LocalAngle());
    const Transform* parent = transform.Parent();
    return parent != nullptr ? WorldOf(*parent).Then(local) : local;
}

Affine ParentWorldOf(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent != nullptr ? WorldOf(*parent) : Affine{};
}

}  // namespace

std::weak_ptr<const void> Transform::LifeToken() const { return m_object->LifeToken(); }

Transform* Transform::Parent() const {
    SceneObject* parent = m_object->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    m_object->SetParent(parent != nullptr ? &parent->Object() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const { return m_object->ChildCount(); }

Transform& Transform::Child(std::size_t index) const { return m_object->Child(index).GetTransform(); }

Vec3 Transform::Position() const {
    const Affine world = WorldOf(*this);
    return {world.tx, world.ty, world.tz};
}

void Transform::SetPosition(Vec3 position) {
    // Under a parent scaled to zero, no local position reaches the target, so the current one
    // stays on the axes affected.
    m_localPosition = ParentWorldOf(*this).ApplyInverse(position, m_localPosition);
}

// Multiplies scales per axis and ignores rotation, which is what lets SceneObject::SetParent undo
// it by division. Under a parent scaled (2, 1), a child turned by 90 degrees reports x scale 2,
// although its x axis measures 1 in the world.
Vec3 Transform::WorldScale() const {
    Vec3 scale = m_localScale;
    for (const Transform* parent = Parent(); parent != nullptr; parent = parent->Parent()) {
        scale = Vec3::Scale(scale, parent->m_localScale);
    }
    return scale;
}

// The sum is not wrapped: 350 under a parent at 20 reads 370.
float Transform::Angle() const {
    float angle = m_localAngle;
    for (const Transform* parent = Parent(); parent != nullptr; parent = parent->Parent())
        angle += parent->m_localAngle;
    return angle;
}

void Transform::SetAngle(float degrees) {
    const Transform* parent = Parent();
    m_localAngle = degrees - (parent != nullptr ? parent->Angle() : 0.0f);
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const { return WorldOf(*this).Apply(localPoint); }

// An axis that cannot be inverted comes back as the default Vec3's value.
Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const { return WorldOf(*this).ApplyInverse(worldPoint, Vec3{}); }

}  // namespace engine

#pragma once
// Position, scale and z angle of a scene object, local to its parent and in the world.

#include <cstddef>
#include <memory>

#include "engine/math/Vec.h"

namespace engine {

class SceneObject;

/// The placement of one scene object. Local values are relative to the parent; world values are
/// computed through the parent chain on every read, so they are never stale. The only rotation
/// is an angle about z (degrees, counter-clockwise), enough for a 2-D game.
///
/// A parent with a scale of 0 on an axis cannot be inverted: setting a world value under it keeps
/// the local value instead of producing NaN.
class Transform {
public:
    explicit Transform(SceneObject& object) : m_object(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() { return *m_object; }
    const SceneObject& Object() const { return *m_object; }
    /// The object's life token: a transform lives exactly as long as its object.
    std::weak_ptr<const void> LifeToken() const;

    /// The parent's transform, nullptr for a root.
    Transform* Parent() const;
    /// Re-parents the object (nullptr makes it a root of its scene); see `SceneObject::SetParent`.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& Child(std::size_t index) const;

    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 position) { m_localPosition = position; }
    Vec3 Position() const;
    void SetPosition(Vec3 position);

    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 scale) { m_localScale = scale; }
    /// Product of the scales up the chain (exact without rotation, an approximation with it).
    Vec3 WorldScale() const;

    float LocalAngle() const { return m_localAngle; }
    void SetLocalAngle(float degrees) { m_localAngle = degrees; }
    float Angle() const;
    void SetAngle(float degrees);

    /// A point given in this transform's space, in world space.
    Vec3 TransformPoint(Vec3 localPoint) const;
    /// A world point in this transform's space; an axis whose scale is 0 answers 0.
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;

private:
    SceneObject* m_object;
    Vec3 m_localPosition{};
    Vec3 m_localScale = Vec3::One();
    float m_localAngle = 0.0f;
};

}  // namespace engine

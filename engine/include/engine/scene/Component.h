#pragma once
// Base class of everything that lives on a scene object and takes part in the frame.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class SceneObject;
class Transform;
namespace detail {
class Lifecycle;
class ComponentLoop;
/// One address per component type: what `GetComponent` compares instead of asking RTTI.
template <typename T>
inline constexpr char COMPONENT_TYPE_TAG = 0;
}  // namespace detail

/// Bases that the engine's walks over the scene ask for on every frame. A base with a kind marks
/// itself in its constructor and specialises `ComponentKindOf` beside its class, so that
/// `ComponentCast` answers it with a bit test instead of RTTI.
enum class ComponentKind : std::uint8_t {
    Renderer = 1u << 0,
    Graphic = 1u << 1,
};

/// The kind of a base, for the bases that have one.
template <typename T>
struct ComponentKindOf {};

class Component;
template <typename T>
T* ComponentCast(Component* component);

/// A behaviour attached to a scene object, made only by `SceneObject::AddComponent`.
///
/// Call-backs, in the order the engine makes them:
/// - `Awake` once, the first time its object is active in the hierarchy: at once when added to
///   an active object, or when the template or scene being built has been built completely (so
///   a builder sets fields and references before `Awake` reads them), or when an inactive
///   object is first activated.
/// - `OnEnable` each time it becomes enabled on an object active in the hierarchy (right after
///   `Awake` the first time); `OnDisable` each time that ends, including before destruction.
/// - `Start` once, before its first `Update`: at the beginning of the first update phase after
///   it was enabled (one enabled during the updates of a frame starts in the next frame).
/// - `Update` every frame, `LateUpdate` every frame after the updates, routines and tweens.
/// - `OnDestroy` when it is destroyed (at the end of the frame in which `Destroy` marked it, or
///   with its scene), only if `Awake` ran.
///
/// The constructor runs before the component is attached: reach the object in `Awake`, not in
/// the constructor. An exception thrown from a call-back is logged with the object's name and
/// the frame goes on.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const;
    Transform& GetTransform() const;

    /// The component's own switch; it runs only while this and its object's hierarchy are on.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// True between its `OnEnable` and its `OnDisable`.
    bool IsActiveAndEnabled() const { return m_enableCalled; }
    /// True once `Destroy` was called on it or its object; it goes at the end of the frame.
    bool IsMarkedForDestruction() const;

    /// Control block whose owner the component drops when it is destroyed: lets code outside the
    /// scene (tweens, routines) tell whether the component still exists.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

    /// The first component of type T on the same object, or nullptr.
    template <typename T>
    T* GetComponent() const;

    /// Starts a frame routine owned by this component; it runs up to its first wait before this
    /// returns, and is stopped when the component is disabled or destroyed (or its object
    /// deactivated). Refused (logged, the routine dropped, a handle that is not running
    /// answered) while the component cannot run: switched off, its object inactive in the
    /// hierarchy, or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine this component started.
    void StopAllRoutines();

protected:
    Component() = default;
    /// For the constructor of a base with a `ComponentKind`.
    void MarkKind(ComponentKind kind) {
        m_kinds = static_cast<std::uint8_t>(m_kinds | static_cast<std::uint8_t>(kind));
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class detail::Lifecycle;
    friend class detail::ComponentLoop;
    template <typename T>
    friend T* ComponentCast(Component* component);

    SceneObject* m_object = nullptr;
    // The tag of the type the component was made as (see `SceneObject::AddComponent`).
    const void* m_typeTag = nullptr;
    std::uint8_t m_kinds = 0;
    std::shared_ptr<const void> m_life = std::make_shared<char>();
    bool m_enabled = true;
    bool m_awakeCalled = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_marked = false;
    bool m_destroying = false;
    // Where the frame loop keeps it while enabled: which list, and the index in it.
    int m_loopList = -1;
    std::size_t m_loopIndex = 0;
};

/// The component as a T, or nullptr (nullptr in, nullptr out): `dynamic_cast` without RTTI where
/// it can. A final T is only ever made as itself, so its type tag says it all; a base with a
/// `ComponentKind` is a bit test; any other type is an exact tag match or RTTI.
template <typename T>
T* ComponentCast(Component* component) {
    using Bare = std::remove_cv_t<T>;
    if (component == nullptr) return nullptr;
    if constexpr (std::derived_from<Bare, Component>) {
        const bool exact = component->m_typeTag == &detail::COMPONENT_TYPE_TAG<Bare>;
        if constexpr (std::is_final_v<Bare>) {
            return exact ? static_cast<T*>(component) : nullptr;
        } else if constexpr (requires { ComponentKindOf<Bare>::VALUE; }) {
            const auto bit = static_cast<std::uint8_t>(ComponentKindOf<Bare>::VALUE);
            return (component->m_kinds & bit) != 0 ? static_cast<T*>(component) : nullptr;
        } else {
            if (exact) return static_cast<T*>(component);
        }
    }
    return dynamic_cast<T*>(component);
}

template <typename T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine

// GetComponent needs the complete SceneObject; its definition lives there.
#include "engine/scene/SceneObject.h"

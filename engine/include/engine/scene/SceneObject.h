#pragma once
// An object of a scene: a name, an active flag, a place in a hierarchy, a transform, components.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
namespace detail {
class Lifecycle;
}

/// A node of a scene. Roots are owned by their `Scene`, children by their parent, components by
/// their object, all through `std::unique_ptr`; keep a `Ref` to observe one. Objects go away
/// through `Destroy` (at the end of the frame) or with their scene.
class SceneObject {
public:
    /// A new object: a root of the scene being built (else of the active scene), or a child of
    /// `parent`. It starts active.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// The object's own flag.
    bool ActiveSelf() const { return m_activeSelf; }
    /// Its own flag and that of every ancestor.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Switches the object; its components and those below it are enabled or disabled with it.
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    SceneObject* Parent() const { return m_parent; }
    std::size_t ChildCount() const { return m_children.size(); }
    SceneObject& Child(std::size_t index) const { return *m_children.at(index); }
    /// The first direct child with this name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    /// A new active child.
    SceneObject& CreateChild(std::string name);
    /// Moves the object under `parent` (nullptr: a root of the scene it is in). With
    /// worldPositionStays the world position, scale and angle are kept, else the local ones.
    /// Refused (with a log line) when it would make a cycle or when either object is being
    /// destroyed.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    /// Whether `ancestor` is this object or above it.
    bool IsChildOf(const SceneObject& ancestor) const;
    SceneObject& Root();
    /// The scene that owns this object's root.
    Scene& GetScene() const;

    /// Adds a component made from `args`. On an object active in the hierarchy it gets `Awake`
    /// and `OnEnable` before this returns, unless a template or scene is being built (then they
    /// come when the build ends).
    template <std::derived_from<Component> T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        component->m_typeTag = &detail::COMPONENT_TYPE_TAG<T>;
        Attach(std::move(component));
        return added;
    }

    /// The first component of type T, or nullptr (see `ComponentCast` for what it costs).
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (auto* match = ComponentCast<T>(component.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_components) {
            if (auto* match = ComponentCast<T>(component.get())) found.push_back(match);
        }
        return found;
    }
    /// The first T on this object or below it, depth first; objects not active in the hierarchy
    /// are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (const auto& child : m_children) {
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// The first T on this object or above it.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object != nullptr; object = object->m_parent) {
            if (!includeInactive && !object->m_activeInHierarchy) continue;
            if (auto* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    std::size_t ComponentCount() const { return m_components.size(); }
    Component& ComponentAt(std::size_t index) const { return *m_components.at(index); }

    /// Control block whose owner the object drops when it is destroyed (see `Ref`).
    std::weak_ptr<const void> LifeToken() const { return m_life; }
    /// True once `Destroy` was called on it or on an ancestor.
    bool IsMarkedForDestruction() const;

private:
    friend class Scene;
    friend class SceneManager;
    friend class detail::Lifecycle;

    explicit SceneObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Takes the object out of its parent's children or its scene's roots.
    std::unique_ptr<SceneObject> DetachFromOwner();
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (auto* component : GetComponents<T>()) found.push_back(component);
        for (const auto& child : m_children) child->CollectInChildren(found, includeInactive);
    }

    std::string m_name;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_marked = false;
    bool m_destroying = false;
    Transform m_transform{*this};
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr;  // set on roots only
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<const void> m_life = std::make_shared<char>();
};

template <typename T>
T* Component::GetComponent() const {
    return Object().GetComponent<T>();
}

}  // namespace engine

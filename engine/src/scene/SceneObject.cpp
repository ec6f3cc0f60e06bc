/*
 * Maintains the tree of scene objects: a parent owns its children, a scene owns the roots and each
 * object owns its components. A root carries m_scene, while objects below find it by walking up
 * m_parent. Changes to the tree are completed first; then the cached active flags are refreshed
 * and Lifecycle syncs what changed, so it works on a finished structure. Objects being destroyed
 * hand that state to whatever is added to them and refuse re-parenting.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "scene/Lifecycle.h"

namespace engine {

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then components, while the transform chain above is still intact.
    m_children.clear();
    m_components.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent != nullptr) return parent->CreateChild(std::move(name));
    return SceneManager::Instance().TargetScene().CreateObject(std::move(name));
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    const bool was = m_activeInHierarchy;
    detail::Lifecycle::RefreshActiveFlags(*this);
    // Switching an object below an inactive parent changes its own flag but not its effective
    // state, so there is nothing to sync.
    if (was != m_activeInHierarchy) detail::Lifecycle::SyncTree(*this);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name) return child.get();
    }
    return nullptr;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    child->m_parent = this;
    child->m_activeInHierarchy = m_activeInHierarchy;
    // A child made by a destruction call-back dies with its parent, without waking.
    child->m_destroying = m_destroying;
    child->m_marked = m_destroying;
    m_children.push_back(std::move(child));
    return *m_children.back();
}

// An object counts as a child of itself, which also makes SetParent refuse to put an object under
// itself.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = this; object != nullptr; object = object->m_parent) {
        if (object == &ancestor) return true;
    }
    return false;
}

SceneObject& SceneObject::Root() {
    SceneObject* object = this;
    while (object->m_parent != nullptr) object = object->m_parent;
    return *object;
}

Scene& SceneObject::GetScene() const {
    const SceneObject* object = this;
    while (object->m_parent != nullptr) object = object->m_parent;
    return *object->m_scene;
}

// A mark on any ancestor counts, as destroying a parent takes everything below with it.
bool SceneObject::IsMarkedForDestruction() const {
    for (const SceneObject* object = this; object != nullptr; object = object->m_parent) {
        if (object->m_marked) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    // Such a move would close a cycle: the subtree would own itself and no scene would reach it.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        log::Warn("'{}' cannot be put under '{}', which is below it", m_name, parent->m_name);
        return;
    }
    if (m_destroying || (parent != nullptr && parent->m_destroying)) {
        log::Warn("'{}' is not re-parented: an object being destroyed takes no part in re-parenting", m_name);
        return;
    }
    // Only what is kept is read: the world values walk the whole chain of parents.
    Vec3 position;
    Vec3 scale;
    float angle = 0.0f;
    if (worldPositionStays) {
        position = m_transform.Position();
        scale = m_transform.WorldScale();
        angle = m_transform.Angle();
    }
    // Fetched before detaching, because a child finds its scene only through the parent it is
    // about to lose.
    Scene& scene = GetScene();

    // From here until the push_back below, this local pointer is the sole owner of the object.
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    if (parent != nullptr) {
        m_parent = parent;
        m_scene = nullptr;
        parent->m_children.push_back(std::move(self));
    } else {
        m_parent = nullptr;
        m_scene = &scene;
        scene.m_roots.push_back(std::move(self));
    }

    if (worldPositionStays) {
        // The stored values are local, so they are worked out anew: a world angle of 90 under a
        // parent at 30 is stored as 60. Without worldPositionStays they stay as they are, and the
        // object shifts with its new parent.
        m_transform.SetAngle(angle);
        const Vec3 parentScale = m_parent != nullptr ? m_parent->m_transform.WorldScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3. A parent axis scaled to zero
        // cannot be divided out, so that axis keeps its local scale.
        auto divide = [](float value, float by, float keep) { return by != 0.0f ? value / by : keep; };
        const Vec3 local = m_transform.LocalScale();
        m_transform.SetLocalScale({divide(scale.x, parentScale.x, local.x), divide(scale.y, parentScale.y, local.y),
                                   divide(scale.z, parentScale.z, local.z)});
        m_transform.SetPosition(position);
    }

    const bool was = m_activeInHierarchy;
    // An active object moved under an inactive parent goes inactive here, and the other way round.
    detail::Lifecycle::RefreshActiveFlags(*this);
    if (was != m_activeInHierarchy) detail::Lifecycle::SyncTree(*this);
}

// Hands ownership to the caller and leaves m_parent and m_scene unchanged, so the caller has to
// set them. Dropping the result destroys the object. Null means the owner's list does not hold it.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& siblings = m_parent != nullptr ? m_parent->m_children : m_scene->m_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& owned) { return owned.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Moved out before the erase, which would otherwise delete the object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->m_object = this;
    component->m_destroying = m_destroying;
    component->m_marked = m_destroying;
    Component& attached = *component;
    m_components.push_back(std::move(component));
    // Sync comes last, when the component knows its object and is in the list, since call-backs
    // may look for both.
    detail::Lifecycle::Sync(attached);
}

}  // namespace engine

/*
 * Owns a scene's root objects through unique_ptr, so references handed out stay valid while the
 * list grows, and searches the trees below them by name.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

SceneObject* FindBelow(const SceneObject& object, std::string_view name) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.Name() == name) return &child;
        if (SceneObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    // The scene pointer is set on roots; a child finds its scene by walking up to its root.
    object->m_scene = this;
    m_roots.push_back(std::move(object));
    return *m_roots.back();
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(m_roots.size());
    for (const auto& root : m_roots) roots.push_back(root.get());
    return roots;
}

// All roots are compared before any descendant, so a root wins over a deeper object of the same
// name. Below them the search is depth first.
SceneObject* Scene::FindObject(std::string_view name) const {
    for (const auto& root : m_roots) {
        if (root->Name() == name) return root.get();
    }
    for (const auto& root : m_roots) {
        if (SceneObject* found = FindBelow(*root, name)) return found;
    }
    return nullptr;
}

}  // namespace engine

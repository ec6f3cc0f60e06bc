#pragma once
// A named set of root objects, built by a registered builder function.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace detail {
class Lifecycle;
}

/// A loaded scene: its name and the roots it owns. Scenes belong to the `SceneManager`; a
/// `Scene&` or `Scene*` is valid while the scene is loaded (keep its name or `Handle()` to find
/// it later).
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    /// Unique per scene made in this process, never reused.
    std::uint64_t Handle() const { return m_handle; }
    bool IsLoaded() const { return m_loaded; }

    /// A new active root object of this scene.
    SceneObject& CreateObject(std::string name);

    std::size_t RootCount() const { return m_roots.size(); }
    SceneObject& RootAt(std::size_t index) const { return *m_roots.at(index); }
    std::vector<SceneObject*> RootObjects() const;
    /// The first object with this name, roots first, then depth first below each root in turn.
    SceneObject* FindObject(std::string_view name) const;

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class detail::Lifecycle;

    Scene(std::string name, std::uint64_t handle) : m_name(std::move(name)), m_handle(handle) {}

    std::string m_name;
    std::uint64_t m_handle;
    bool m_loaded = true;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

}  // namespace engine

#pragma once
// Loading and unloading of the named scenes, the active scene and the persistent root.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneOperation.h"
#include "engine/util/Signal.h"

namespace engine {

class SceneObject;

/// Code that creates a scene's objects: what an authored scene file would hold.
using SceneBuilder = std::function<void(Scene&)>;

/// The process-wide list of loaded scenes.
///
/// There is always at least one loaded scene: at start an empty one named "Untitled". Objects
/// kept with `DontDestroyOnLoad` live in a separate persistent scene that no load or unload
/// touches and that is not among the loaded scenes.
///
/// A scene is built inside one batch: its components get `Awake` and `OnEnable` after the
/// builder has made every object, then `SceneLoaded` is sent; `Start` comes in the next update
/// phase.
///
/// `LoadScene` and `UnloadScene` take effect at once when called outside the frame loop and
/// outside any engine call-back (start-up, tests); called during a frame they take effect in
/// the frame's scene step, after the deferred destruction, so that no object is deleted under
/// a running call-back. Asynchronous operations run one after another, each over
/// `OperationFrames()` scene steps.
class SceneManager {
public:
    static SceneManager& Instance();

    /// Registers (or replaces) the builder of a scene name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    /// Loads a registered scene. Answers false (and logs) for a name without a builder.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads the first loaded scene with this name. Answers false (and logs) when there is none
    /// or when it is the only loaded scene, which cannot be unloaded.
    bool UnloadScene(std::string_view name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const Scene& scene);

    /// The scene that takes new root objects and the one reloaded by name; never nullptr.
    Scene* ActiveScene() const { return m_active; }
    /// Makes a loaded scene the active one; false for the persistent scene or one not loaded.
    bool SetActiveScene(Scene& scene);
    /// Where a new root object goes: the scene being built, else the active scene.
    Scene& TargetScene() const;

    std::size_t SceneCount() const { return m_loaded.size(); }
    Scene& GetSceneAt(std::size_t index) const { return *m_loaded.at(index); }
    /// The first loaded scene with this name, or nullptr.
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByHandle(std::uint64_t handle) const;

    /// The scene of the objects that survive every load ("DontDestroyOnLoad").
    Scene& PersistentScene() { return *m_persistent; }
    /// Moves the object's whole tree (from its root) into the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);

    /// Sent after a scene has been built and its components woken.
    Signal<Scene&, LoadSceneMode>& SceneLoaded() { return m_sceneLoaded; }
    /// Sent after a scene's objects have been destroyed, just before the scene itself goes.
    Signal<Scene&>& SceneUnloaded() { return m_sceneUnloaded; }

    /// Scene steps an asynchronous operation takes (at least 1; 3 by default).
    int OperationFrames() const { return m_operationFrames; }
    void SetOperationFrames(int frames) { m_operationFrames = frames < 1 ? 1 : frames; }

    /// The frame loop's scene step: carries out the loads and unloads requested during the frame
    /// and advances the asynchronous operation in progress.
    void Step();

    /// Tears every scene down (call-backs run), forgets the registered builders, the
    /// notifications' handlers and the pending operations, and starts again from "Untitled".
    void Reset();

private:
    struct Request {
        SceneOperation::Kind kind;
        std::string name;
        LoadSceneMode mode;
        std::uint64_t sceneHandle;
    };

    friend class Context;
    SceneManager();
    Scene& NewScene(std::string name);
    bool Perform(const Request& request, std::string* error);
    bool PerformLoad(const std::string& name, LoadSceneMode mode, std::string* error);
    bool PerformUnload(Scene& scene, std::string* error);
    void DestroyRoots(Scene& scene);
    void TearDown(Scene& scene);
    void DrainRequests();
    void AdvanceOperation();

    std::unordered_map<std::string, SceneBuilder> m_builders;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    std::vector<Scene*> m_building;
    std::deque<Request> m_requests;
    std::deque<std::shared_ptr<SceneOperation>> m_operations;
    bool m_performing = false;
    int m_operationFrames = 3;
    std::uint64_t m_lastHandle = 0;
    Signal<Scene&, LoadSceneMode> m_sceneLoaded;
    Signal<Scene&> m_sceneUnloaded;
};

/// Keeps the object's tree across scene loads (see `SceneManager::DontDestroyOnLoad`).
void DontDestroyOnLoad(SceneObject& object);

}  // namespace engine

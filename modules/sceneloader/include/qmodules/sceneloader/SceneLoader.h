#pragma once
// Queued additive loading and unloading of scenes with the scenes they depend on, with progress
// notifications for loading screens.
//
// Index: the nested types (status, state, actions, requests) · the notifications · the static
// operations · the instance's steps · its fields.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneOperation.h"
#include "engine/util/Connection.h"
#include "engine/util/Signal.h"
#include "qmodules/sceneloader/SceneLoadInfo.h"
#include "qmodules/sceneloader/SceneLoaderSettings.h"

namespace engine {
class Scene;
}

namespace qmodules::sceneloader {

/// Loads and unloads scenes additively, one request at a time, keeping the scenes a scene needs
/// loaded around it as its record in `SceneLoaderSettings` says. Requests wait in one queue and
/// run in the order made; each is expanded into scene actions carried out one after another
/// through the engine's asynchronous scene operations, and reports per-scene and overall progress
/// through the static notifications.
///
///     SceneLoader::CreateInstance();                       // at start, before the first scene
///     SceneLoader::LoadScene("Town", [] { ... });          // Town with its requirements; others go
///     SceneLoader::UnloadGroup("World");
///
/// One loader per engine context, on a persistent object named "SceneLoader". Main thread only; its steps
/// advance once per frame. Scenes loaded or unloaded by others (the engine directly) are recorded
/// as they are reported.
///
/// Beyond the plain rules: a dependency cycle is logged with its path and not followed; a scene
/// the engine cannot load or unload is logged and its action dropped; without a settings asset
/// the loader works with no records.
class SceneLoader : public engine::Component {
public:
    enum class Status { Loading = 0, Loaded = 1, Unloading = 2, Unloaded = 3 };

    struct State {
        Status status = Status::Unloaded;
        /// 0 to 100.
        float progressPercent = 0.0f;

        /// "Loaded: 100%", "Loading: 33.5%".
        std::string ToString() const;
        friend bool operator==(const State&, const State&) = default;
    };

    struct SceneAction {
        enum class Type { Load = 0, Unload = 1 };
        std::string sceneName;
        Type type = Type::Load;
        friend bool operator==(const SceneAction&, const SceneAction&) = default;
    };

    using Callback = std::function<void()>;

    struct RequestLoadScene {
        std::string scene;
        Callback loadingCallback;
        Callback unloadingCallback;
        bool reloadIfExists = true;
    };
    struct RequestUnloadScene {
        std::string scene;
        Callback unloadingCallback;
    };
    struct RequestUnloadGroup {
        std::string groupId;
        Callback callback;
    };
    struct RequestUnloadAll {
        Callback callback;
        std::vector<std::string> preserveList;
    };
    /// A queued request.
    using IRequest = std::variant<RequestLoadScene, RequestUnloadScene, RequestUnloadGroup, RequestUnloadAll>;

    /// (sceneName, progressPercent, generalProgressPercent)
    using SceneLoadProgress = engine::Signal<const std::string&, float, float>;
    using LoadingComplete = engine::Signal<const std::string&>;
    using GeneralSceneLoadProgress = engine::Signal<float>;
    using SceneUnloadProgress = engine::Signal<const std::string&, float, float>;
    using UnloadingComplete = engine::Signal<const std::string&>;
    using GeneralSceneUnloadProgress = engine::Signal<float>;

    // The notifications. They live in the current engine context, so a fresh context (a test,
    // a restart of the engine) starts with no subscribers.

    /// A scene of the current request is loading: its own percent and the request's overall one.
    static SceneLoadProgress& OnSceneLoadProgressUpdate();
    /// One scene of the current request has loaded.
    static LoadingComplete& OnLoadingPartComplete();
    /// A load request is done (for the initial scenes: once per scene loaded for them).
    static LoadingComplete& OnLoadingComplete();
    static GeneralSceneLoadProgress& OnGeneralSceneLoadProgressUpdate();
    static SceneUnloadProgress& OnSceneUnloadProgressUpdate();
    static UnloadingComplete& OnUnloadingPartComplete();
    /// An unload request is done: once for the scene, or once per scene a group or unload-all took.
    static UnloadingComplete& OnUnloadingComplete();
    static GeneralSceneUnloadProgress& OnGeneralSceneUnloadProgressUpdate();

    /// Queues the load of `scene` with its requirements. When it is loaded already it is unloaded
    /// and loaded again (`reloadIfExists`), or only `loadingCallback` runs. With `unloadOthers`
    /// an unload-all keeping `scene` (and its direct requirements) follows. `unloadingCallback`
    /// runs when the scene is next unloaded.
    static void LoadScene(std::string scene, Callback loadingCallback = {}, Callback unloadingCallback = {},
                          bool reloadIfExists = true, bool unloadOthers = true);
    /// Queues the unload of `scene` and of the scenes loaded after it.
    static void UnloadScene(std::string scene, Callback callback = {});
    /// Queues the unload of every loaded scene whose record has this group.
    static void UnloadGroup(std::string groupId, Callback callback = {});
    /// Queues the unload of every loaded scene that is not persistent and not kept: the scenes of
    /// `preserveList` and their direct requirements are kept.
    static void UnloadAll(std::vector<std::string> preserveList = {}, Callback callback = {});

    /// `Unloaded` at 0 for a scene never seen.
    static State GetSceneState(std::string_view sceneName);
    static State GetSceneState(const engine::Scene& scene);

    /// The loader of the current engine context, made first (see `CreateInstance`) when there is
    /// none.
    static SceneLoader& Instance();
    /// Whether the current engine context has a loader now.
    static bool HasInstance();
    /// Makes the loader when there is none: a persistent object "SceneLoader" carrying it, with
    /// the settings from `SceneLoaderSettings::SettingsResourcePath`. Run it once at start, before
    /// the first scene loads.
    static SceneLoader& CreateInstance();
    /// As above with the settings given instead of the asset (tools, tests).
    static SceneLoader& CreateInstance(SceneLoaderSettings settings);

    /// True while a request is carried out.
    bool isBusy() const { return m_isBusy; }
    /// Requests waiting behind the current one.
    std::size_t QueuedRequestCount() const { return m_requests.size(); }
    /// Neither busy nor anything queued.
    bool IsIdle() const { return !m_isBusy && m_requests.empty(); }
    /// Whether the loader counts the scene as loaded.
    bool IsRecorded(std::string_view sceneName) const;
    /// The settings in use (empty when no asset could be read).
    const SceneLoaderSettings& Settings() const { return *m_sceneConfig; }

    /// The actions a load of `scene` expands into, in order, repeats dropped.
    std::vector<SceneAction> LoadActionsFor(const std::string& scene) const;
    /// The actions an unload of `scene` expands into.
    std::vector<SceneAction> UnloadActionsFor(const std::string& scene) const;

    SceneLoader() = default;

protected:
    void OnDestroy() override;

private:
    using LoadedScenes = std::vector<std::pair<std::string, std::optional<SceneLoadInfo>>>;

    void Init(std::optional<SceneLoaderSettings> given);
    void LoadRequirementsForInitialScenes();
    void Enqueue(IRequest request);
    void PerformNextRequest();
    void Perform(RequestLoadScene& request);
    void Perform(RequestUnloadScene& request);
    void Perform(RequestUnloadGroup& request);
    void Perform(RequestUnloadAll& request);
    void BeginRequest(std::function<void()> completion);
    /// Unloads `unloading` through `actions`; at the end each is reported, then `done` runs.
    void UnloadTogether(std::vector<SceneAction> actions, std::vector<std::string> unloading, Callback done,
                        const char* what);

    void AddLoadActions(const std::string& scene, std::vector<SceneAction>& actions,
                        std::vector<std::string>& path) const;
    void AddUnloadActions(const std::string& scene, std::vector<SceneAction>& actions,
                          std::vector<std::string>& path) const;
    static void OptimizeHandles(std::vector<SceneAction>& actions);

    void HandleNext();
    void StartLoad(const std::string& scene);
    void StartUnload(const std::string& scene);
    engine::Routine LoadRoutine(std::string scene, std::shared_ptr<engine::SceneOperation> operation,
                                std::uint64_t action);
    engine::Routine UnloadRoutine(std::string scene, std::shared_ptr<engine::SceneOperation> operation,
                                  std::uint64_t action);
    void DropFailedAction(const std::string& scene, const engine::SceneOperation& operation);
    float InitialProgress() const;
    float GeneralProgress(std::size_t pendingBefore) const;

    void OnSceneLoaded(const std::string& sceneName);
    void OnSceneUnloaded(const std::string& sceneName);
    void OnEngineSceneUnloaded(const engine::Scene& scene);
    bool FirstActionIs(const std::string& sceneName, SceneAction::Type type) const;

    void Record(const std::string& sceneName);
    void Forget(const std::string& sceneName);
    const std::optional<SceneLoadInfo>* RecordOf(std::string_view sceneName) const;
    void SetState(const std::string& sceneName, Status status, float percent);
    void MakeActive(const std::string& sceneName);

    static SceneLoader& Create(std::optional<SceneLoaderSettings> settings);

    std::deque<IRequest> m_requests;
    /// Every scene the loader counts as loaded, in the order recorded, with its record or none.
    LoadedScenes m_loadedScenes;
    std::vector<std::pair<std::string, State>> m_scenesState;
    std::vector<std::pair<std::string, std::vector<Callback>>> m_unloadCallbacks;
    /// The actions of the current request still to carry out; the first is in progress.
    std::deque<SceneAction> m_needToHandle;
    std::vector<std::string> m_activeScenes;
    std::int32_t m_generalNeedToHandleCount = 0;
    std::function<void()> m_handleComplete;
    std::optional<SceneLoaderSettings> m_sceneConfig;

    bool m_isBusy = false;
    bool m_performingRequests = false;
    /// Numbers the action whose engine operation is running; 0 when none is.
    std::uint64_t m_runningAction = 0;
    std::uint64_t m_lastAction = 0;
    engine::Connection m_sceneLoadedConnection;
    engine::Connection m_sceneUnloadedConnection;
};

}  // namespace qmodules::sceneloader

/*
 * Serves load and unload requests one at a time. A request is expanded into a list of single-scene
 * actions without repeats, m_needToHandle, whose front is the action in progress. HandleNext
 * starts it; the engine's report or a failure removes it and calls HandleNext again, and the empty
 * list runs m_handleComplete, which announces the result and starts the next request. m_isBusy
 * covers that whole span while later requests wait in m_requests. The routines report progress and
 * notice failures, and m_loadedScenes holds the loaded scenes with their settings.
 */
#include "qmodules/sceneloader/SceneLoader.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace qmodules::sceneloader {
namespace {

const char* StatusName(SceneLoader::Status status) {
    switch (status) {
        case SceneLoader::Status::Loading:
            return "Loading";
        case SceneLoader::Status::Loaded:
            return "Loaded";
        case SceneLoader::Status::Unloading:
            return "Unloading";
        case SceneLoader::Status::Unloaded:
            return "Unloaded";
    }
    return "Unknown";
}

// A caller's call-back or a subscriber that fails is logged; the loader goes on with its request.
template <typename F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::log::Error("scene loader: {} failed: {}", what, e.what());
    } catch (...) {
        engine::log::Error("scene loader: {} failed", what);
    }
}

// An empty call-back is allowed and skipped; calling it would throw std::bad_function_call and log
// a failure.
void Run(const SceneLoader::Callback& callback, const char* what) {
    if (callback) Guarded(what, callback);
}

template <typename... Args, typename... Values>
void Notify(engine::Signal<Args...>& signal, const char* what, const Values&... values) {
    Guarded(what, [&] { signal.Emit(values...); });
}

// Path {A, B} with last A gives "A -> B -> A", the form in which cycles are logged.
std::string JoinPath(const std::vector<std::string>& path, const std::string& last) {
    std::string text;
    for (const std::string& name : path) text += name + " -> ";
    return text + last;
}

// Linear search by the first member of each pair. Pairs can deduce to a const container, so const
// methods share it; a missing name gives end().
template <typename Pairs>
auto FindByName(Pairs& pairs, std::string_view name) {
    return std::find_if(pairs.begin(), pairs.end(), [name](const auto& entry) { return entry.first == name; });
}

// What the loader keeps in the engine context: the loader itself (a component of the persistent
// scene, so a reference that reads empty once it is gone) and the notifications.
struct SceneLoaderSlot {
    engine::Ref<SceneLoader> loader;
};

// Kept apart from the loader, so that subscribing neither needs nor creates one, and subscriptions
// outlast a loader that is destroyed.
struct SceneLoaderNotifications {
    SceneLoader::SceneLoadProgress onSceneLoadProgressUpdate;
    SceneLoader::LoadingComplete onLoadingPartComplete;
    SceneLoader::LoadingComplete onLoadingComplete;
    SceneLoader::GeneralSceneLoadProgress onGeneralSceneLoadProgressUpdate;
    SceneLoader::SceneUnloadProgress onSceneUnloadProgressUpdate;
    SceneLoader::UnloadingComplete onUnloadingPartComplete;
    SceneLoader::UnloadingComplete onUnloadingComplete;
    SceneLoader::GeneralSceneUnloadProgress onGeneralSceneUnloadProgressUpdate;
};

// Finds the context's T or creates it on first use, so each context has its own loader slot and
// its own signals.
template <class T>
T& Parked() {
    engine::Context& context = engine::Context::Current();
    if (T* found = context.Find<T>()) return *found;
    return context.Emplace<T>();
}

engine::SceneManager& Scenes() { return engine::Context::Current().Scenes(); }

}  // namespace

SceneLoader::SceneLoadProgress& SceneLoader::OnSceneLoadProgressUpdate() {
    return Parked<SceneLoaderNotifications>().onSceneLoadProgressUpdate;
}
SceneLoader::LoadingComplete& SceneLoader::OnLoadingPartComplete() {
    return Parked<SceneLoaderNotifications>().onLoadingPartComplete;
}
SceneLoader::LoadingComplete& SceneLoader::OnLoadingComplete() {
    return Parked<SceneLoaderNotifications>().onLoadingComplete;
}
SceneLoader::GeneralSceneLoadProgress& SceneLoader::OnGeneralSceneLoadProgressUpdate() {
    return Parked<SceneLoaderNotifications>().onGeneralSceneLoadProgressUpdate;
}
SceneLoader::SceneUnloadProgress& SceneLoader::OnSceneUnloadProgressUpdate() {
    return Parked<SceneLoaderNotifications>().onSceneUnloadProgressUpdate;
}
SceneLoader::UnloadingComplete& SceneLoader::OnUnloadingPartComplete() {
    return Parked<SceneLoaderNotifications>().onUnloadingPartComplete;
}
SceneLoader::UnloadingComplete& SceneLoader::OnUnloadingComplete() {
    return Parked<SceneLoaderNotifications>().onUnloadingComplete;
}
SceneLoader::GeneralSceneUnloadProgress& SceneLoader::OnGeneralSceneUnloadProgressUpdate() {
    return Parked<SceneLoaderNotifications>().onGeneralSceneUnloadProgressUpdate;
}

std::string SceneLoader::State::ToString() const {
    char number[32];
    // to_chars writes the shortest text that reads back as the same float, whatever the locale:
    // 100.0f becomes "100" and 12.5f becomes "12.5".
    const auto end = std::to_chars(number, number + sizeof number, progressPercent).ptr;
    return std::string(StatusName(status)) + ": " + std::string(number, end) + "%";
}

// ---- the static operations ----

SceneLoader& SceneLoader::Instance() {
    SceneLoader* loader = Parked<SceneLoaderSlot>().loader.Get();
    return loader != nullptr ? *loader : CreateInstance();
}

// Uses Find rather than Parked, so that asking creates neither the slot nor a loader.
bool SceneLoader::HasInstance() {
    const SceneLoaderSlot* slot = engine::Context::Current().Find<SceneLoaderSlot>();
    return slot != nullptr && slot->loader;
}

SceneLoader& SceneLoader::CreateInstance() { return Create(std::nullopt); }

SceneLoader& SceneLoader::CreateInstance(SceneLoaderSettings settings) { return Create(std::move(settings)); }

// Settings count only for the call that creates the loader; when one exists already it is returned
// unchanged and they are dropped.
SceneLoader& SceneLoader::Create(std::optional<SceneLoaderSettings> settings) {
    SceneLoaderSlot& slot = Parked<SceneLoaderSlot>();
    if (SceneLoader* existing = slot.loader.Get()) return *existing;
    auto& object = engine::SceneObject::Create("SceneLoader");
    engine::DontDestroyOnLoad(object);
    SceneLoader& loader = object.AddComponent<SceneLoader>();
    // The slot is filled before Init, because Init can already run subscribers, and one that calls
    // Instance must get this loader rather than start a second.
    slot.loader = loader;
    loader.Init(std::move(settings));
    return loader;
}

void SceneLoader::LoadScene(std::string scene, Callback loadingCallback, Callback unloadingCallback,
                            bool reloadIfExists, bool unloadOthers) {
    SceneLoader& loader = Instance();
    // Copied here because the next statement moves scene into the load request.
    std::vector<std::string> preserve{scene};
    loader.m_requests.emplace_back(
        RequestLoadScene{std::move(scene), std::move(loadingCallback), std::move(unloadingCallback), reloadIfExists});
    // Both requests are queued before either runs, so a request made by this load's call-back
    // cannot slip in between the load and the unload of the others.
    if (unloadOthers) loader.m_requests.emplace_back(RequestUnloadAll{{}, std::move(preserve)});
    loader.PerformNextRequest();
}

void SceneLoader::UnloadScene(std::string scene, Callback callback) {
    Instance().Enqueue(RequestUnloadScene{std::move(scene), std::move(callback)});
}

void SceneLoader::UnloadGroup(std::string groupId, Callback callback) {
    Instance().Enqueue(RequestUnloadGroup{std::move(groupId), std::move(callback)});
}

void SceneLoader::UnloadAll(std::vector<std::string> preserveList, Callback callback) {
    Instance().Enqueue(RequestUnloadAll{std::move(callback), std::move(preserveList)});
}

// Asking creates the loader if there is none. A name without an entry gives a default State.
SceneLoader::State SceneLoader::GetSceneState(std::string_view sceneName) {
    const SceneLoader& loader = Instance();
    auto found = FindByName(loader.m_scenesState, sceneName);
    return found != loader.m_scenesState.end() ? found->second : State{};
}

SceneLoader::State SceneLoader::GetSceneState(const engine::Scene& scene) { return GetSceneState(scene.Name()); }

// ---- creation ----

void SceneLoader::OnDestroy() {
    // Both handlers capture this, so they must be gone before the component is.
    m_sceneLoadedConnection.Disconnect();
    m_sceneUnloadedConnection.Disconnect();
}

void SceneLoader::Init(std::optional<SceneLoaderSettings> given) {
    // The settings double as the mark of a finished setup: a second call changes nothing and adds
    // no second pair of subscriptions.
    if (m_sceneConfig) return;
    if (given) {
        m_sceneConfig = std::move(given);
    } else if (auto loaded = SceneLoaderSettings::Load()) {
        m_sceneConfig = std::move(loaded).Value();
    } else {
        // Without records every scene loads alone; the loader still serves requests.
        engine::log::Warn("scene loader: {}; scenes load without requirements", loaded.Error());
        m_sceneConfig.emplace();
    }
    m_sceneConfig->UpdateSceneInfoDictionaries();

    auto& scenes = Scenes();
    m_sceneLoadedConnection = scenes.SceneLoaded().Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene.Name()); });
    m_sceneUnloadedConnection =
        scenes.SceneUnloaded().Subscribe([this](engine::Scene& scene) { OnEngineSceneUnloaded(scene); });
    // Scenes that were open before the subscription are not reported again, so they are recorded
    // by hand. Record looks up m_sceneConfig, which therefore has to be in place by now.
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) Record(scenes.GetSceneAt(i).Name());
    LoadRequirementsForInitialScenes();
}

// Treats the scenes already open as one load request. With Town open, Hud required before it and
// Shops after it, the list is Hud, Town, Shops: Hud and Shops are loaded, while Town is found
// recorded and only reported.
void SceneLoader::LoadRequirementsForInitialScenes() {
    m_isBusy = true;
    m_needToHandle.clear();
    m_generalNeedToHandleCount = 0;
    std::vector<SceneAction> actions;
    std::vector<std::string> path;
    for (const auto& [name, info] : m_loadedScenes) AddLoadActions(name, actions, path);
    OptimizeHandles(actions);
    // The names are copied for the completion, since m_needToHandle is empty by the time it runs.
    std::vector<std::string> loading;
    for (const SceneAction& action : actions) loading.push_back(action.sceneName);
    m_needToHandle.assign(actions.begin(), actions.end());
    m_generalNeedToHandleCount = static_cast<std::int32_t>(actions.size());
    m_handleComplete = [this, loading] {
        m_isBusy = false;
        m_handleComplete = nullptr;
        for (const std::string& name : loading) Notify(OnLoadingComplete(), "a loading-complete subscriber", name);
        PerformNextRequest();
    };
    HandleNext();
}

// ---- requests ----

void SceneLoader::Enqueue(IRequest request) {
    m_requests.push_back(std::move(request));
    PerformNextRequest();
}

void SceneLoader::PerformNextRequest() {
    // Requests that complete at once start the next from inside their completion; the loop here
    // takes them in turn instead, so a long queue does not deepen the stack.
    if (m_performingRequests) return;
    m_performingRequests = true;
    // A request that has to wait for the engine leaves m_isBusy set, which ends the loop; its
    // completion calls this method again later.
    while (!m_isBusy && !m_requests.empty()) {
        // Taken off the queue before it is performed, because performing it can append requests,
        // as a reload does.
        IRequest request = std::move(m_requests.front());
        m_requests.pop_front();
        std::visit([this](auto& r) { Perform(r); }, request);
    }
    m_performingRequests = false;
}

// Sets up the request but starts nothing: the caller then fills m_needToHandle and calls
// HandleNext, which runs the completion when the list is empty.
void SceneLoader::BeginRequest(std::function<void()> completion) {
    m_isBusy = true;
    m_handleComplete = std::move(completion);
}

void SceneLoader::Perform(RequestLoadScene& request) {
    // Kept under the scene's name rather than with the request, as the unload may come much later
    // and from another request. Several loads of one scene add up their call-backs, and Forget
    // runs them once.
    if (request.unloadingCallback) {
        auto found = FindByName(m_unloadCallbacks, request.scene);
        if (found == m_unloadCallbacks.end()) {
            m_unloadCallbacks.emplace_back(request.scene, std::vector<Callback>{});
            found = std::prev(m_unloadCallbacks.end());
        }
        found->second.push_back(std::move(request.unloadingCallback));
    }
    if (IsRecorded(request.scene)) {
        if (request.reloadIfExists) {
            // The reload is queued as an unload at the back, and the load is queued from its
            // call-back, so requests already waiting go first. The unloading call-back passed on
            // is empty because the caller's own was stored above.
            UnloadScene(request.scene, [scene = request.scene, loaded = std::move(request.loadingCallback)] {
                LoadScene(scene, loaded, {}, true, true);
            });
        } else {
            Run(request.loadingCallback, "a loading call-back");
            PerformNextRequest();
        }
        return;
    }
    BeginRequest([this, scene = request.scene, loaded = std::move(request.loadingCallback)] {
        // Cleared before subscribers run, so that a request they make can start at once when the
        // queue loop is not active. The final PerformNextRequest then finds the loader busy and
        // does nothing.
        m_isBusy = false;
        m_handleComplete = nullptr;
        Notify(OnLoadingComplete(), "a loading-complete subscriber", scene);
        Run(loaded, "a loading call-back");
        PerformNextRequest();
    });
    const std::vector<SceneAction> actions = LoadActionsFor(request.scene);
    m_needToHandle.assign(actions.begin(), actions.end());
    // The total stays fixed while the list shrinks; progress is computed from the two.
    m_generalNeedToHandleCount = static_cast<std::int32_t>(actions.size());
    HandleNext();
}

// Does not ask whether the scene is loaded: HandleNext settles an unrecorded one at once, so the
// signal and the call-back still come.
void SceneLoader::Perform(RequestUnloadScene& request) {
    BeginRequest([this, scene = request.scene, unloaded = std::move(request.unloadingCallback)] {
        m_isBusy = false;
        m_handleComplete = nullptr;
        Notify(OnUnloadingComplete(), "an unloading-complete subscriber", scene);
        Run(unloaded, "an unloading call-back");
        PerformNextRequest();
    });
    const std::vector<SceneAction> actions = UnloadActionsFor(request.scene);
    m_needToHandle.assign(actions.begin(), actions.end());
    m_generalNeedToHandleCount = static_cast<std::int32_t>(actions.size());
    HandleNext();
}

// Only recorded scenes with settings can match a group. If none does, the list is empty and the
// call-back runs at once without any signal. isPersistent is not looked at here.
void SceneLoader::Perform(RequestUnloadGroup& request) {
    std::vector<SceneAction> actions;
    std::vector<std::string> unloading;
    for (const auto& [name, info] : m_loadedScenes) {
        if (info && info->groupId == request.groupId) {
            actions.push_back({name, SceneAction::Type::Unload});
            unloading.push_back(name);
        }
    }
    UnloadTogether(std::move(actions), std::move(unloading), std::move(request.callback), "an unload-group call-back");
}

// The pointer what is stored in the completion and read when the request ends, so it needs the
// lifetime of a string literal.
void SceneLoader::UnloadTogether(std::vector<SceneAction> actions, std::vector<std::string> unloading, Callback done,
                                 const char* what) {
    BeginRequest([this, unloading = std::move(unloading), done = std::move(done), what] {
        m_isBusy = false;
        m_handleComplete = nullptr;
        for (const std::string& name : unloading) {
            Notify(OnUnloadingComplete(), "an unloading-complete subscriber", name);
        }
        Run(done, what);
        PerformNextRequest();
    });
    OptimizeHandles(actions);
    m_needToHandle.assign(actions.begin(), actions.end());
    m_generalNeedToHandleCount = static_cast<std::int32_t>(actions.size());
    HandleNext();
}

// Preserving a loaded Town also keeps the scenes named directly in its two lists, but not what
// those scenes require in turn. A preserved name that is not recorded protects nothing. Repeats in
// kept do no harm, as it is only searched.
void SceneLoader::Perform(RequestUnloadAll& request) {
    std::vector<std::string> kept;
    for (const std::string& preserved : request.preserveList) {
        const std::optional<SceneLoadInfo>* record = RecordOf(preserved);
        if (record == nullptr) continue;
        kept.push_back(preserved);
        if (*record) {
            const SceneLoadInfo& info = **record;
            kept.push_back(info.sceneName);
            kept.insert(kept.end(), info.loadAfterCurrent.begin(), info.loadAfterCurrent.end());
            kept.insert(kept.end(), info.loadBeforeCurrent.begin(), info.loadBeforeCurrent.end());
        }
    }
    std::vector<SceneAction> actions;
    std::vector<std::string> unloading;
    for (const auto& [name, info] : m_loadedScenes) {
        // A scene without a record is not persistent.
        const bool persistent = info && info->isPersistent;
        if (!persistent && std::find(kept.begin(), kept.end(), name) == kept.end()) {
            actions.push_back({name, SceneAction::Type::Unload});
            unloading.push_back(name);
        }
    }
    UnloadTogether(std::move(actions), std::move(unloading), std::move(request.callback), "an unload-all call-back");
}

// ---- expansion ----

std::vector<SceneLoader::SceneAction> SceneLoader::LoadActionsFor(const std::string& scene) const {
    std::vector<SceneAction> actions;
    std::vector<std::string> path;
    AddLoadActions(scene, actions, path);
    OptimizeHandles(actions);
    return actions;
}

std::vector<SceneLoader::SceneAction> SceneLoader::UnloadActionsFor(const std::string& scene) const {
    std::vector<SceneAction> actions;
    std::vector<std::string> path;
    AddUnloadActions(scene, actions, path);
    OptimizeHandles(actions);
    return actions;
}

// Expands depth first: what must load before, the scene, then what loads after. Town with Hud
// before and Shops after gives Hud, Town, Shops. The path holds just the scenes being expanded, so
// a scene shared by two branches is no cycle; it appears twice and OptimizeHandles drops the
// repeat. If A and B each require the other first, loading A gives B, A and one warning.
void SceneLoader::AddLoadActions(const std::string& scene, std::vector<SceneAction>& actions,
                                 std::vector<std::string>& path) const {
    const SceneLoadInfo* info = m_sceneConfig->GetSceneLoadInfo(scene);
    // A scene without settings has no requirements, so it cannot close a cycle and needs no place
    // in the path.
    if (info == nullptr) {
        actions.push_back({scene, SceneAction::Type::Load});
        return;
    }
    if (std::find(path.begin(), path.end(), scene) != path.end()) {
        // The scene is being expanded further up: it is loaded there, in its own place.
        engine::log::Warn("scene loader: the requirements of scene '{}' form a cycle ({}); it is not followed", scene,
                          JoinPath(path, scene));
        return;
    }
    path.push_back(scene);
    for (const std::string& before : info->loadBeforeCurrent) AddLoadActions(before, actions, path);
    actions.push_back({scene, SceneAction::Type::Load});
    for (const std::string& after : info->loadAfterCurrent) AddLoadActions(after, actions, path);
    path.pop_back();
}

// The scene goes first, then the ones loaded after it, and theirs in turn. Scenes from
// loadBeforeCurrent are left loaded: unloading Town gives Town, Shops and does not touch Hud.
void SceneLoader::AddUnloadActions(const std::string& scene, std::vector<SceneAction>& actions,
                                   std::vector<std::string>& path) const {
    const SceneLoadInfo* info = m_sceneConfig->GetSceneLoadInfo(scene);
    if (info != nullptr && std::find(path.begin(), path.end(), scene) != path.end()) {
        engine::log::Warn("scene loader: the scenes unloaded with scene '{}' form a cycle ({}); it is not followed",
                          scene, JoinPath(path, scene));
        return;
    }
    actions.push_back({scene, SceneAction::Type::Unload});
    if (info == nullptr) return;
    path.push_back(scene);
    for (const std::string& after : info->loadAfterCurrent) AddUnloadActions(after, actions, path);
    path.pop_back();
}

// Keeps the first of each name, so Hud, Town, Hud, Shops becomes Hud, Town, Shops and an early
// requirement stays early. The type is not compared, so a list must hold loads only or unloads
// only.
void SceneLoader::OptimizeHandles(std::vector<SceneAction>& actions) {
    std::vector<SceneAction> kept;
    kept.reserve(actions.size());
    for (SceneAction& action : actions) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&action](const SceneAction& k) { return k.sceneName == action.sceneName; });
        if (!seen) kept.push_back(std::move(action));
    }
    actions = std::move(kept);
}

// ---- stepping ----

void SceneLoader::HandleNext() {
    if (m_needToHandle.empty()) {
        if (m_handleComplete) {
            // Moved out before the call, because the completion can start the next request, which
            // stores its own completion in the same member while this one is still running.
            auto complete = std::move(m_handleComplete);
            m_handleComplete = nullptr;
            complete();
        }
        return;
    }
    // A copy, since the calls below can pop the front while they still use the name.
    const SceneAction action = m_needToHandle.front();
    if (action.type == SceneAction::Type::Unload) {
        // An action with nothing left to do goes through the same handler as an engine report, so
        // it counts towards progress and the list moves on.
        if (IsRecorded(action.sceneName)) {
            StartUnload(action.sceneName);
        } else {
            OnSceneUnloaded(action.sceneName);
        }
    } else {
        if (IsRecorded(action.sceneName)) {
            OnSceneLoaded(action.sceneName);
        } else {
            StartLoad(action.sceneName);
        }
    }
}

// The share finished before the current action, which is still in the list: with 4 actions and 3
// left, 100 / 4 * (4 - 3) = 25. The total is not zero while an action is pending.
float SceneLoader::InitialProgress() const {
    const auto n = static_cast<float>(m_generalNeedToHandleCount);
    return 100.0f / n * (n - static_cast<float>(m_needToHandle.size()));
}

// The share including the action just finished; pendingBefore must be the size before it was
// removed. With 4 actions and 3 pending this gives 25 + 25 = 50, and with 1 pending 25 + 75 = 100.
float SceneLoader::GeneralProgress(std::size_t pendingBefore) const {
    const auto n = static_cast<float>(m_generalNeedToHandleCount);
    return 100.0f / n + 100.0f / n * (n - static_cast<float>(pendingBefore));
}

void SceneLoader::StartLoad(const std::string& scene) {
    auto operation = Scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    // Each start takes a new number, so a routine can tell whether its own action is still the
    // running one; 0 stands for none.
    const std::uint64_t action = ++m_lastAction;
    m_runningAction = action;
    // An operation that is done on return is handled as failed, and no routine is started for it.
    if (operation->IsDone()) {
        DropFailedAction(scene, *operation);
        return;
    }
    StartRoutine(LoadRoutine(scene, std::move(operation), action));
}

void SceneLoader::StartUnload(const std::string& scene) {
    // m_activeScenes is a history with the latest scene last. Its newest entry for this scene is
    // removed and the scene now last is made active before the unload starts: from Town, Shops,
    // unloading Shops activates Town. The next and base calls turn the reverse iterator into a
    // forward one to the same element.
    auto last = std::find(m_activeScenes.rbegin(), m_activeScenes.rend(), scene);
    if (last != m_activeScenes.rend()) m_activeScenes.erase(std::next(last).base());
    if (!m_activeScenes.empty()) MakeActive(m_activeScenes.back());
    auto operation = Scenes().UnloadSceneAsync(scene);
    const std::uint64_t action = ++m_lastAction;
    m_runningAction = action;
    if (operation->IsDone()) {
        DropFailedAction(scene, *operation);
        return;
    }
    StartRoutine(UnloadRoutine(scene, std::move(operation), action));
}

// The name and the operation are taken by value because the routine outlives the call that started
// it.
engine::Routine SceneLoader::LoadRoutine(std::string scene, std::shared_ptr<engine::SceneOperation> operation,
                                         std::uint64_t action) {
    const float n = static_cast<float>(m_generalNeedToHandleCount);
    // Read once, while this action is still at the front of the list.
    const float initial = InitialProgress();
    SetState(scene, Status::Loading, 0.0f);
    while (!operation->IsDone()) {
        const float progress = operation->Progress();
        // The full 100 percent is left to OnSceneLoaded, so it is not reported from here too.
        if (progress != 1.0f) {
            const float percent = progress * 100.0f;
            SetState(scene, Status::Loading, percent);
            // For the second of 4 actions at half progress the general value is 25 + 50 / 4 =
            // 37.5.
            Notify(OnSceneLoadProgressUpdate(), "a load-progress subscriber", scene, percent, initial + percent / n);
            Notify(OnGeneralSceneLoadProgressUpdate(), "a load-progress subscriber", initial + percent / n);
        }
        co_await engine::NextFrame{};
    }
    // A scene that loaded was reported by the engine already; one that failed never will be.
    if (operation->Failed() && m_runningAction == action) DropFailedAction(scene, *operation);
}

engine::Routine SceneLoader::UnloadRoutine(std::string scene, std::shared_ptr<engine::SceneOperation> operation,
                                           std::uint64_t action) {
    const float n = static_cast<float>(m_generalNeedToHandleCount);
    const float initial = InitialProgress();
    SetState(scene, Status::Unloading, 0.0f);
    while (!operation->IsDone()) {
        const float progress = operation->Progress();
        if (progress != 1.0f) {
            const float percent = progress * 100.0f;
            SetState(scene, Status::Unloading, percent);
            Notify(OnSceneUnloadProgressUpdate(), "an unload-progress subscriber", scene, percent,
                   initial + percent / n);
            Notify(OnGeneralSceneUnloadProgressUpdate(), "an unload-progress subscriber", initial + percent / n);
        }
        co_await engine::NextFrame{};
    }
    // Once the engine's report has ended this action, m_runningAction is 0 or a later number, and
    // the front of the list may belong to another scene that must not be dropped.
    if (operation->Failed() && m_runningAction == action) DropFailedAction(scene, *operation);
}

// The action leaves the list without a progress or part signal, and the rest of the request
// continues. Its completion still runs, so a loading-complete signal or call-back alone does not
// prove that the scene loaded; GetSceneState tells.
void SceneLoader::DropFailedAction(const std::string& scene, const engine::SceneOperation& operation) {
    m_runningAction = 0;
    const bool loading = operation.GetKind() == engine::SceneOperation::Kind::Load;
    engine::log::Error("scene loader: {} scene '{}' failed ({}); {}", loading ? "loading" : "unloading", scene,
                       operation.Error(),
                       loading ? "the loader goes on without it" : "it stays as it is and the loader goes on");
    if (!m_needToHandle.empty() && m_needToHandle.front().sceneName == scene) m_needToHandle.pop_front();
    // A failed unload leaves the scene recorded, so it returns to Loaded; a failed load ends as
    // Unloaded.
    if (IsRecorded(scene)) {
        SetState(scene, Status::Loaded, 100.0f);
    } else {
        SetState(scene, Status::Unloaded, 0.0f);
    }
    HandleNext();
}

// ---- what the engine reports ----

bool SceneLoader::FirstActionIs(const std::string& sceneName, SceneAction::Type type) const {
    return !m_needToHandle.empty() && m_needToHandle.front().sceneName == sceneName &&
           m_needToHandle.front().type == type;
}

// Reached from the engine's signal and from HandleNext for a scene already recorded, so a repeated
// load request can make that scene active again. Without settings a scene is not made active here.
void SceneLoader::OnSceneLoaded(const std::string& sceneName) {
    if (const SceneLoadInfo* info = m_sceneConfig->GetSceneLoadInfo(sceneName); info && info->setActiveAfterLoading) {
        m_activeScenes.push_back(sceneName);
        MakeActive(sceneName);
    }
    // Loaded by other code, or out of turn: it is recorded, but no progress or part signal is
    // sent.
    if (!FirstActionIs(sceneName, SceneAction::Type::Load)) {
        Record(sceneName);
        return;
    }
    const std::size_t pending = m_needToHandle.size();
    m_needToHandle.pop_front();
    m_runningAction = 0;
    const float general = GeneralProgress(pending);
    // Subscribers run before Record, so a newly loaded scene does not yet read as Loaded in
    // GetSceneState.
    Notify(OnSceneLoadProgressUpdate(), "a load-progress subscriber", sceneName, 100.0f, general);
    Notify(OnGeneralSceneLoadProgressUpdate(), "a load-progress subscriber", general);
    Notify(OnLoadingPartComplete(), "a loading-part subscriber", sceneName);
    Record(sceneName);
    HandleNext();
}

// Also called directly for a scene that was not recorded. The signals go first, then Forget runs
// the stored unloading call-backs, and only then does the next action start.
void SceneLoader::OnSceneUnloaded(const std::string& sceneName) {
    if (!FirstActionIs(sceneName, SceneAction::Type::Unload)) return;
    const std::size_t pending = m_needToHandle.size();
    m_needToHandle.pop_front();
    m_runningAction = 0;
    const float general = GeneralProgress(pending);
    Notify(OnSceneUnloadProgressUpdate(), "an unload-progress subscriber", sceneName, 100.0f, general);
    Notify(OnGeneralSceneUnloadProgressUpdate(), "an unload-progress subscriber", general);
    Notify(OnUnloadingPartComplete(), "an unloading-part subscriber", sceneName);
    Forget(sceneName);
    HandleNext();
}

void SceneLoader::OnEngineSceneUnloaded(const engine::Scene& scene) {
    if (FirstActionIs(scene.Name(), SceneAction::Type::Unload)) {
        OnSceneUnloaded(scene.Name());
        return;
    }
    // Unloaded by someone else. While another scene of that name stays loaded it stays recorded.
    auto& scenes = Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const engine::Scene& other = scenes.GetSceneAt(i);
        // The address is compared because the scene being reported may still be in the engine's
        // list.
        if (&other != &scene && other.IsLoaded() && other.Name() == scene.Name()) return;
    }
    if (IsRecorded(scene.Name())) Forget(scene.Name());
}

// ---- records ----

bool SceneLoader::IsRecorded(std::string_view sceneName) const { return RecordOf(sceneName) != nullptr; }

// Two levels of absence: nullptr means the scene is not loaded, a pointer to an empty optional
// means it is loaded but has no settings. The pointer must not be kept across changes to
// m_loadedScenes.
const std::optional<SceneLoadInfo>* SceneLoader::RecordOf(std::string_view sceneName) const {
    auto found = FindByName(m_loadedScenes, sceneName);
    return found != m_loadedScenes.end() ? &found->second : nullptr;
}

// Stores a copy of the settings, so later changes to the configuration do not reach it. Recording
// a name again replaces its entry, which keeps one entry per name.
void SceneLoader::Record(const std::string& sceneName) {
    const SceneLoadInfo* info = m_sceneConfig->GetSceneLoadInfo(sceneName);
    std::optional<SceneLoadInfo> record = info ? std::optional<SceneLoadInfo>(*info) : std::nullopt;
    if (auto found = FindByName(m_loadedScenes, sceneName); found != m_loadedScenes.end()) {
        found->second = std::move(record);
    } else {
        m_loadedScenes.emplace_back(sceneName, std::move(record));
    }
    SetState(sceneName, Status::Loaded, 100.0f);
}

void SceneLoader::Forget(const std::string& sceneName) {
    if (auto found = FindByName(m_loadedScenes, sceneName); found != m_loadedScenes.end()) m_loadedScenes.erase(found);
    // Removes every entry of the name; the scene can be in the history more than once if it was
    // loaded or requested repeatedly.
    std::erase(m_activeScenes, sceneName);
    SetState(sceneName, Status::Unloaded, 0.0f);
    auto callbacks = FindByName(m_unloadCallbacks, sceneName);
    if (callbacks == m_unloadCallbacks.end()) return;
    // Taken out and erased before any of them runs: a call-back may request a load that adds to
    // m_unloadCallbacks, and none may run twice.
    std::vector<Callback> toRun = std::move(callbacks->second);
    m_unloadCallbacks.erase(callbacks);
    for (const Callback& callback : toRun) Run(callback, "an unloading call-back");
}

// Unloading overwrites the entry rather than erasing it, so a scene that has gone still reads as
// Unloaded.
void SceneLoader::SetState(const std::string& sceneName, Status status, float percent) {
    if (auto found = FindByName(m_scenesState, sceneName); found != m_scenesState.end()) {
        found->second = {status, percent};
    } else {
        m_scenesState.emplace_back(sceneName, State{status, percent});
    }
}

// Does nothing when the engine knows no scene of that name or when it is already active.
void SceneLoader::MakeActive(const std::string& sceneName) {
    auto& scenes = Scenes();
    engine::Scene* scene = scenes.GetSceneByName(sceneName);
    if (scene != nullptr && scenes.ActiveScene() != scene) scenes.SetActiveScene(*scene);
}

}  // namespace qmodules::sceneloader

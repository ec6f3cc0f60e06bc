/*
 * Loads, unloads and tears down scenes, and keeps one persistent scene apart from the loaded list.
 * LoadScene and UnloadScene queue requests, performed at once when Lifecycle is at a safe point
 * and otherwise in Step; the async forms queue operations that AdvanceOperation completes one at a
 * time, some frames later. Both routes end in Perform, and m_performing keeps one from starting
 * inside another. Waiting unloads name their scene by handle, since it may be gone when their turn
 * comes.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "scene/ComponentLoop.h"
#include "scene/Lifecycle.h"

namespace engine {
namespace {

constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";
constexpr const char* INITIAL_SCENE_NAME = "Untitled";
// Destruction call-backs may create roots in the scene being torn down; it is emptied in this
// many rounds at most.
constexpr int MAX_TEARDOWN_ROUNDS = 64;

// A std::exception from a handler is logged here, so the load or teardown that emitted the signal
// still runs to its end. Callers spell out the types because Scene& deduced from the argument
// would become Scene and clash with the signal's type.
template <typename... Args>
void EmitGuarded(Signal<Args...>& signal, const char* what, Args... args) {
    try {
        signal.Emit(args...);
    } catch (const std::exception& e) {
        log::Error("a {} handler failed: {}", what, e.what());
    }
}

}  // namespace

SceneManager& SceneManager::Instance() { return Context::Current().Scenes(); }

SceneManager::SceneManager() {
    // The handle counter only grows, through Reset too, so a handle kept by someone cannot come to
    // mean a later scene.
    m_persistent = std::unique_ptr<Scene>(new Scene(PERSISTENT_SCENE_NAME, ++m_lastHandle));
    // A loaded scene exists from the start, which lets TargetScene dereference m_active without a
    // check.
    m_active = &NewScene(INITIAL_SCENE_NAME);
}

Scene& SceneManager::NewScene(std::string name) {
    m_loaded.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), ++m_lastHandle)));
    return *m_loaded.back();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    m_builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const { return m_builders.contains(std::string(name)); }

// True means the request was accepted, not that the scene was built. Away from a safe point it
// waits for Step, and a builder's failure then only reaches the log.
bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        log::Error("cannot load scene '{}': no scene of that name is registered", name);
        return false;
    }
    m_requests.push_back({SceneOperation::Kind::Load, std::string(name), mode, 0});
    if (detail::Lifecycle::AtSafePoint()) DrainRequests();
    return true;
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        log::Error("cannot unload scene '{}': it is not loaded", name);
        return false;
    }
    if (m_loaded.size() <= 1) {
        log::Error("cannot unload scene '{}': the only loaded scene stays loaded", name);
        return false;
    }
    // The handle pins the scene found now, as additive loads can leave several loaded scenes with
    // the same name.
    m_requests.push_back({SceneOperation::Kind::Unload, scene->Name(), LoadSceneMode::Additive, scene->Handle()});
    if (detail::Lifecycle::AtSafePoint()) DrainRequests();
    return true;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, std::string(name));
    operation->m_mode = mode;
    if (!IsRegistered(name)) {
        log::Error("cannot load scene '{}': no scene of that name is registered", name);
        // The caller gets an operation in every case; a refused one is already finished and
        // carries the reason.
        operation->Finish("no scene named '" + std::string(name) + "' is registered");
        return operation;
    }
    m_operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (Scene* scene = GetSceneByName(name)) return UnloadSceneAsync(*scene);
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, std::string(name));
    log::Error("cannot unload scene '{}': it is not loaded", name);
    operation->Finish("scene '" + std::string(name) + "' is not loaded");
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, scene.Name());
    operation->m_sceneHandle = scene.Handle();
    // The persistent scene is not in m_loaded, so it is refused here like a scene that is gone.
    if (GetSceneByHandle(scene.Handle()) == nullptr) {
        log::Error("cannot unload scene '{}': it is not a loaded scene", scene.Name());
        operation->Finish("scene '" + scene.Name() + "' is not a loaded scene");
        return operation;
    }
    m_operations.push_back(operation);
    return operation;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (GetSceneByHandle(scene.Handle()) != &scene) return false;
    m_active = &scene;
    return true;
}

// While a builder runs, new objects go to the scene being built, even in an additive load that
// leaves another scene active.
Scene& SceneManager::TargetScene() const { return m_building.empty() ? *m_active : *m_building.back(); }

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : m_loaded) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByHandle(std::uint64_t handle) const {
    for (const auto& scene : m_loaded) {
        if (scene->Handle() == handle) return scene.get();
    }
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves, because only a root can be owned by a scene.
    SceneObject& root = object.Root();
    if (root.m_scene == m_persistent.get() || root.m_destroying) return;
    // Detaching comes before the change of m_scene, through which DetachFromOwner finds the list
    // that holds the root.
    std::unique_ptr<SceneObject> owned = root.DetachFromOwner();
    root.m_scene = m_persistent.get();
    m_persistent->m_roots.push_back(std::move(owned));
}

void DontDestroyOnLoad(SceneObject& object) { SceneManager::Instance().DontDestroyOnLoad(object); }

void SceneManager::Step() {
    DrainRequests();
    AdvanceOperation();
    // Requests made by the call-backs of a scene built just now.
    DrainRequests();
}

void SceneManager::DrainRequests() {
    // A request made inside a builder or call-back returns here and stays queued; the outer loop
    // below, or the last drain in Step, picks it up.
    if (m_performing) return;
    m_performing = true;
    while (!m_requests.empty()) {
        Request request = std::move(m_requests.front());
        m_requests.pop_front();
        std::string error;
        if (!Perform(request, &error)) log::Error("{}", error);
    }
    m_performing = false;
}

void SceneManager::AdvanceOperation() {
    if (m_operations.empty() || m_performing) return;
    // Only the front operation advances, so operations complete in the order they were asked for.
    // The copied pointer keeps it alive after the pop.
    std::shared_ptr<SceneOperation> operation = m_operations.front();
    // With m_operationFrames at 3 and a count starting from zero, progress reads 1/3, then 2/3,
    // and the third call does the work.
    if (++operation->m_framesDone < m_operationFrames) {
        operation->m_progress = static_cast<float>(operation->m_framesDone) / static_cast<float>(m_operationFrames);
        return;
    }
    m_operations.pop_front();
    m_performing = true;
    std::string error;
    const bool done =
        Perform({operation->GetKind(), operation->SceneName(), operation->m_mode, operation->m_sceneHandle}, &error);
    m_performing = false;
    if (!done) log::Error("{}", error);
    // The error is empty on success. A scene whose builder failed finishes with an error although
    // it stays loaded.
    operation->Finish(error);
}

bool SceneManager::Perform(const Request& request, std::string* error) {
    if (request.kind == SceneOperation::Kind::Load) return PerformLoad(request.name, request.mode, error);
    // An earlier request may have removed the scene meanwhile, for instance a Single load queued
    // ahead of this unload.
    Scene* scene = GetSceneByHandle(request.sceneHandle);
    if (scene == nullptr) {
        *error = "cannot unload scene '" + request.name + "': it is no longer loaded";
        return false;
    }
    return PerformUnload(*scene, error);
}

bool SceneManager::PerformLoad(const std::string& name, LoadSceneMode mode, std::string* error) {
    auto found = m_builders.find(name);
    if (found == m_builders.end()) {
        *error = "cannot load scene '" + name + "': no scene of that name is registered";
        return false;
    }
    // A copy: the builder may register scenes and so invalidate the map entry.
    SceneBuilder builder = found->second;
    // The new scene exists before the old ones go, so the loaded list is not empty in between, and
    // reloading a scene under its own name works.
    Scene& scene = NewScene(name);
    if (mode == LoadSceneMode::Single) {
        // Made active before the teardown, so objects that the old scenes' destruction call-backs
        // create land in the new scene.
        m_active = &scene;
        // Handles are collected first because TearDown erases from m_loaded, which would
        // invalidate a loop over it.
        std::vector<std::uint64_t> others;
        for (const auto& loaded : m_loaded) {
            if (loaded.get() != &scene) others.push_back(loaded->Handle());
        }
        for (std::uint64_t handle : others) {
            if (Scene* old = GetSceneByHandle(handle)) TearDown(*old);
        }
    }

    m_building.push_back(&scene);
    std::string failure;
    {
        // Every object of the scene exists before the first Awake.
        detail::ActivationBatch batch;
        failure = detail::Lifecycle::InvokeBuilder([&] { builder(scene); });
    }
    // Popped after the batch has closed, so objects created by the call-backs it releases still go
    // to this scene.
    m_building.pop_back();

    if (!failure.empty()) *error = "scene '" + name + "' failed to build (what was built stays): " + failure;
    EmitGuarded<Scene&, LoadSceneMode>(m_sceneLoaded, "scene-loaded", scene, mode);
    return failure.empty();
}

bool SceneManager::PerformUnload(Scene& scene, std::string* error) {
    // Checked again although UnloadScene did: with two scenes loaded, two queued unloads both pass
    // there, and the second must be refused here.
    if (m_loaded.size() <= 1) {
        *error = "cannot unload scene '" + scene.Name() + "': the only loaded scene stays loaded";
        return false;
    }
    TearDown(scene);
    return true;
}

void SceneManager::DestroyRoots(Scene& scene) {
    for (int round = 0; round < MAX_TEARDOWN_ROUNDS && !scene.m_roots.empty(); ++round) {
        // A snapshot, because DestroyNow changes the root list. A Ref that tests false belongs to
        // a root an earlier destruction already took, and roots created meanwhile wait for the
        // next round.
        std::vector<Ref<SceneObject>> roots;
        for (const auto& root : scene.m_roots) roots.emplace_back(*root);
        for (auto& root : roots) {
            if (root) detail::Lifecycle::DestroyNow(*root);
        }
    }
    if (!scene.m_roots.empty()) {
        log::Warn("scene '{}': destruction call-backs keep creating objects; {} left undestroyed", scene.Name(),
                  scene.m_roots.size());
    }
}

void SceneManager::TearDown(Scene& scene) {
    // The active scene is switched first, so that objects created during destruction do not land
    // in the scene being emptied.
    if (m_active == &scene) {
        auto other =
            std::find_if(m_loaded.begin(), m_loaded.end(), [&scene](const auto& s) { return s.get() != &scene; });
        m_active = other != m_loaded.end() ? other->get() : m_persistent.get();
    }
    DestroyRoots(scene);
    scene.m_loaded = false;
    // Handlers receive the scene emptied but still alive; it is freed by the erase below, after
    // which the reference must not be used.
    EmitGuarded<Scene&>(m_sceneUnloaded, "scene-unloaded", scene);
    auto owned = std::find_if(m_loaded.begin(), m_loaded.end(), [&scene](const auto& s) { return s.get() == &scene; });
    if (owned != m_loaded.end()) m_loaded.erase(owned);
}

void SceneManager::Reset() {
    // Handlers and builders go before the scenes do: the teardown below notifies nobody, and a
    // call-back asking for a load is refused because no name is registered.
    m_sceneLoaded.Clear();
    m_sceneUnloaded.Clear();
    m_requests.clear();
    m_operations.clear();
    m_builders.clear();
    m_building.clear();
    // Objects made by destruction call-backs land in the persistent scene, which goes last (it
    // holds the services' objects, which others may still reach while they are destroyed).
    m_active = m_persistent.get();
    while (!m_loaded.empty()) {
        DestroyRoots(*m_loaded.front());
        m_loaded.erase(m_loaded.begin());
    }
    DestroyRoots(*m_persistent);
    m_persistent = std::unique_ptr<Scene>(new Scene(PERSISTENT_SCENE_NAME, ++m_lastHandle));
    m_active = &NewScene(INITIAL_SCENE_NAME);
    m_operationFrames = 3;
    m_performing = false;
    // Lifecycle is reset after the scenes are emptied, since DestroyRoots still works through it.
    detail::Lifecycle::Reset();
    detail::ComponentLoop::Instance().Clear();
}

}  // namespace engine

#include "scene/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Ref.h"
#include "scene/ComponentLoop.h"

namespace engine::detail {
namespace {

struct DestroyRequest {
    Ref<SceneObject> object;
    Ref<Component> component;
};

struct State {
    int batchDepth = 0;
    std::vector<Ref<Component>> deferred;
    int callbackDepth = 0;
    bool frameRunning = false;
    std::vector<DestroyRequest> destroyQueue;
    // The children being walked by SyncTree, outermost call first; kept so that switching a
    // tree on and off (a pooled object coming and going) allocates nothing once it has grown.
    std::vector<Ref<SceneObject>> walk;
};

State& S() {
    static State* state = new State();
    return *state;
}

// Destruction call-backs may mark more objects; this many rounds per frame are done, the rest
// waits for the next frame instead of looping forever on an object that keeps replacing itself.
constexpr int MAX_DESTROY_ROUNDS = 64;

}  // namespace

Lifecycle::DepthGuard::DepthGuard() { ++S().callbackDepth; }
Lifecycle::DepthGuard::~DepthGuard() { --S().callbackDepth; }

void Lifecycle::Sync(Component& component) {
    if (S().batchDepth > 0 && !component.m_destroying) {
        S().deferred.emplace_back(component);
        return;
    }
    SceneObject& object = *component.m_object;
    if (!component.m_awakeCalled && object.m_activeInHierarchy && !component.m_destroying) {
        component.m_awakeCalled = true;
        Invoke(component, "Awake", [&component] { component.Awake(); });
    }
    // Read again: Awake may have switched the object or the component.
    const bool shouldRun =
        component.m_awakeCalled && component.m_enabled && object.m_activeInHierarchy && !component.m_destroying;
    if (shouldRun && !component.m_enableCalled) {
        component.m_enableCalled = true;
        ComponentLoop::Instance().Add(component);
        Invoke(component, "OnEnable", [&component] { component.OnEnable(); });
    } else if (!shouldRun && component.m_enableCalled) {
        component.m_enableCalled = false;
        ComponentLoop::Instance().Remove(component);
        StopRoutinesOf(component);
        Invoke(component, "OnDisable", [&component] { component.OnDisable(); });
    }
}

void Lifecycle::RefreshActiveFlags(SceneObject& object) {
    object.m_activeInHierarchy =
        object.m_activeSelf && (object.m_parent == nullptr || object.m_parent->m_activeInHierarchy);
    for (auto& child : object.m_children) RefreshActiveFlags(*child);
}

void Lifecycle::SyncTree(SceneObject& object) {
    Ref<SceneObject> self(object);
    // By index: call-backs may add components (which sync themselves); none is removed here.
    for (std::size_t i = 0; i < object.m_components.size() && self; ++i) {
        Sync(*object.m_components[i]);
    }
    // A snapshot of the children, since call-backs may move or destroy them; it lives on a shared
    // stack (by index: the calls below push their own children and may move its storage).
    auto& walk = S().walk;
    const std::size_t first = walk.size();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) walk.emplace_back(object.Child(i));
    const std::size_t end = walk.size();
    for (std::size_t i = first; i < end; ++i) {
        SceneObject* child = walk[i].Get();
        if (child != nullptr && self && child->m_parent == &object) SyncTree(*child);
    }
    walk.resize(first);
}

void Lifecycle::BeginBatch() { ++S().batchDepth; }

void Lifecycle::EndBatch() {
    State& state = S();
    if (--state.batchDepth > 0) return;
    auto deferred = std::move(state.deferred);
    state.deferred.clear();
    for (auto& component : deferred) {
        if (component) Sync(*component);
    }
}

bool Lifecycle::Batching() { return S().batchDepth > 0; }

bool Lifecycle::AtSafePoint() { return !S().frameRunning && S().callbackDepth == 0; }

void Lifecycle::SetFrameRunning(bool running) { S().frameRunning = running; }

void Lifecycle::MarkForDestruction(SceneObject& object) {
    if (object.m_marked) return;
    object.m_marked = true;
    S().destroyQueue.push_back({Ref<SceneObject>(object), {}});
}

void Lifecycle::MarkForDestruction(Component& component) {
    if (component.m_marked) return;
    component.m_marked = true;
    S().destroyQueue.push_back({{}, Ref<Component>(component)});
}

void Lifecycle::ProcessDestroyQueue() {
    State& state = S();
    for (int round = 0; round < MAX_DESTROY_ROUNDS && !state.destroyQueue.empty(); ++round) {
        auto requests = std::move(state.destroyQueue);
        state.destroyQueue.clear();
        for (auto& request : requests) {
            if (SceneObject* object = request.object.Get()) {
                DestroyNow(*object);
            } else if (Component* component = request.component.Get()) {
                DestroyNow(*component);
            }
        }
    }
    if (!state.destroyQueue.empty()) {
        log::Warn("destruction call-backs keep destroying objects; {} left for the next frame",
                  state.destroyQueue.size());
    }
}

void Lifecycle::MarkTreeDestroying(SceneObject& object) {
    object.m_destroying = true;
    object.m_marked = true;
    for (auto& component : object.m_components) {
        component->m_destroying = true;
        component->m_marked = true;
    }
    for (auto& child : object.m_children) MarkTreeDestroying(*child);
}

void Lifecycle::DisableTree(SceneObject& object) { SyncTree(object); }

void Lifecycle::CallOnDestroyTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& component = *object.m_components[i];
        StopRoutinesOf(component);
        if (component.m_awakeCalled) Invoke(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) CallOnDestroyTree(*object.m_children[i]);
}

void Lifecycle::ExpireTree(SceneObject& object) {
    object.m_life.reset();
    for (auto& component : object.m_components) {
        component->m_life.reset();
        ComponentLoop::Instance().Remove(*component);
    }
    for (auto& child : object.m_children) ExpireTree(*child);
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (object.m_destroying) return;
    MarkTreeDestroying(object);
    // Everything below is disabled before anything is destroyed, so an OnDestroy still finds
    // its neighbours in place (disabled, not deleted).
    DisableTree(object);
    CallOnDestroyTree(object);
    ExpireTree(object);
    // Components added by those call-backs never woke; they go with the rest.
    std::unique_ptr<SceneObject> owned = object.DetachFromOwner();
}

void Lifecycle::DestroyNow(Component& component) {
    if (component.m_destroying) return;
    component.m_destroying = true;
    component.m_marked = true;
    Sync(component);
    StopRoutinesOf(component);
    if (component.m_awakeCalled) Invoke(component, "OnDestroy", [&component] { component.OnDestroy(); });
    component.m_life.reset();
    ComponentLoop::Instance().Remove(component);
    auto& components = component.m_object->m_components;
    auto it = std::find_if(components.begin(), components.end(),
                           [&component](const auto& owned) { return owned.get() == &component; });
    if (it != components.end()) components.erase(it);
}

void Lifecycle::Reset() {
    State& state = S();
    state.deferred.clear();
    state.destroyQueue.clear();
    state.batchDepth = 0;
    state.frameRunning = false;
}

void Lifecycle::StopRoutinesOf(Component& component) { RoutineScheduler::Instance().StopAll(&component); }

}  // namespace engine::detail

#pragma once
// The rules that move components through their call-backs, in one place: activation, batched
// activation while something is being built, guarded call-backs and destruction.

#include <exception>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::detail {

class Lifecycle {
public:
    /// Brings one component's call-backs in line with its state: `Awake` once its object is
    /// active in the hierarchy, then `OnEnable` or `OnDisable` as its switches say. While a
    /// batch is open the call-backs wait for the batch's end.
    static void Sync(Component& component);
    /// Recomputes the cached active-in-hierarchy flags below and including `object`.
    static void RefreshActiveFlags(SceneObject& object);
    /// `Sync` for every component of `object` and below, parents first.
    static void SyncTree(SceneObject& object);

    /// While a batch is open (templates and scenes being built), `Awake` and `OnEnable` wait;
    /// when the outermost batch closes they run in the order the components asked for them.
    static void BeginBatch();
    static void EndBatch();
    static bool Batching();

    /// Runs one call-back of a component; an exception is logged and does not escape.
    template <typename F>
    static void Invoke(Component& component, const char* callback, F&& call) {
        DepthGuard guard;
        try {
            std::forward<F>(call)();
        } catch (const std::exception& e) {
            log::Error("{} of a component on '{}' failed: {}", callback, component.Object().Name(), e.what());
        } catch (...) {
            log::Error("{} of a component on '{}' failed with an unknown exception", callback,
                       component.Object().Name());
        }
    }
    /// Runs builder code (a template or a scene); answers the error text, empty on success.
    template <typename F>
    static std::string InvokeBuilder(F&& call) {
        DepthGuard guard;
        try {
            std::forward<F>(call)();
            return {};
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown exception";
        }
    }

    /// True when no engine call-back or builder is running and no frame is in progress: the
    /// moment at which scenes may be torn down at once.
    static bool AtSafePoint();
    static void SetFrameRunning(bool running);

    static void MarkForDestruction(SceneObject& object);
    static void MarkForDestruction(Component& component);
    /// Destroys everything marked, including what the destroyed call-backs mark in turn.
    static void ProcessDestroyQueue();
    /// `OnDisable` and `OnDestroy` below and including `object` now, then deletes it.
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);

    /// Forgets queued destructions and pending activations (the scenes are torn down first).
    static void Reset();

private:
    struct DepthGuard {
        DepthGuard();
        ~DepthGuard();
    };
    static void StopRoutinesOf(Component& component);
    static void MarkTreeDestroying(SceneObject& object);
    static void DisableTree(SceneObject& object);
    static void CallOnDestroyTree(SceneObject& object);
    static void ExpireTree(SceneObject& object);
};

/// Opens a batch for its lifetime.
class ActivationBatch {
public:
    ActivationBatch() { Lifecycle::BeginBatch(); }
    ~ActivationBatch() { Lifecycle::EndBatch(); }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

}  // namespace engine::detail

#pragma once
// The process-wide pool: plain objects by class, components by the template they came from.

#include <concepts>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateId.h"
#include "engine/scene/Transform.h"
#include "qmodules/pool/IPoolableObject.h"
#include "qmodules/pool/PoolableComponent.h"

namespace qmodules::objectmanager {

/// Keeps finished objects for reuse instead of destroying them. Its state lives in the current
/// engine context, made at first use; a fresh context starts with empty pools. Two independent
/// halves:
///
/// - Plain objects, pooled by their class. The pool holds every object it made through a
///   `std::shared_ptr` and hands out shares; purging only forgets them, so a user's share stays
///   valid.
/// - Components, pooled by the template their object was instantiated from. Idle ones wait,
///   inactive, under one object named "ObjectPool" that survives scene loads; handed-out ones live
///   under the parents their users gave. The pool only observes them (`Ref`), so one destroyed by
///   someone else is skipped and forgotten instead of being touched.
///
/// Idle objects are reused last in, first out, so the most recently returned (warm) one comes
/// back first. A pool grows by one whenever it is asked while empty and never shrinks by itself.
/// Main thread only.
class ObjectPool {
public:
    // ---- plain objects ----

    /// An idle T, or a new one (then `OnCreated`); `OnInstantiated` before it is returned.
    template <std::derived_from<IPoolableObject> T>
    requires std::default_initializable<T>
    static std::shared_ptr<T> Get() {
        std::shared_ptr<IPoolableObject> object = TakeIdleObject(typeid(T));
        if (object == nullptr) {
            object = std::make_shared<T>();
            object->OnCreated();
        }
        HandOutObject(typeid(T), object);
        return std::static_pointer_cast<T>(std::move(object));
    }

    /// Returns an object the pool handed out; anything else (null, unknown, returned already)
    /// does nothing. A pooled component given here goes back to its template's pool.
    static void Recycle(IPoolableObject* poolableObject);
    /// Returns every handed-out plain object, each class's in-use list walked from its end.
    static void RecycleClasses();
    /// Forgets every plain object, idle and handed out, with no call-back.
    static void PurgeClasses();

    // ---- components ----

    /// A T of the template: an idle instance moved under `parent` (keeping its world position
    /// when worldPositionStay), or a new instance built there (then `OnCreated`). Its object is
    /// activated and `OnInstantiated` called before it is returned. Null (logged) when the
    /// template is unknown or its root has no T.
    ///
    /// An idle instance asked for without a parent stays a root of the persistent scene, so it
    /// outlives scene loads until it is returned; give a parent to tie it to a scene.
    template <std::derived_from<PoolableComponent> T>
    static T* Get(engine::TemplateId pTemplate, engine::Transform* parent = nullptr, bool worldPositionStay = false) {
        PoolableComponent* component = GetComponent(pTemplate, parent, worldPositionStay, &FindOnRoot<T>, &Is<T>);
        return static_cast<T*>(component);
    }

    /// Returns a handed-out component to its pool: out of the in-use list, `OnBeforeRecycle`,
    /// parked inactive under the pool's object, pushed on the idle stack, `OnAfterRecycle`. Null,
    /// destroyed (or being destroyed), not handed out or returned already: nothing.
    static void Recycle(PoolableComponent* poolableObject);
    /// Takes the component out of its pool (idle or handed out; the others keep their order) and
    /// destroys its object, with no call-back.
    static void Purge(PoolableComponent* poolableObject);
    /// Returns every handed-out instance of the template, from the end of the in-use list.
    static void RecycleCollection(engine::TemplateId templateId);
    /// Destroys every instance of the template, idle and handed out, and forgets its pool.
    static void PurgeCollection(engine::TemplateId templateId);
    static void RecycleComponents();
    static void PurgeComponents();

    /// Everything handed out goes back: plain objects, then components. Call it before a scene
    /// change, since handed-out components die with their parents' scene.
    static void RecycleAll();
    /// Forgets every plain object and destroys every pooled component.
    static void Clear();

    // ---- reading ----

    /// Live instances of the template waiting in its pool, and handed out.
    static std::size_t IdleCount(engine::TemplateId templateId);
    static std::size_t InUseCount(engine::TemplateId templateId);
    /// Idle and handed-out plain objects of a class.
    template <typename T>
    static std::size_t IdleCount() {
        return IdleObjectCount(typeid(T));
    }
    template <typename T>
    static std::size_t InUseCount() {
        return InUseObjectCount(typeid(T));
    }
    /// The transform under which idle components wait; made on first use (and again if something
    /// destroyed it).
    static engine::Transform& PoolContainer();

private:
    using Finder = PoolableComponent* (*)(engine::SceneObject&);
    using TypeCheck = bool (*)(PoolableComponent&);

    template <typename T>
    static PoolableComponent* FindOnRoot(engine::SceneObject& root) {
        return root.GetComponent<T>();
    }
    template <typename T>
    static bool Is(PoolableComponent& component) {
        return dynamic_cast<T*>(&component) != nullptr;
    }

    static std::shared_ptr<IPoolableObject> TakeIdleObject(std::type_index type);
    static void HandOutObject(std::type_index type, std::shared_ptr<IPoolableObject> object);
    static std::size_t IdleObjectCount(std::type_index type);
    static std::size_t InUseObjectCount(std::type_index type);
    static PoolableComponent* GetComponent(engine::TemplateId key, engine::Transform* parent, bool worldPositionStay,
                                           Finder find, TypeCheck isWanted);
};

}  // namespace qmodules::objectmanager

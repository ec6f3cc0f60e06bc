#include "qmodules/pool/ObjectPool.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"

namespace qmodules::objectmanager {
namespace {

struct PoolableObjectCollection {
    std::vector<std::shared_ptr<IPoolableObject>> pool;
    std::vector<std::shared_ptr<IPoolableObject>> inUse;
};

struct PoolableComponentCollection {
    engine::TemplateId templateId;
    std::vector<engine::Ref<PoolableComponent>> pool;
    std::vector<engine::Ref<PoolableComponent>> inUse;
};

struct PoolState {
    engine::Ref<engine::SceneObject> poolSceneObject;
    std::unordered_map<std::type_index, PoolableObjectCollection> classPool;
    std::unordered_map<engine::TemplateId, PoolableComponentCollection> componentPool;
};

// The state belongs to the engine context of the run, so a new run (or a test) starts empty.
PoolState& State() {
    engine::Context& context = engine::Context::Current();
    if (auto* state = context.Find<PoolState>()) return *state;
    return context.Emplace<PoolState>();
}

// A component that is gone, or going at the end of this frame, is no longer the pool's to move.
PoolableComponent* Alive(const engine::Ref<PoolableComponent>& entry) {
    PoolableComponent* component = entry.Get();
    return component != nullptr && !component->IsMarkedForDestruction() ? component : nullptr;
}

void PruneDead(std::vector<engine::Ref<PoolableComponent>>& entries) {
    std::erase_if(entries, [](const engine::Ref<PoolableComponent>& entry) { return Alive(entry) == nullptr; });
}

PoolableComponentCollection* FindCollection(PoolState& state, engine::TemplateId id) {
    auto& pool = state.componentPool;
    auto it = pool.find(id);
    return it != pool.end() ? &it->second : nullptr;
}

engine::Transform& ContainerOf(PoolState& state) {
    if (engine::SceneObject* container = state.poolSceneObject.Get();
        container && !container->IsMarkedForDestruction()) {
        return container->GetTransform();
    }
    engine::SceneObject& container = engine::SceneObject::Create("ObjectPool");
    engine::DontDestroyOnLoad(container);
    state.poolSceneObject = &container;
    return container.GetTransform();
}

}  // namespace

// ---- plain objects ----

std::shared_ptr<IPoolableObject> ObjectPool::TakeIdleObject(std::type_index type) {
    auto& collection = State().classPool[type];
    if (collection.pool.empty()) return nullptr;
    std::shared_ptr<IPoolableObject> object = std::move(collection.pool.back());
    collection.pool.pop_back();
    return object;
}

void ObjectPool::HandOutObject(std::type_index type, std::shared_ptr<IPoolableObject> object) {
    IPoolableObject& handedOut = *object;
    State().classPool[type].inUse.push_back(std::move(object));
    handedOut.OnInstantiated();
}

void ObjectPool::Recycle(IPoolableObject* poolableObject) {
    if (poolableObject == nullptr) return;
    if (auto* component = dynamic_cast<PoolableComponent*>(poolableObject)) {
        Recycle(component);
        return;
    }
    auto& classes = State().classPool;
    auto found = classes.find(typeid(*poolableObject));
    if (found == classes.end()) return;
    auto& collection = found->second;
    auto it = std::find_if(collection.inUse.begin(), collection.inUse.end(),
                           [poolableObject](const auto& entry) { return entry.get() == poolableObject; });
    if (it == collection.inUse.end()) return;
    std::shared_ptr<IPoolableObject> object = std::move(*it);
    collection.inUse.erase(it);
    object->OnBeforeRecycle();
    collection.pool.push_back(std::move(object));
    poolableObject->OnAfterRecycle();
}

void ObjectPool::RecycleClasses() {
    // A call-back may hand out or return objects of another class; walk over a copy of the keys.
    std::vector<std::type_index> types;
    for (const auto& [type, collection] : State().classPool) types.push_back(type);
    for (const std::type_index& type : types) {
        while (true) {
            auto& inUse = State().classPool[type].inUse;
            if (inUse.empty()) break;
            const std::size_t before = inUse.size();
            Recycle(inUse.back().get());
            if (State().classPool[type].inUse.size() >= before) break;  // refused: never loop forever
        }
    }
}

void ObjectPool::PurgeClasses() { State().classPool.clear(); }

std::size_t ObjectPool::IdleObjectCount(std::type_index type) {
    auto& classes = State().classPool;
    auto it = classes.find(type);
    return it != classes.end() ? it->second.pool.size() : 0;
}

std::size_t ObjectPool::InUseObjectCount(std::type_index type) {
    auto& classes = State().classPool;
    auto it = classes.find(type);
    return it != classes.end() ? it->second.inUse.size() : 0;
}

// ---- components ----

engine::Transform& ObjectPool::PoolContainer() { return ContainerOf(State()); }

PoolableComponent* ObjectPool::GetComponent(engine::TemplateId key, engine::Transform* parent, bool worldPositionStay,
                                            Finder find, TypeCheck isWanted) {
    auto& state = State();
    auto [it, made] = state.componentPool.try_emplace(key);
    PoolableComponentCollection& collection = it->second;
    collection.templateId = key;

    PoolableComponent* component = nullptr;
    // Instances destroyed by someone else while they waited are dropped on the way.
    while (!collection.pool.empty() && component == nullptr) {
        component = Alive(collection.pool.back());
        collection.pool.pop_back();
    }
    if (component != nullptr) {
        if (!isWanted(*component)) {
            engine::log::Error("ObjectPool: an idle instance of template '{}' is not of the type asked for",
                               engine::TemplateRegistry::Instance().NameOf(key));
            collection.pool.emplace_back(component);
            return nullptr;
        }
        component->m_templateId = key;
        component->Object().SetParent(parent != nullptr ? &parent->Object() : nullptr, worldPositionStay);
    } else {
        engine::SceneObject* root = engine::Instantiate(key, parent, worldPositionStay);
        if (root == nullptr) {
            engine::log::Error("ObjectPool: template {} cannot be instantiated", key.value);
            return nullptr;
        }
        component = find(*root);
        if (component == nullptr) {
            engine::log::Error("ObjectPool: the root of template '{}' has no component of the type asked for",
                               engine::TemplateRegistry::Instance().NameOf(key));
            engine::Destroy(*root);
            return nullptr;
        }
        component->m_templateId = key;
        component->OnCreated();
    }

    // Entries of instances destroyed while handed out are dropped before the list would grow.
    if (collection.inUse.size() == collection.inUse.capacity()) PruneDead(collection.inUse);
    collection.inUse.emplace_back(component);
    component->Object().SetActive(true);
    component->m_isInPool = false;
    component->OnInstantiated();
    return component;
}

void ObjectPool::Recycle(PoolableComponent* poolableObject) {
    if (poolableObject == nullptr || poolableObject->IsMarkedForDestruction()) return;
    PoolState& state = State();
    PoolableComponentCollection* collection = FindCollection(state, poolableObject->m_templateId);
    if (collection == nullptr) return;
    auto& inUse = collection->inUse;
    auto it = std::find_if(inUse.begin(), inUse.end(),
                           [poolableObject](const auto& entry) { return entry.Get() == poolableObject; });
    if (it == inUse.end()) return;
    inUse.erase(it);

    poolableObject->OnBeforeRecycle();
    // The call-back may have destroyed it; then it is simply gone.
    if (poolableObject->IsMarkedForDestruction()) return;
    engine::SceneObject& object = poolableObject->Object();
    object.SetParent(&ContainerOf(state).Object(), false);
    object.SetActive(false);
    // The call-backs may have dropped the collection.
    collection = FindCollection(state, poolableObject->m_templateId);
    if (collection != nullptr && !poolableObject->m_isInPool) collection->pool.emplace_back(poolableObject);
    poolableObject->m_isInPool = true;
    poolableObject->OnAfterRecycle();
}

void ObjectPool::Purge(PoolableComponent* poolableObject) {
    if (poolableObject == nullptr || poolableObject->IsMarkedForDestruction()) return;
    PoolableComponentCollection* collection = FindCollection(State(), poolableObject->m_templateId);
    if (collection == nullptr) return;
    auto matches = [poolableObject](const auto& entry) { return entry.Get() == poolableObject; };
    auto& list = poolableObject->m_isInPool ? collection->pool : collection->inUse;
    if (auto it = std::find_if(list.begin(), list.end(), matches); it != list.end()) list.erase(it);
    engine::Destroy(poolableObject->Object());
}

void ObjectPool::RecycleCollection(engine::TemplateId templateId) {
    PoolState& state = State();
    PoolableComponentCollection* collection = FindCollection(state, templateId);
    if (collection == nullptr) return;
    PruneDead(collection->inUse);
    while (collection != nullptr && !collection->inUse.empty()) {
        const std::size_t before = collection->inUse.size();
        PoolableComponent* last = collection->inUse.back().Get();
        Recycle(last);
        collection = FindCollection(state, templateId);
        if (collection == nullptr) return;
        // A refused return (destroyed meanwhile) leaves the entry: drop it so the walk ends.
        if (collection->inUse.size() >= before) collection->inUse.pop_back();
    }
}

void ObjectPool::PurgeCollection(engine::TemplateId templateId) {
    auto& pool = State().componentPool;
    auto it = pool.find(templateId);
    if (it == pool.end()) return;
    PoolableComponentCollection collection = std::move(it->second);
    pool.erase(it);
    for (const auto* list : {&collection.inUse, &collection.pool}) {
        for (const auto& entry : *list) {
            if (PoolableComponent* component = Alive(entry)) engine::Destroy(component->Object());
        }
    }
}

void ObjectPool::RecycleComponents() {
    std::vector<engine::TemplateId> keys;
    for (const auto& [key, collection] : State().componentPool) keys.push_back(key);
    for (engine::TemplateId key : keys) RecycleCollection(key);
}

void ObjectPool::PurgeComponents() {
    std::vector<engine::TemplateId> keys;
    for (const auto& [key, collection] : State().componentPool) keys.push_back(key);
    for (engine::TemplateId key : keys) PurgeCollection(key);
    State().componentPool.clear();
}

void ObjectPool::RecycleAll() {
    RecycleClasses();
    RecycleComponents();
}

void ObjectPool::Clear() {
    PurgeClasses();
    PurgeComponents();
}

std::size_t ObjectPool::IdleCount(engine::TemplateId templateId) {
    const PoolableComponentCollection* collection = FindCollection(State(), templateId);
    if (collection == nullptr) return 0;
    return static_cast<std::size_t>(std::count_if(collection->pool.begin(), collection->pool.end(),
                                                  [](const auto& entry) { return Alive(entry) != nullptr; }));
}

std::size_t ObjectPool::InUseCount(engine::TemplateId templateId) {
    const PoolableComponentCollection* collection = FindCollection(State(), templateId);
    if (collection == nullptr) return 0;
    return static_cast<std::size_t>(std::count_if(collection->inUse.begin(), collection->inUse.end(),
                                                  [](const auto& entry) { return Alive(entry) != nullptr; }));
}

}  // namespace qmodules::objectmanager

#pragma once
// Remembers the pooled instances taken for one template, so that they can be returned together.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/TemplateId.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/Transform.h"
#include "qmodules/pool/IPoolableObject.h"
#include "qmodules/pool/ObjectPool.h"

namespace qmodules::objectmanager {

/// A list of the instances of one template that its owner has taken from the pool and not yet
/// returned. It is itself a pooled plain object: returned to the pool (`RecycleMe`), it forgets
/// its template and returns every instance it still holds.
template <std::derived_from<PoolableComponent> T>
class TemplatePoolListHelper : public IPoolableObject {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 10;

    explicit TemplatePoolListHelper(std::size_t capacity = DEFAULT_CAPACITY) { m_instances.reserve(capacity); }

    void RegisterTemplate(engine::TemplateId pTemplate) { m_template = pTemplate; }
    /// Whether a template is set and still registered.
    bool HasTemplate() const {
        return m_template.IsValid() && engine::TemplateRegistry::Instance().Contains(m_template);
    }
    engine::TemplateId Template() const { return m_template; }

    /// A pooled instance of the template, remembered; null (and nothing remembered) when the pool
    /// cannot make one.
    T* GetNewInstance(engine::Transform* parent = nullptr, bool worldPositionStay = false) {
        T* instance = ObjectPool::Get<T>(m_template, parent, worldPositionStay);
        if (instance != nullptr) m_instances.emplace_back(instance);
        return instance;
    }

    /// Returns a remembered instance to the pool; false (and nothing done) for one it never
    /// handed out.
    bool RecycleInstance(T* instance) {
        if (instance == nullptr) return false;
        auto it = std::find_if(m_instances.begin(), m_instances.end(),
                               [instance](const engine::Ref<T>& entry) { return entry.Get() == instance; });
        if (it == m_instances.end()) return false;
        m_instances.erase(it);
        ObjectPool::Recycle(instance);
        return true;
    }

    /// Returns every remembered instance, first to last (those destroyed meanwhile are skipped),
    /// then forgets them all.
    void RecycleAllInstances() {
        // Taken out first: a call-back of the pool may reach this list again.
        std::vector<engine::Ref<T>> instances;
        instances.swap(m_instances);
        for (const engine::Ref<T>& instance : instances) ObjectPool::Recycle(instance.Get());
        instances.clear();
        if (m_instances.empty()) m_instances.swap(instances);  // keeps the storage
    }

    /// Forgets the remembered instances without returning them.
    void Clear() { m_instances.clear(); }

    /// Returns this list to the plain-object pool.
    void RecycleMe() { ObjectPool::Recycle(this); }

    /// The remembered instances; an entry reads as empty once its instance was destroyed.
    const std::vector<engine::Ref<T>>& Instances() const { return m_instances; }

    void OnCreated() override {}
    void OnInstantiated() override {}
    void OnBeforeRecycle() override {
        m_template = {};
        RecycleAllInstances();
    }
    void OnAfterRecycle() override {}

private:
    engine::TemplateId m_template;
    std::vector<engine::Ref<T>> m_instances;
};

}  // namespace qmodules::objectmanager

#pragma once
// Base of the components the object pool hands out by template.

#include "engine/scene/Component.h"
#include "engine/scene/TemplateId.h"
#include "qmodules/pool/IPoolableObject.h"

namespace qmodules::objectmanager {

class ObjectPool;

/// A component that the pool keeps for reuse instead of destroying it. It sits on the root object
/// of its template; the pool moves, activates and deactivates that object. The four pool
/// call-backs do nothing here, for subclasses to override.
class PoolableComponent : public engine::Component, public IPoolableObject {
public:
    void OnCreated() override {}
    void OnInstantiated() override {}
    void OnBeforeRecycle() override {}
    void OnAfterRecycle() override {}

    /// The template it was instantiated from: the key of its pool.
    engine::TemplateId GetTemplateId() const { return m_templateId; }
    /// True while it waits in its pool's idle stack.
    bool IsInPool() const { return m_isInPool; }

private:
    friend class ObjectPool;

    engine::TemplateId m_templateId;
    bool m_isInPool = false;
};

}  // namespace qmodules::objectmanager

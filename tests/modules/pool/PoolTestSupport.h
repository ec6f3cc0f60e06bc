/*
 * Gives the pool tests a component whose call-backs leave counts behind, and a fixture that
 * registers a template for it and creates a parent object. Tests fetch instances with Take and
 * compare the counts with what the pool should have done.
 */
#pragma once
// A pooled component that counts its pool call-backs, and a fixture with its template.

#include <gtest/gtest.h>

#include <string>

#include "HeadlessApp.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "qmodules/pool/InstanceLocator.h"
#include "qmodules/pool/ObjectPool.h"

namespace qmodules::objectmanager::test {

struct Counts {
    int created = 0;
    int instantiated = 0;
    int beforeRecycle = 0;
    int afterRecycle = 0;
};

class CountingEffect : public PoolableComponent {
public:
    Counts counts;
    void OnCreated() override { ++counts.created; }
    void OnInstantiated() override { ++counts.instantiated; }
    void OnBeforeRecycle() override { ++counts.beforeRecycle; }
    void OnAfterRecycle() override { ++counts.afterRecycle; }
};

class PoolTest : public engine::test::HeadlessAppTest {
protected:
    void SetUp() override {
        // Pools and located instances could carry over from an earlier test, so every test starts
        // from empty ones.
        ObjectPool::Clear();
        InstanceLocator::Clear();
        // The lambda runs once for each instance built, not for reused ones. The extra child makes
        // an instance a small tree rather than a lone object.
        effect = engine::TemplateRegistry::Instance().Register("Effect", [](engine::SceneObject& root) {
            root.AddComponent<CountingEffect>();
            root.CreateChild("Sparks");
        });
        parent = &engine::SceneObject::Create("Board").GetTransform();
    }
    void TearDown() override {
        // Both are emptied before the base class takes down the app whose objects they refer to.
        ObjectPool::Clear();
        InstanceLocator::Clear();
        engine::test::HeadlessAppTest::TearDown();
    }

    CountingEffect* Take() { return ObjectPool::Get<CountingEffect>(effect, parent); }

    engine::TemplateId effect;
    engine::Transform* parent = nullptr;
};

}  // namespace qmodules::objectmanager::test

/*
 * Checks a list that hands out pooled instances of one template and remembers which ones it gave,
 * so that they can be returned together. The list is itself a plain pooled object, and returning
 * it first returns its instances.
 */
#include "qmodules/pool/TemplatePoolListHelper.h"

#include <gtest/gtest.h>

#include "PoolTestSupport.h"
#include "engine/scene/Destroy.h"

namespace qmodules::objectmanager::test {
namespace {

using EffectList = TemplatePoolListHelper<CountingEffect>;

TEST_F(PoolTest, AListReturnsOnlyTheInstancesItHandedOut) {
    std::shared_ptr<EffectList> list = ObjectPool::Get<EffectList>();
    list->RegisterTemplate(effect);
    ASSERT_TRUE(list->HasTemplate());
    CountingEffect* mine = list->GetNewInstance(parent);
    // Comes from the same pool and template but past the list, so only the list's own record can
    // tell the two apart.
    CountingEffect* notMine = Take();

    EXPECT_FALSE(list->RecycleInstance(notMine));
    EXPECT_TRUE(notMine->Object().ActiveSelf());
    EXPECT_EQ(list->Instances().size(), 1u);

    EXPECT_TRUE(list->RecycleInstance(mine));
    EXPECT_FALSE(mine->Object().ActiveSelf());
    EXPECT_TRUE(list->Instances().empty());
    // Once returned, the instance is off the list, and a second return is refused.
    EXPECT_FALSE(list->RecycleInstance(mine));
}

TEST_F(PoolTest, ReturningTheListReturnsItsInstancesAndForgetsItsTemplate) {
    std::shared_ptr<EffectList> list = ObjectPool::Get<EffectList>();
    list->RegisterTemplate(effect);
    CountingEffect* a = list->GetNewInstance(parent);
    CountingEffect* b = list->GetNewInstance(parent);
    CountingEffect* destroyed = list->GetNewInstance(parent);
    // One of the three is destroyed while listed, so returning the list has to skip it: two idle
    // instances, not three.
    engine::Destroy(destroyed->Object());
    app.RunFrames(1);

    list->RecycleMe();
    EXPECT_FALSE(list->HasTemplate());
    EXPECT_TRUE(list->Instances().empty());
    EXPECT_EQ(ObjectPool::IdleCount(effect), 2u);
    EXPECT_EQ(Take(), b) << "returned first to last, so the last comes back first";
    EXPECT_EQ(Take(), a);
    // The same address comes back, with its template and instances already cleared for the next
    // user.
    EXPECT_EQ(ObjectPool::Get<EffectList>(), list) << "the list itself was pooled";
}

TEST_F(PoolTest, ClearForgetsTheInstancesWithoutReturningThem) {
    // Works without being pooled, as a local object.
    EffectList list;
    list.RegisterTemplate(effect);
    CountingEffect* a = list.GetNewInstance(parent);
    list.Clear();
    EXPECT_TRUE(list.Instances().empty());
    EXPECT_TRUE(a->Object().ActiveSelf());
    // The instance stays handed out: the list has dropped it, but the pool still counts it as in
    // use.
    EXPECT_EQ(ObjectPool::InUseCount(effect), 1u);
}

}  // namespace
}  // namespace qmodules::objectmanager::test

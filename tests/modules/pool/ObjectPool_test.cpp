/*
 * Checks the pool's life cycle for components built from templates and for plain objects kept by
 * class. Get reuses an idle instance or builds one, Recycle puts it back, and purging drops it.
 * The tests compare pointers to see which instance came back and read call-back counts to see what
 * the pool did to it. Destruction is carried out when a frame runs, so several tests run one
 * before looking at the result.
 */
#include "qmodules/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/app/Context.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"

namespace qmodules::objectmanager::test {
namespace {

TEST_F(PoolTest, AReturnedInstanceIsHandedOutAgainReparentedAndActiveWithOneCreation) {
    CountingEffect* first = Take();
    CountingEffect* second = Take();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "nothing returned in between: two instances";

    // Returning switches the object off and moves it under the pool's container, out of the board
    // it was on.
    ObjectPool::Recycle(first);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_EQ(first->Object().Parent(), &ObjectPool::PoolContainer().Object());
    EXPECT_TRUE(first->IsInPool());

    engine::Transform& other = engine::SceneObject::Create("Other").GetTransform();
    CountingEffect* again = ObjectPool::Get<CountingEffect>(effect, &other);
    EXPECT_EQ(again, first);
    // Stronger than ActiveSelf: the ancestors must be active too, so the instance has really left
    // the container.
    EXPECT_TRUE(again->Object().ActiveInHierarchy());
    EXPECT_EQ(again->Object().Parent(), &other.Object());
    EXPECT_FALSE(again->IsInPool());
    EXPECT_EQ(again->GetTemplateId(), effect);
    EXPECT_EQ(again->counts.created, 1);
    // One for the first Take and one for this Get, while creation counts once in the lifetime of
    // the instance.
    EXPECT_EQ(again->counts.instantiated, 2);
    EXPECT_EQ(again->counts.beforeRecycle, 1);
    EXPECT_EQ(again->counts.afterRecycle, 1);
}

TEST_F(PoolTest, IdleInstancesComeBackLastInFirstOut) {
    CountingEffect* a = Take();
    CountingEffect* b = Take();
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    // The idle list works as a stack: a went in, then b, so b comes out first and a second.
    EXPECT_EQ(Take(), b);
    EXPECT_EQ(Take(), a);
}

TEST_F(PoolTest, ReturningTwiceOrReturningWhatThePoolNeverHandedOutDoesNothing) {
    CountingEffect* a = Take();
    ObjectPool::Recycle(a);
    // Were the second return accepted, the idle list would hold the instance twice and two callers
    // could be given the same one.
    ObjectPool::Recycle(a);
    EXPECT_EQ(ObjectPool::IdleCount(effect), 1u);
    EXPECT_EQ(a->counts.beforeRecycle, 1);

    // Built by hand from the template: not the pool's.
    auto* stranger = engine::Instantiate(effect)->GetComponent<CountingEffect>();
    // The template is known to the pool but this instance is not, so it stays active and gets no
    // call-back.
    ObjectPool::Recycle(stranger);
    EXPECT_TRUE(stranger->Object().ActiveSelf());
    EXPECT_EQ(stranger->counts.beforeRecycle, 0);
    // The cast selects the component overload; a bare nullptr would not say whether a component or
    // a plain object is meant.
    ObjectPool::Recycle(static_cast<PoolableComponent*>(nullptr));
    EXPECT_EQ(ObjectPool::IdleCount(effect), 1u);
}

TEST_F(PoolTest, PurgingAnIdleInstanceKeepsTheOrderOfTheOthers) {
    CountingEffect* a = Take();
    CountingEffect* b = Take();
    CountingEffect* c = Take();
    for (CountingEffect* each : {a, b, c}) ObjectPool::Recycle(each);
    // Takes the middle one out of a, b, c, which leaves a, c; the next two Takes therefore give c
    // and then a.
    ObjectPool::Purge(b);
    // Reading b is still possible because it is only marked; no frame has run to destroy it.
    EXPECT_TRUE(b->IsMarkedForDestruction());
    EXPECT_EQ(ObjectPool::IdleCount(effect), 2u);
    EXPECT_EQ(Take(), c);
    EXPECT_EQ(Take(), a);
    EXPECT_EQ(a->counts.created, 1) << "purging makes no call-back and touches no other instance";
}

TEST_F(PoolTest, RecycleAllLeavesNothingHandedOutAndEverythingInactiveUnderTheContainer) {
    // A second template with the same component class: pools are kept by template, so the two have
    // counts of their own.
    const engine::TemplateId spark = engine::TemplateRegistry::Instance().Register(
        "Spark", [](engine::SceneObject& root) { root.AddComponent<CountingEffect>(); });
    std::vector<PoolableComponent*> taken{Take(), Take(), ObjectPool::Get<CountingEffect>(spark, parent)};
    // Takes no template, so it has to reach the pools of both.
    ObjectPool::RecycleAll();
    EXPECT_EQ(ObjectPool::InUseCount(effect), 0u);
    EXPECT_EQ(ObjectPool::InUseCount(spark), 0u);
    for (PoolableComponent* component : taken) {
        EXPECT_FALSE(component->Object().ActiveSelf());
        EXPECT_EQ(component->Object().Parent(), &ObjectPool::PoolContainer().Object());
    }
}

TEST_F(PoolTest, AnInstanceDestroyedBySomeoneElseIsSkippedNotTouched) {
    CountingEffect* handedOut = Take();
    CountingEffect* idle = Take();
    CountingEffect* kept = Take();
    ObjectPool::Recycle(kept);
    // Returned last, so this one lies on top of the idle list and is the first a Get would meet
    // once it is destroyed.
    ObjectPool::Recycle(idle);
    engine::Destroy(handedOut->Object());
    engine::Destroy(idle->Object());
    // After this frame handedOut and idle point to destroyed objects and must not be followed;
    // only the counts and later Takes are checked.
    app.RunFrames(1);

    // Neither the walk over the in-use list nor a Get reaches the destroyed ones.
    ObjectPool::RecycleAll();
    EXPECT_EQ(ObjectPool::InUseCount(effect), 0u);
    EXPECT_EQ(ObjectPool::IdleCount(effect), 1u);
    // The destroyed entry above kept is passed over, and kept is handed out.
    EXPECT_EQ(Take(), kept);
    CountingEffect* fresh = Take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->counts.created, 1);
    // kept and fresh are in use; the destroyed instance no longer counts.
    EXPECT_EQ(ObjectPool::InUseCount(effect), 2u);
}

TEST_F(PoolTest, AnInstanceMarkedForDestructionThisFrameIsNotReturned) {
    CountingEffect* a = Take();
    engine::Destroy(a->Object());
    // No frame has run, so the object still exists and can be read, but the pool must not take in
    // something about to disappear.
    ObjectPool::Recycle(a);
    EXPECT_EQ(a->counts.beforeRecycle, 0);
    EXPECT_EQ(ObjectPool::IdleCount(effect), 0u);
}

TEST_F(PoolTest, IdleInstancesSurviveASceneLoadAndHandedOutOnesDieWithTheirScene) {
    engine::SceneManager::Instance().RegisterScene("Next", [](engine::Scene&) {});
    CountingEffect* idle = Take();
    CountingEffect* handedOut = Take();
    ObjectPool::Recycle(idle);
    // A Ref turns false once its target is destroyed. The raw pointers cannot show that, so the
    // fate of both instances is read through these.
    const engine::Ref<CountingEffect> idleRef(idle);
    const engine::Ref<CountingEffect> handedOutRef(handedOut);

    ASSERT_TRUE(engine::SceneManager::Instance().LoadScene("Next"));
    EXPECT_TRUE(idleRef);
    EXPECT_FALSE(handedOutRef);
    // The fixture's parent belonged to the old scene, so the instances need a new one.
    engine::Transform& next = engine::SceneObject::Create("NextBoard").GetTransform();
    EXPECT_EQ(ObjectPool::Get<CountingEffect>(effect, &next), idle);
    // The idle list is empty by now, so this Get has to build an instance; the one lost with the
    // scene is not offered.
    EXPECT_NE(ObjectPool::Get<CountingEffect>(effect, &next), nullptr);
}

TEST_F(PoolTest, ATemplateWithoutTheComponentOrAnUnknownOneGivesNothing) {
    // The template builds an object, but without the component asked for.
    const engine::TemplateId bare = engine::TemplateRegistry::Instance().Register("Bare", [](engine::SceneObject&) {});
    EXPECT_EQ(ObjectPool::Get<CountingEffect>(bare, parent), nullptr);
    EXPECT_EQ(ObjectPool::Get<CountingEffect>(engine::TemplateId{9999}, parent), nullptr);
    // Lets the destruction of the rejected object be carried out before the children are counted.
    app.RunFrames(1);
    EXPECT_EQ(parent->Object().ChildCount(), 0u) << "the failed instance is not left behind";
}

TEST_F(PoolTest, PurgeCollectionDestroysIdleAndHandedOutInstancesAndForgetsThePool) {
    CountingEffect* a = Take();
    CountingEffect* b = Take();
    ObjectPool::Recycle(a);
    // a is idle and b is handed out; both are marked, unlike Purge, which is given a single
    // instance.
    ObjectPool::PurgeCollection(effect);
    EXPECT_TRUE(a->IsMarkedForDestruction());
    EXPECT_TRUE(b->IsMarkedForDestruction());
    app.RunFrames(1);
    CountingEffect* fresh = Take();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->counts.created, 1);
}

// ---- plain objects ----

struct Note : IPoolableObject {
    Counts counts;
    void OnCreated() override { ++counts.created; }
    void OnInstantiated() override { ++counts.instantiated; }
    void OnBeforeRecycle() override { ++counts.beforeRecycle; }
    void OnAfterRecycle() override { ++counts.afterRecycle; }
};

// Here the class takes the place of the template, and the pool shares ownership through
// shared_ptr, so dropping an object from the pool does not delete it while a user holds it.
TEST_F(PoolTest, PlainObjectsAreReusedByClassAndPurgingOnlyForgetsThem) {
    std::shared_ptr<Note> first = ObjectPool::Get<Note>();
    std::shared_ptr<Note> second = ObjectPool::Get<Note>();
    EXPECT_NE(first, second);
    // Returning takes a raw pointer while Get gives a shared one; the pool finds its own share by
    // address.
    ObjectPool::Recycle(first.get());
    // As with components, the second return changes nothing: one idle entry, not two.
    ObjectPool::Recycle(first.get());
    EXPECT_EQ(ObjectPool::IdleCount<Note>(), 1u);
    EXPECT_EQ(ObjectPool::Get<Note>(), first);
    EXPECT_EQ(first->counts.created, 1);
    EXPECT_EQ(first->counts.instantiated, 2);

    // Returns first and second, both handed out at this point, without naming their class.
    ObjectPool::RecycleClasses();
    EXPECT_EQ(ObjectPool::InUseCount<Note>(), 0u);
    EXPECT_EQ(second->counts.afterRecycle, 1);

    ObjectPool::PurgeClasses();
    EXPECT_EQ(ObjectPool::IdleCount<Note>(), 0u);
    // One return by Recycle and one by RecycleClasses make two; the purge adds none.
    EXPECT_EQ(first->counts.beforeRecycle, 2) << "a user's share outlives the purge, with no call-back";
    Note stranger;
    // A stack object that no Get handed out; the pool must not take ownership of it, so the call
    // is ignored.
    ObjectPool::Recycle(&stranger);
    EXPECT_EQ(stranger.counts.beforeRecycle, 0);
}

}  // namespace
}  // namespace qmodules::objectmanager::test

namespace qmodules::objectmanager::test {
namespace {

TEST_F(PoolTest, EachEngineContextHasPoolsOfItsOwn) {
    ObjectPool::Recycle(Take());
    ASSERT_EQ(ObjectPool::IdleCount(effect), 1u);
    {
        // Declared before the scope, so at the closing brace the scope ends first and gives the
        // old context back before other is destroyed.
        engine::Context other;
        engine::Context::Scope current(other);
        EXPECT_EQ(ObjectPool::IdleCount(effect), 0u);
        EXPECT_EQ(ObjectPool::IdleCount<Note>(), 0u);
    }
    // The idle instance was out of sight while the other context was current, not lost.
    EXPECT_EQ(ObjectPool::IdleCount(effect), 1u);
}

}  // namespace
}  // namespace qmodules::objectmanager::test

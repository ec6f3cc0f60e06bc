/*
 * Checks the locator that keeps one instance per type: it makes the instance on the first Get and
 * returns the same one until it is destroyed or cleared. Plain classes are simply constructed,
 * while components get a scene object of their own or one built from a registered template.
 * Instances can also be registered from outside, and the creation and destruction call-backs are
 * counted to tell the two apart.
 */
#include "qmodules/pool/InstanceLocator.h"

#include <gtest/gtest.h>

#include "PoolTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"

namespace qmodules::objectmanager::test {
namespace {

struct Ledger : IUniqueInstance {
    int created = 0;
    int destroyed = 0;
    void OnCreated() override { ++created; }
    void OnDestroyed() override { ++destroyed; }
};

// Adds nothing to Ledger; it exists so that an object can be registered through a base pointer.
struct SpecialLedger : Ledger {};

class SoundBank : public engine::Component, public IUniqueInstance {
public:
    int created = 0;
    void OnCreated() override { ++created; }
    void OnDestroyed() override {}
};

TEST_F(PoolTest, APlainInstanceIsMadeOnceUntilItIsLetGo) {
    Ledger* first = InstanceLocator::Get<Ledger>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(InstanceLocator::Get<Ledger>(), first);
    EXPECT_EQ(first->created, 1);

    EXPECT_TRUE(InstanceLocator::DestroyInstance<Ledger>());
    // Nothing is left to destroy, so the second call reports false.
    EXPECT_FALSE(InstanceLocator::DestroyInstance<Ledger>());
    Ledger* second = InstanceLocator::Get<Ledger>();
    ASSERT_NE(second, nullptr);
    // The count tells a new instance from a kept one. Comparing addresses would not, since the
    // allocator may hand out the old address again.
    EXPECT_EQ(second->created, 1);
}

TEST_F(PoolTest, RegisteringASecondInstanceKeepsTheFirst) {
    // Both live on the stack while the locator keeps a plain pointer, so Clear has to run before
    // the test returns.
    Ledger mine;
    Ledger other;
    EXPECT_TRUE(InstanceLocator::RegisterInstance(&mine));
    EXPECT_FALSE(InstanceLocator::RegisterInstance(&other));
    EXPECT_EQ(InstanceLocator::Get<Ledger>(), &mine);
    EXPECT_EQ(mine.created, 0) << "a registered instance is not told it was created";

    SpecialLedger special;
    // The Ledger place is already taken by mine. With true the object is filed under its actual
    // type, SpecialLedger, so it is accepted and found under that name.
    EXPECT_TRUE(InstanceLocator::RegisterInstance<Ledger>(&special, true));
    EXPECT_EQ(InstanceLocator::Get<SpecialLedger>(), &special);

    InstanceLocator::Clear();
    // Registered instances get no creation call but are told when the locator lets them go.
    EXPECT_EQ(mine.destroyed, 1);
    EXPECT_EQ(special.destroyed, 1);
}

TEST_F(PoolTest, AComponentInstanceIsANamedObjectThatSurvivesSceneLoads) {
    engine::SceneManager::Instance().RegisterScene("Next", [](engine::Scene&) {});
    SoundBank* bank = InstanceLocator::Get<SoundBank>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Object().Name(), "SoundBank");
    EXPECT_EQ(bank->created, 1);

    ASSERT_TRUE(engine::SceneManager::Instance().LoadScene("Next"));
    EXPECT_EQ(InstanceLocator::Get<SoundBank>(), bank);
    EXPECT_EQ(bank->created, 1);
}

TEST_F(PoolTest, AComponentInstanceDestroyedBySomeoneElseIsReplaced) {
    SoundBank* bank = InstanceLocator::Get<SoundBank>();
    engine::Destroy(bank->Object());
    // Destroy only marks the object; running a frame carries the destruction out, and bank must
    // not be used after it.
    app.RunFrames(1);
    SoundBank* replacement = InstanceLocator::Get<SoundBank>();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->created, 1);
}

TEST_F(PoolTest, ARegisteredTemplateBuildsTheComponentInstance) {
    // The component sits on a child of the template's root, so its object is called Bank while the
    // root is called Audio.
    const engine::TemplateId withBank = engine::TemplateRegistry::Instance().Register(
        "Audio", [](engine::SceneObject& root) { root.CreateChild("Bank").AddComponent<SoundBank>(); });
    EXPECT_TRUE(InstanceLocator::RegisterTemplate<SoundBank>(withBank));
    // A refused registration has to leave withBank in place; the effect template has no SoundBank
    // to offer.
    EXPECT_FALSE(InstanceLocator::RegisterTemplate<SoundBank>(effect)) << "the first template stays";
    SoundBank* bank = InstanceLocator::Get<SoundBank>();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Object().Name(), "Bank");
    EXPECT_EQ(bank->Object().Root().Name(), "Audio");
    EXPECT_TRUE(InstanceLocator::UnregisterTemplate<SoundBank>());
    EXPECT_FALSE(InstanceLocator::UnregisterTemplate<SoundBank>());
}

// Needs no fixture, since only type names are handled. SoundBank lies in nested and unnamed
// namespaces, all of which have to go.
TEST(InstanceLocatorNames, TheShortTypeNameDropsNamespacesOnly) {
    EXPECT_EQ(InstanceLocator::ShortTypeName(typeid(SoundBank)), "SoundBank");
    EXPECT_EQ(InstanceLocator::ShortTypeName(typeid(int)), "int");
}

}  // namespace
}  // namespace qmodules::objectmanager::test

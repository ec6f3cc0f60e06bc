/*
 * Registers builder functions under names and creates object trees from them by name or by id. A
 * builder receives a fresh root and fills it in, and the components wake after the outermost
 * builder has returned, so they see finished fields and references. If a builder throws, the
 * caller gets null and the partly built tree is removed without waking. The fixture's log shows
 * when components woke in relation to the building.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CallbackRecorder.h"
#include "HeadlessApp.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"

namespace engine {
namespace {

using test::CallbackLog;
using test::CallbackRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component configured by its template: a number and a reference to a child's component.
struct Configured : Component {
    int value = 0;
    Ref<CallbackRecorder> part;
    // Starts at a value the builder does not use, so an Awake that did not run can be told from
    // one that read the default 0.
    int valueSeenInAwake = -1;
    bool partSeenInAwake = false;

protected:
    void Awake() override {
        valueSeenInAwake = value;
        partSeenInAwake = static_cast<bool>(part);
    }
};

class Templates : public test::HeadlessAppTest {
protected:
    TemplateRegistry& templates = TemplateRegistry::Instance();
    std::shared_ptr<CallbackLog> log = std::make_shared<CallbackLog>();

    TemplateId RegisterItem() {
        return templates.Register("Item", [this](SceneObject& root) {
            auto& configured = root.AddComponent<Configured>();
            SceneObject& visuals = root.CreateChild("Visuals");
            visuals.GetTransform().SetLocalPosition({0, 0.5f, 0});
            // The reference and the number are set after both components were added. This works
            // because waking is held back until the builder ends; otherwise Awake would read 0 and
            // an empty reference.
            configured.part = visuals.AddComponent<CallbackRecorder>(log, "Visuals");
            configured.value = 7;
        });
    }
};

TEST_F(Templates, InstantiateBuildsAWholeInstanceUnderItsParentAtItsPosition) {
    const TemplateId id = RegisterItem();
    SceneObject& board = SceneObject::Create("Board");
    board.GetTransform().SetLocalPosition({10, 0, 0});

    // The position passed in is a world position. Under a parent at x = 10, x = 12 becomes a local
    // x of 2, and the child raised by 0.5 ends up at a height of 3.5.
    SceneObject* item = Instantiate("Item", &board.GetTransform(), Vec3{12, 3, 0});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), "Item");
    EXPECT_EQ(item->Parent(), &board);
    EXPECT_EQ(item->GetTransform().Position(), (Vec3{12, 3, 0}));
    EXPECT_EQ(item->GetTransform().LocalPosition(), (Vec3{2, 3, 0}));
    EXPECT_EQ(item->FindChild("Visuals")->GetTransform().Position(), (Vec3{12, 3.5f, 0}));

    // The builder set fields and references before the first Awake read them.
    auto* configured = item->GetComponent<Configured>();
    EXPECT_EQ(configured->valueSeenInAwake, 7);
    EXPECT_TRUE(configured->partSeenInAwake);
    EXPECT_EQ(item->GetComponentInChildren<CallbackRecorder>(), configured->part.Get());

    // By id, at the template's own placement, into the active scene.
    SceneObject* second = Instantiate(id);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(&second->GetScene(), SceneManager::Instance().ActiveScene());
    EXPECT_NE(second, item);
}

TEST_F(Templates, AMissingTemplateIsAnsweredWithNothing) {
    EXPECT_EQ(templates.Find("GlobalObjects"), std::nullopt);
    EXPECT_EQ(Instantiate("GlobalObjects"), nullptr);
    // A default id belongs to no template and is answered like an unknown name.
    EXPECT_EQ(Instantiate(TemplateId{}), nullptr);
    EXPECT_EQ(SceneManager::Instance().ActiveScene()->RootCount(), 0u);
}

TEST_F(Templates, AFailingBuilderLeavesNothingBehind) {
    templates.Register("Broken", [this](SceneObject& root) {
        root.AddComponent<CallbackRecorder>(log, "Root");
        root.CreateChild("Half");
        throw std::runtime_error("no sprite");
    });
    EXPECT_EQ(Instantiate("Broken"), nullptr);
    EXPECT_EQ(SceneManager::Instance().ActiveScene()->RootCount(), 0u);
    app.RunFrames(1);
    // The recorder was added before the throw, yet not even its Awake is logged: the tree is
    // dropped before waking, and without a wake there is no OnDisable or OnDestroy either.
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(Templates, RegisteringANameAgainKeepsItsIdentity) {
    const TemplateId first = RegisterItem();
    const TemplateId other = templates.Register("Other", [](SceneObject&) {});
    // The new builder replaces the old one under the same id, so code that stored the id gets the
    // new contents. Renaming the root changes the instance and not the template's name.
    const TemplateId again = templates.Register("Item", [](SceneObject& root) { root.SetName("Replaced"); });
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(templates.NameOf(first), "Item");
    EXPECT_EQ(Instantiate(first)->Name(), "Replaced");

    // After clearing, old ids find nothing, and new ids are new.
    templates.Clear();
    EXPECT_FALSE(templates.Contains(first));
    // Ids are not handed out again after clearing, so an old one cannot come to mean a template
    // registered later.
    EXPECT_NE(templates.Register("Item", [](SceneObject&) {}), first);
}

TEST_F(Templates, InstancesMadeInsideABuilderWakeWithTheOuterOne) {
    templates.Register("Inner", [this](SceneObject& root) { root.AddComponent<CallbackRecorder>(log, "Inner"); });
    templates.Register("Outer", [this](SceneObject& root) {
        root.AddComponent<CallbackRecorder>(log, "Outer");
        // The inner instance is complete when this returns but has not woken. It waits for the
        // outer builder, so "built" is logged first, and then the parent wakes fully before its
        // child.
        Instantiate("Inner", &root.GetTransform());
        log->push_back("built");
    });
    SceneObject* outer = Instantiate("Outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->ChildCount(), 1u);
    EXPECT_THAT(*log, ElementsAre("built", "Outer.Awake", "Outer.OnEnable", "Inner.Awake", "Inner.OnEnable"));
}

}  // namespace
}  // namespace engine

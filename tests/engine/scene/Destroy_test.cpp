/*
 * Follows objects and components from the call that marks them to their removal at the end of the
 * frame. Recorders append their callbacks to a shared log, which the tests empty with TakeLog
 * before the part they care about and then compare in exact order. Handles and life tokens are
 * taken while the target lives and read again after the frame, since plain references to it are no
 * longer valid by then. A frame must therefore run between a Destroy and the checks on its result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CallbackRecorder.h"
#include "HeadlessApp.h"
#include "RecordingAppTest.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

using test::CallbackLog;
using test::CallbackRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Destruction = test::RecordingAppTest;

TEST_F(Destruction, MarkedObjectLivesToTheEndOfTheFrameThenRefsReadEmpty) {
    SceneObject& object = SceneObject::Create("Doomed");
    auto& recorder = object.AddComponent<CallbackRecorder>(log, "A");
    Ref<SceneObject> objectRef(object);
    Ref<CallbackRecorder> componentRef(recorder);
    const std::weak_ptr<const void> token = recorder.LifeToken();
    // The first frame uses up the waking callbacks and Start, so that the log compared below holds
    // one ordinary frame plus the destruction.
    app.RunFrames(1);
    TakeLog();

    bool aliveInLateUpdate = false;
    recorder.onUpdate = [&object] {
        Destroy(object);
        Destroy(object);  // twice is harmless
    };
    // Reading the object through its plain reference is valid here because destruction waits until
    // the late updates are over.
    recorder.onLateUpdate = [&] { aliveInLateUpdate = objectRef && object.IsMarkedForDestruction(); };
    app.RunFrames(1);

    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef, nullptr);
    // The token is a weak pointer, so its expiry shows that the component itself is gone and not
    // merely hidden from lookups.
    EXPECT_TRUE(token.expired());
    EXPECT_EQ(SceneManager::Instance().ActiveScene()->FindObject("Doomed"), nullptr);

    Destroy(objectRef);  // an empty handle does nothing
    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Destruction, DestroyedDuringAnotherComponentsUpdateTheVictimStillFinishesTheFrame) {
    SceneObject& killer = SceneObject::Create("Killer");
    SceneObject& victim = SceneObject::Create("Victim");
    auto& a = killer.AddComponent<CallbackRecorder>(log, "A");
    victim.AddComponent<CallbackRecorder>(log, "B");
    app.RunFrames(1);
    TakeLog();

    // The victim was created second and so updates after the killer. It is already marked when its
    // turn comes, yet it still gets both Update and LateUpdate.
    a.onUpdate = [&victim] { Destroy(victim); };
    app.RunFrames(1);
    EXPECT_THAT(TakeLog(),
                ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable", "B.OnDestroy"));
    // The callback holds a plain reference to the victim, which no longer exists, so it has to be
    // removed before another frame runs it.
    a.onUpdate = nullptr;
    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(Destruction, ATreeIsDisabledWholeBeforeAnyOfItIsDestroyed) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = parent.CreateChild("Child");
    SceneObject& sleeping = parent.CreateChild("Sleeping");
    sleeping.SetActive(false);
    parent.AddComponent<CallbackRecorder>(log, "P");
    child.AddComponent<CallbackRecorder>(log, "C");
    sleeping.AddComponent<CallbackRecorder>(log, "S");  // never woke: gets nothing
    Ref<SceneObject> childRef(child);
    // Drops what adding the components logged. No frame has run yet, so Start is still due and
    // appears in the expected list even though the parent is marked first.
    TakeLog();

    Destroy(parent);
    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("P.Start", "C.Start", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate",
                                       "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
    EXPECT_FALSE(childRef);
}

TEST_F(Destruction, DestroyingAComponentKeepsItsObject) {
    SceneObject& object = SceneObject::Create("Object");
    auto& doomed = object.AddComponent<CallbackRecorder>(log, "A");
    object.AddComponent<CallbackRecorder>(log, "B");
    Ref<Component> doomedRef(doomed);
    TakeLog();

    Destroy(doomed);
    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
                                       "A.OnDisable", "A.OnDestroy"));
    EXPECT_FALSE(doomedRef);
    ASSERT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(object.GetComponent<CallbackRecorder>()->Tag(), "B");
}

TEST_F(Destruction, WhatDestructionCallbacksDestroyGoesInTheSameFrame) {
    SceneObject& first = SceneObject::Create("First");
    SceneObject& second = SceneObject::Create("Second");
    auto& a = first.AddComponent<CallbackRecorder>(log, "A");
    second.AddComponent<CallbackRecorder>(log, "B");
    Ref<SceneObject> secondRef(second);
    // The handle is captured by value and can be read whenever the callback runs. The second
    // object gets marked while the first is being destroyed, and its own disable and destroy
    // follow within the same frame.
    a.onDestroy = [secondRef] { Destroy(secondRef); };
    app.RunFrames(1);
    TakeLog();

    Destroy(first);
    app.RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnDisable",
                                       "A.OnDestroy", "B.OnDisable", "B.OnDestroy"));
}

TEST_F(Destruction, ATweenLinkedToAnObjectStopsWithIt) {
    SceneObject& object = SceneObject::Create("Moving");
    Transform& transform = object.GetTransform();
    int writes = 0;
    tween::To([&transform] { return transform.Position(); },
              [&transform, &writes](Vec3 p) {
                  transform.SetPosition(p);
                  ++writes;
              },
              Vec3{10, 0, 0}, 1.0f)
        .SetLink(transform.LifeToken());
    app.RunFrames(2);
    EXPECT_EQ(writes, 2);

    Destroy(object);
    // One more write happens in the frame that ends with the destruction, which makes 2 + 1 = 3.
    // The other two frames find the token expired and write nothing.
    app.RunFrames(3);  // the setter would write through a dangling transform
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(tween::TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(Destruction, RefsConvertToBaseAndCompareByTarget) {
    SceneObject& object = SceneObject::Create("Object");
    auto& recorder = object.AddComponent<CallbackRecorder>(log, "A");
    Ref<CallbackRecorder> derived(recorder);
    Ref<Component> base = derived;
    EXPECT_EQ(base.Get(), &recorder);
    EXPECT_TRUE(base == Ref<Component>(recorder));
    EXPECT_FALSE(Ref<Component>{});

    Destroy(object);
    app.RunFrames(1);
    // A handle whose target was destroyed compares equal to one that never had a target.
    EXPECT_TRUE(base == Ref<Component>{});
    EXPECT_FALSE(Ref<Component>(derived));
}

}  // namespace
}  // namespace engine

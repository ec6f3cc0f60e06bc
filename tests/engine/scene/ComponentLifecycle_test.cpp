/*
 * Fixes the order in which the engine calls a component's callbacks. CallbackRecorder components
 * write "name.callback" entries into a shared log, and TakeLog returns what has gathered and
 * empties it, so each expectation covers just the steps since the previous one. Switching objects
 * or components calls back at once, while Start, Update and LateUpdate need a frame from the app.
 * The later tests change components during an update, by adding, disabling or throwing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "CallbackRecorder.h"
#include "HeadlessApp.h"
#include "RecordingAppTest.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using test::CallbackLog;
using test::CallbackRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ComponentLifecycle = test::RecordingAppTest;

TEST_F(ComponentLifecycle, CallbacksComeInEngineOrder) {
    SceneObject& object = SceneObject::Create("Object");
    object.AddComponent<CallbackRecorder>(log, "A");
    EXPECT_THAT(TakeLog(), ElementsAre("A.Awake", "A.OnEnable"));

    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Update", "A.LateUpdate"));

    object.SetActive(false);
    app.RunFrames(1);
    // The callback comes from SetActive itself; the frame after it adds nothing for an inactive
    // object.
    EXPECT_THAT(TakeLog(), ElementsAre("A.OnDisable"));

    Destroy(object);
    app.RunFrames(1);
    // No second OnDisable: the object was already inactive when it was destroyed.
    EXPECT_THAT(TakeLog(), ElementsAre("A.OnDestroy"));
}

TEST_F(ComponentLifecycle, StartRunsOnceBeforeTheFirstUpdateWhateverTheSwitching) {
    SceneObject& object = SceneObject::Create("Object");
    auto& recorder = object.AddComponent<CallbackRecorder>(log, "A");
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    app.RunFrames(1);
    // Switching again after the first frame brings OnDisable and OnEnable but no second Start.
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start", "A.Update",
                                       "A.LateUpdate", "A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(ComponentLifecycle, AwakeWaitsForTheObjectToBeActiveAndOnEnableForTheComponentToBeEnabled) {
    SceneObject& object = SceneObject::Create("Object");
    object.SetActive(false);
    object.AddComponent<CallbackRecorder>(log, "A");
    app.RunFrames(1);
    // A component on an inactive object gets nothing at all, not even Awake, until the object is
    // activated.
    EXPECT_THAT(TakeLog(), IsEmpty());

    SceneObject& other = SceneObject::Create("Other");
    auto& disabled = other.AddComponent<CallbackRecorder>(log, "B");
    // Awake comes with the object; a component switched off right after it gets no OnEnable...
    EXPECT_THAT(TakeLog(), ElementsAre("B.Awake", "B.OnEnable"));
    disabled.SetEnabled(false);
    object.SetActive(true);
    app.RunFrames(1);
    // The first three entries come straight from the two switching calls, in call order; the frame
    // adds the rest. B has been awake but never started, and its update count stays 0.
    EXPECT_THAT(TakeLog(), ElementsAre("B.OnDisable", "A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
    EXPECT_EQ(disabled.updates, 0);
}

TEST_F(ComponentLifecycle, ActivationFollowsTheHierarchy) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = parent.CreateChild("Child");
    SceneObject& grandchild = child.CreateChild("Grandchild");
    parent.AddComponent<CallbackRecorder>(log, "P");
    child.AddComponent<CallbackRecorder>(log, "C");
    grandchild.AddComponent<CallbackRecorder>(log, "G");
    // Throws away the Awake and OnEnable entries of the setup.
    TakeLog();

    parent.SetActive(false);
    // The parent comes first, then its descendants. The grandchild keeps its own switch on and is
    // inactive only through the hierarchy.
    EXPECT_THAT(TakeLog(), ElementsAre("P.OnDisable", "C.OnDisable", "G.OnDisable"));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());

    child.SetActive(false);
    // Already inactive through the parent, so changing the child's own switch calls nothing. It
    // does count later: activating the parent wakes the parent alone.
    EXPECT_THAT(TakeLog(), IsEmpty());
    parent.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("P.OnEnable"));
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    child.SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("C.OnEnable", "G.OnEnable"));

    // Moving under an inactive parent is deactivation too.
    SceneObject& shelf = SceneObject::Create("Shelf");
    shelf.SetActive(false);
    child.SetParent(&shelf);
    EXPECT_THAT(TakeLog(), ElementsAre("C.OnDisable", "G.OnDisable"));
    EXPECT_EQ(parent.ChildCount(), 0u);
}

TEST_F(ComponentLifecycle, ComponentAddedDuringAnUpdateStartsInTheNextFrame) {
    SceneObject& object = SceneObject::Create("Object");
    auto& first = object.AddComponent<CallbackRecorder>(log, "A");
    // The flag lives inside the closure and, thanks to mutable, lasts from one call to the next,
    // so B is added only once.
    first.onUpdate = [this, &object, added = false]() mutable {
        if (added) return;
        added = true;
        object.AddComponent<CallbackRecorder>(log, "B");
    };
    TakeLog();

    app.RunFrames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"));
    app.RunFrames(1);
    // B's Start comes before A's Update: pending starts run ahead of the frame's updates, and the
    // updates all come before the first LateUpdate. In the frame that added it, B got no Update
    // and no LateUpdate either.
    EXPECT_THAT(TakeLog(), ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(ComponentLifecycle, ComponentDisabledByAnotherUpdateIsSkippedAtOnce) {
    SceneObject& object = SceneObject::Create("Object");
    auto& first = object.AddComponent<CallbackRecorder>(log, "A");
    auto& second = object.AddComponent<CallbackRecorder>(log, "B");
    app.RunFrames(1);
    TakeLog();

    first.onUpdate = [&second] { second.SetEnabled(false); };
    app.RunFrames(1);
    // B was due later in this same frame, yet gets neither Update nor LateUpdate.
    EXPECT_THAT(TakeLog(), ElementsAre("A.Update", "B.OnDisable", "A.LateUpdate"));
}

class Throwing : public Component {
protected:
    void Update() override { throw std::runtime_error("broken"); }
};

TEST_F(ComponentLifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    SceneObject& object = SceneObject::Create("Object");
    // Added ahead of the recorder, so its exception comes before the recorder's turn.
    object.AddComponent<Throwing>();
    auto& recorder = object.AddComponent<CallbackRecorder>(log, "A");
    app.RunFrames(2);
    // One update per frame: the exception stops neither the other component nor the following
    // frame.
    EXPECT_EQ(recorder.updates, 2);
}

}  // namespace
}  // namespace engine

/*
 * Loads and unloads named scenes whose builders are registered in advance, and checks which scenes
 * remain, which callbacks ran and in what order. A load asked for between frames happens at once,
 * while one asked for inside a frame waits for the scene step near its end. Asynchronous
 * operations go through a queue and advance as frames run, so tests must run enough frames before
 * reading a result. The shared log records the callbacks of components in the scenes, and handles
 * show whether an object outlived a load.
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

class SceneLoading : public test::HeadlessAppTest {
protected:
    SceneManager& scenes = SceneManager::Instance();
    std::shared_ptr<CallbackLog> log = std::make_shared<CallbackLog>();

    void SetUp() override {
        // Each scene holds one object named after the scene with a recorder tagged likewise.
        for (const char* name : {"Menu", "Game", "Overlay"}) {
            // The builder runs later, at each load of the scene, so it keeps the name pointer by
            // value. The pointer stays valid because it refers to a string literal.
            scenes.RegisterScene(name, [this, name](Scene& scene) {
                scene.CreateObject(name).AddComponent<CallbackRecorder>(log, name);
            });
        }
    }

    std::vector<std::string> LoadedNames() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) names.push_back(scenes.GetSceneAt(i).Name());
        return names;
    }
};

TEST_F(SceneLoading, SingleLoadReplacesTheScenesAdditiveLoadAddsBesideThem) {
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu"));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Menu");

    ASSERT_TRUE(scenes.LoadScene("Overlay", LoadSceneMode::Additive));
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu", "Overlay"));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Menu");
    ASSERT_NE(scenes.GetSceneByName("Overlay"), nullptr);
    EXPECT_NE(scenes.GetSceneByName("Overlay")->FindObject("Overlay"), nullptr);

    // Cleared so that the list below shows the replacement alone: both old scenes are taken down,
    // in load order, before the new one wakes.
    log->clear();
    ASSERT_TRUE(scenes.LoadScene("Game"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Game"));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    EXPECT_THAT(*log, ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "Overlay.OnDisable", "Overlay.OnDestroy",
                                  "Game.Awake", "Game.OnEnable"));

    // Loading the active scene by name builds it afresh.
    Ref<SceneObject> before(scenes.ActiveScene()->FindObject("Game"));
    ASSERT_TRUE(scenes.LoadScene(scenes.ActiveScene()->Name()));
    // An object with the same name exists again, but the handle follows the old object and not its
    // name, so it reads empty.
    EXPECT_FALSE(before);
    EXPECT_NE(scenes.ActiveScene()->FindObject("Game"), nullptr);
}

TEST_F(SceneLoading, NotificationsFollowTheWakingOfTheComponents) {
    std::vector<std::string> events;
    scenes.SceneLoaded().Connect([&](Scene& scene, LoadSceneMode mode) {
        // Reading the last log entry relies on some component having woken already. That holds
        // because the notification comes after the new scene's Awake and OnEnable.
        events.push_back("loaded " + scene.Name() + (mode == LoadSceneMode::Single ? " single" : " additive") +
                         " after " + log->back());
    });
    scenes.SceneUnloaded().Connect([&](Scene& scene) { events.push_back("unloaded " + scene.Name()); });

    scenes.LoadScene("Menu");
    scenes.LoadScene("Overlay", LoadSceneMode::Additive);
    scenes.UnloadScene("Overlay");
    // The app begins with a scene named Untitled, and the first single load replaces it. That is
    // why an unload comes ahead of the first load.
    EXPECT_THAT(events, ElementsAre("unloaded Untitled", "loaded Menu single after Menu.OnEnable",
                                    "loaded Overlay additive after Overlay.OnEnable", "unloaded Overlay"));
    // Start comes with the next frame's updates, after the notification.
    EXPECT_EQ(log->back(), "Overlay.OnDestroy");
}

TEST_F(SceneLoading, AWholeSceneExistsBeforeItsFirstAwake) {
    struct Finder : Component {
        bool foundLater = false;
        // The object looked up here is created after this component is added. It is found because
        // Awake waits until the whole builder has returned.
        void Awake() override { foundLater = Object().GetScene().FindObject("Later") != nullptr; }
    };
    Finder* finder = nullptr;
    scenes.RegisterScene("Board", [&finder](Scene& scene) {
        finder = &scene.CreateObject("Early").AddComponent<Finder>();
        // Objects made without a scene named go to the scene being built, not the active one.
        SceneObject::Create("Later");
    });
    scenes.LoadScene("Menu");
    scenes.LoadScene("Board", LoadSceneMode::Additive);
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->foundLater);
    EXPECT_EQ(scenes.GetSceneByName("Menu")->FindObject("Later"), nullptr);
}

TEST_F(SceneLoading, AsyncLoadProgressesOverFramesAndCompletesOnce) {
    scenes.LoadScene("Menu");
    // With three frames for each operation, every frame adds a third to the progress, and the
    // scene appears with the last of them.
    scenes.SetOperationFrames(3);
    auto operation = scenes.LoadSceneAsync("Game", LoadSceneMode::Additive);
    int completions = 0;
    operation->OnCompleted([&completions](SceneOperation&) { ++completions; });

    // The first value is read before any frame, so the list ends up with four entries for three
    // frames.
    std::vector<float> progress{operation->Progress()};
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(operation->IsDone());
        EXPECT_EQ(scenes.GetSceneByName("Game"), nullptr);
        app.RunFrames(1);
        progress.push_back(operation->Progress());
    }
    EXPECT_THAT(progress, ElementsAre(0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(operation->Failed());
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu", "Game"));

    // Built in the scene step: the new scene's components start in the next frame.
    EXPECT_EQ(log->back(), "Game.OnEnable");
    app.RunFrames(1);
    EXPECT_THAT(*log, ::testing::Contains("Game.Start"));
}

TEST_F(SceneLoading, AsyncOperationsRunOneAfterAnother) {
    scenes.LoadScene("Menu");
    scenes.LoadScene("Overlay", LoadSceneMode::Additive);
    scenes.SetOperationFrames(2);
    auto unload = scenes.UnloadSceneAsync("Overlay");
    auto load = scenes.LoadSceneAsync("Game");
    // The unload takes both of these frames. The load shares none of them and still stands at
    // zero, then needs two frames of its own.
    app.RunFrames(2);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->Progress(), 0.0f);
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu"));
    app.RunFrames(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_THAT(LoadedNames(), ElementsAre("Game"));
}

TEST_F(SceneLoading, ALoadAskedForDuringAFrameHappensInTheSceneStep) {
    scenes.LoadScene("Menu");
    auto* menu = scenes.ActiveScene()->FindObject("Menu")->GetComponent<CallbackRecorder>();
    bool menuAliveInLateUpdate = false;
    // The load is requested from inside a component of the scene being replaced. Carrying it out
    // on the spot would destroy that component during its own callback.
    menu->onUpdate = [this] { scenes.LoadScene("Game"); };
    menu->onLateUpdate = [&] { menuAliveInLateUpdate = scenes.ActiveScene()->Name() == "Menu"; };
    // After this frame the recorder has been destroyed with its scene, so the pointer to it must
    // not be used again.
    app.RunFrames(1);
    EXPECT_TRUE(menuAliveInLateUpdate);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    EXPECT_THAT(*log, ::testing::IsSupersetOf({"Menu.LateUpdate", "Menu.OnDestroy", "Game.Awake"}));
}

TEST_F(SceneLoading, DontDestroyOnLoadKeepsAnObjectAcrossSingleLoads) {
    // The start-up pattern: a template whose component keeps its own object when it wakes.
    struct KeepSelf : Component {
        void Awake() override { DontDestroyOnLoad(Object()); }
    };
    TemplateRegistry::Instance().Register("Globals", [this](SceneObject& root) {
        root.AddComponent<KeepSelf>();
        root.CreateChild("Service").AddComponent<CallbackRecorder>(log, "Service");
    });
    SceneObject* globals = Instantiate("Globals");
    ASSERT_NE(globals, nullptr);
    Ref<SceneObject> kept(globals);

    // Both loads are single ones, so an object left in an ordinary scene would be destroyed by the
    // first.
    scenes.LoadScene("Menu");
    scenes.LoadScene("Game");
    app.RunFrames(1);
    ASSERT_TRUE(kept);
    // The object now belongs to the persistent scene, which is not among the scenes that are
    // counted and listed, as the last check shows.
    EXPECT_EQ(&kept->GetScene(), &scenes.PersistentScene());
    EXPECT_TRUE(kept->FindChild("Service")->ActiveInHierarchy());
    // Moving the object between scenes must not switch its tree off and on, so its child's
    // component sees no OnDisable.
    EXPECT_THAT(*log, ::testing::Not(::testing::Contains("Service.OnDisable")));
    EXPECT_THAT(LoadedNames(), ElementsAre("Game"));
}

TEST_F(SceneLoading, WhatCannotBeDoneIsRefusedWithAReason) {
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    // An unknown name fails immediately: the operation is already done when returned, without a
    // frame being run.
    auto missing = scenes.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    EXPECT_THAT(missing->Error(), ::testing::HasSubstr("Nowhere"));

    // The only loaded scene stays.
    EXPECT_FALSE(scenes.UnloadScene("Untitled"));
    scenes.LoadScene("Menu");
    auto unload = scenes.UnloadSceneAsync("Menu");
    // Here the name is known, so the refusal comes when the operation reaches its turn, and its
    // frames must run first.
    app.RunFrames(scenes.OperationFrames());
    EXPECT_TRUE(unload->Failed());
    EXPECT_THAT(LoadedNames(), ElementsAre("Menu"));
    EXPECT_FALSE(scenes.SetActiveScene(scenes.PersistentScene()));
}

TEST_F(SceneLoading, AFailingBuilderIsReportedAndKeepsWhatItBuilt) {
    scenes.RegisterScene("Broken", [](Scene& scene) {
        scene.CreateObject("Built");
        throw std::runtime_error("missing picture");
    });
    // The exception does not escape from the frame loop. Its text ends up in the operation's
    // error, and the scene stays loaded with the object made before the throw.
    auto operation = scenes.LoadSceneAsync("Broken");
    app.RunFrames(scenes.OperationFrames());
    ASSERT_TRUE(operation->IsDone());
    EXPECT_THAT(operation->Error(), ::testing::HasSubstr("missing picture"));
    ASSERT_NE(scenes.GetSceneByName("Broken"), nullptr);
    EXPECT_NE(scenes.GetSceneByName("Broken")->FindObject("Built"), nullptr);
}

}  // namespace
}  // namespace engine

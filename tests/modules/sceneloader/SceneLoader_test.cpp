// The scene loader: expansion of requests into scene actions, the queue, progress figures and
// notifications in their order, persistent scenes and groups, and what it does with scenes that
// fail, cycles, missing settings and scenes others load and unload.

#include "qmodules/sceneloader/SceneLoader.h"

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SceneLoaderTestSupport.h"
#include "TempDir.h"
#include "engine/resources/Resources.h"

namespace sceneloadertest {
namespace {

using Type = SceneLoader::SceneAction::Type;
using Status = SceneLoader::Status;

// Short forms for the expected action lists, which are compared in order and by both name and
// type.
Action Load(const char* name) { return {name, Type::Load}; }
Action Unload(const char* name) { return {name, Type::Unload}; }

TEST_F(SceneLoaderTest, RequestsExpandIntoOrderedActionsWithRepeatsDropped) {
    struct Case {
        const char* what;
        std::vector<SceneLoadInfo> records;
        bool unload;
        std::vector<Action> expected;
    };
    // Scenes to load before come first, then the scene itself, then those to load after, applied
    // at every depth. In the nested case A needs B and B needs D, so D leads; C follows A and
    // brings E. A name already in the list is not added again, so the first position wins.
    const Case cases[] = {
        {"no record", {}, false, {Load("A")}},
        {"before and after, B repeated", {Info("A", {"B"}, {"C", "B"})}, false, {Load("B"), Load("A"), Load("C")}},
        {"requirements of requirements",
         {Info("A", {"B"}, {"C"}), Info("B", {"D"}), Info("C", {}, {"E"})},
         false,
         {Load("D"), Load("B"), Load("A"), Load("C"), Load("E")}},
        {"a shared requirement is one action",
         {Info("A", {"B", "C"}), Info("C", {"B"})},
         false,
         {Load("B"), Load("C"), Load("A")}},
        {"unload takes the after scenes, not the before ones",
         {Info("A", {"B"}, {"C"}), Info("C", {}, {"D"})},
         true,
         {Unload("A"), Unload("C"), Unload("D")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ResetEngineState();
        SceneLoader& loader = MakeLoader(c.records);
        // A new loader starts with requests for the scenes already open, so it is run until idle
        // before it is asked anything.
        RunUntilIdle();
        EXPECT_EQ(c.unload ? loader.UnloadActionsFor("A") : loader.LoadActionsFor("A"), c.expected);
    }
}

TEST_F(SceneLoaderTest, LoadingReportsEachSceneAndTheOverallProgressInOrder) {
    MakeLoader({Info("A", {"B"}, {"C", "B"})});
    // Drained before the log subscribes; otherwise the loader's own start-up load of the open
    // scene would appear among the lines.
    RunUntilIdle();
    NotificationLog log;
    std::vector<std::string> order;
    SceneLoader::LoadScene(
        "A", [&] { order.push_back("callback"); }, {}, true, false);
    engine::Connection complete =
        SceneLoader::OnLoadingComplete().Subscribe([&](const std::string&) { order.push_back("complete"); });
    RunUntilIdle();

    // Three scene steps per load: 0 % (when started and in the next frame, before the engine's
    // step), 33.3 %, 66.7 % while loading, then the completion.
    EXPECT_EQ(log.Starting("load B"), (std::vector<std::string>{"load B 0.0 0.0", "load B 0.0 0.0", "load B 33.3 11.1",
                                                                "load B 66.7 22.2", "load B 100.0 33.3"}));
    EXPECT_EQ(log.Starting("load A").back(), "load A 100.0 66.7");
    EXPECT_EQ(log.Starting("load A").front(), "load A 0.0 33.3");
    EXPECT_EQ(log.Starting("load C").back(), "load C 100.0 100.0");
    // Every action ends with a part line, but only the requested scene gets the closing "loaded"
    // line.
    EXPECT_EQ(log.Completions(),
              (std::vector<std::string>{"part loaded B", "part loaded A", "part loaded C", "loaded A"}));
    // The signal goes out before the request's own callback, even though the callback was handed
    // over before this subscription was made.
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "callback"}));

    // The overall figure must not fall when one scene ends and the next starts again at 0 %.
    // Values are read back from the log, so they are compared at one decimal.
    float last = 0.0f;
    for (const std::string& line : log.Starting("general load")) {
        const float general = std::stof(line.substr(std::string("general load ").size()));
        EXPECT_GE(general, last) << line;
        last = general;
    }
    EXPECT_EQ(last, 100.0f);
    for (const char* name : {"A", "B", "C"}) {
        EXPECT_TRUE(EngineHas(name)) << name;
        EXPECT_EQ(SceneLoader::GetSceneState(name), (SceneLoader::State{Status::Loaded, 100.0f})) << name;
    }
}

TEST_F(SceneLoaderTest, SceneStatesAndTheirTexts) {
    MakeLoader({});
    RunUntilIdle();
    // A name the loader has never met is no error: it reads as unloaded at 0 %.
    EXPECT_EQ(SceneLoader::GetSceneState("Never"), (SceneLoader::State{Status::Unloaded, 0.0f}));
    EXPECT_EQ(SceneLoader::GetSceneState("Never").ToString(), "Unloaded: 0%");
    EXPECT_EQ((SceneLoader::State{Status::Loading, 50.5f}).ToString(), "Loading: 50.5%");

    SceneLoader::LoadScene("A", {}, {}, true, false);
    // Two frames are needed, since the first one still reports 0 %.
    app.RunFrames(2);
    EXPECT_EQ(SceneLoader::GetSceneState("A").status, Status::Loading);
    EXPECT_GT(SceneLoader::GetSceneState("A").progressPercent, 0.0f);
    RunUntilIdle();
    EXPECT_EQ(SceneLoader::GetSceneState(*engine::SceneManager::Instance().GetSceneByName("A")).ToString(),
              "Loaded: 100%");
    // The start scene is still loaded because the request for A left other scenes alone. The
    // engine would refuse to unload A if it were the only one.
    SceneLoader::UnloadScene("A");
    app.RunFrames(1);
    EXPECT_EQ(SceneLoader::GetSceneState("A").status, Status::Unloading);
    RunUntilIdle();
    EXPECT_EQ(SceneLoader::GetSceneState("A"), (SceneLoader::State{Status::Unloaded, 0.0f}));
}

TEST_F(SceneLoaderTest, RequestsMadeWhileBusyWaitAndRunInTheOrderMade) {
    MakeLoader({Info("A", {"B"})});
    Preload({"D"});
    NotificationLog log;
    SceneLoader::LoadScene("A", {}, {}, true, false);
    SceneLoader::UnloadScene("D");
    SceneLoader::LoadScene("E", {}, {}, true, false);
    EXPECT_TRUE(SceneLoader::Instance().isBusy());
    // The running request is not counted: A is under way, while D's unload and E's load wait.
    EXPECT_EQ(SceneLoader::Instance().QueuedRequestCount(), 2u);
    app.RunFrames(2);
    EXPECT_TRUE(EngineHas("D"));  // still waiting behind A's load
    RunUntilIdle();
    EXPECT_EQ(log.Completions(),
              (std::vector<std::string>{"part loaded B", "part loaded A", "loaded A", "part unloaded D", "unloaded D",
                                        "part loaded E", "loaded E"}));
    EXPECT_FALSE(EngineHas("D"));
}

TEST_F(SceneLoaderTest, ReloadingALoadedSceneUnloadsTheOthersThenItThenLoadsItAgain) {
    MakeLoader({Info("A", {"B"}, {"C"})});
    int unloadedOld = 0;
    // The third argument is kept with the scene and runs when A is unloaded, here by the reload
    // further down.
    SceneLoader::LoadScene(
        "A", {}, [&] { ++unloadedOld; }, true, false);
    Preload({"D"});
    NotificationLog log;
    int loaded = 0;
    // With the default arguments a loaded scene is reloaded and other scenes are unloaded, which
    // is what brings about the three stages listed below.
    SceneLoader::LoadScene("A", [&] { ++loaded; });
    RunUntilIdle();

    // An unload-all reports the parts of all its scenes first and their closing lines afterwards.
    // Unloading A takes C, which loads after it, but leaves B, which loads before it. B still gets
    // a part line in the new load although it never left the engine.
    EXPECT_EQ(log.Completions(),
              (std::vector<std::string>{// the unload-all keeping A, B and C ("Untitled" and D go)
                                        "part unloaded Untitled", "part unloaded D", "unloaded Untitled", "unloaded D",
                                        // the unload of A and the scenes loaded after it
                                        "part unloaded A", "part unloaded C", "unloaded A",
                                        // A again with its requirements (B is still there), then the
                                        // unload-all once more, with nothing left to unload
                                        "part loaded B", "part loaded A", "part loaded C", "loaded A"}));
    EXPECT_EQ(unloadedOld, 1);
    EXPECT_EQ(loaded, 1);
    // B stands first because it stayed loaded throughout, while A and C were unloaded and added
    // again behind it.
    EXPECT_EQ(EngineScenes(), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(SceneLoaderTest, LoadingALoadedSceneWithoutReloadOnlyRunsItsCallback) {
    MakeLoader({});
    Preload({"A"});
    NotificationLog log;
    int loaded = 0;
    SceneLoader::LoadScene(
        "A", [&] { ++loaded; }, {}, false, false);
    // No frame has run since the request, so the callback was called inside LoadScene itself and
    // nothing was queued.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(SceneLoader::Instance().IsIdle());
    app.RunFrames(3);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SceneLoaderTest, UnloadingASceneTakesTheScenesAfterItAndRunsItsCallbacksOnce) {
    MakeLoader({Info("A", {"B"}, {"C"})});
    int unloadedA = 0;
    SceneLoader::LoadScene(
        "A", {}, [&] { ++unloadedA; }, true, false);
    RunUntilIdle();
    NotificationLog log;
    int done = 0;
    SceneLoader::UnloadScene("A", [&] { ++done; });
    RunUntilIdle();
    EXPECT_EQ(log.Completions(), (std::vector<std::string>{"part unloaded A", "part unloaded C", "unloaded A"}));
    // Two actions share the overall figure, so C, the second, ends both at 100 %.
    EXPECT_EQ(log.Starting("unload C").back(), "unload C 100.0 100.0");
    // Both callbacks run: the one left with the load request and the one given to the unload.
    EXPECT_EQ(unloadedA, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(EngineHas("B"));
    EXPECT_FALSE(EngineHas("A"));
    EXPECT_FALSE(EngineHas("C"));

    // Forgotten once run.
    SceneLoader::LoadScene("A", {}, {}, true, false);
    RunUntilIdle();
    SceneLoader::UnloadScene("A");
    RunUntilIdle();
    EXPECT_EQ(unloadedA, 1);
}

TEST_F(SceneLoaderTest, UnloadAllKeepsPersistentScenesAndThePreservedWithTheirDirectRequirements) {
    SceneLoadInfo hud = Info("Hud");
    hud.isPersistent = true;
    MakeLoader({hud, Info("A", {"B"}), Info("B", {"E"})});
    // Loading A also brings in E and B, since requirements are followed at every depth when
    // loading.
    Preload({"Hud", "A", "C", "D"});
    // Loaded past the loader: it has no record, so it counts as not persistent.
    engine::SceneManager::Instance().RegisterScene("Loose", [](engine::Scene&) {});
    engine::SceneManager::Instance().LoadScene("Loose", engine::LoadSceneMode::Additive);
    // Shows that E really was loaded through B, so its absence at the end is the work of the
    // unload.
    EXPECT_TRUE(SceneLoader::Instance().IsRecorded("E"));
    int done = 0;
    SceneLoader::UnloadAll({"A"}, [&] { ++done; });
    RunUntilIdle();
    EXPECT_EQ(done, 1);
    // E is a requirement of B, not of A: it goes.
    EXPECT_EQ(EngineScenes(), (std::vector<std::string>{"Hud", "B", "A"}));
}

TEST_F(SceneLoaderTest, AGroupUnloadTakesTheLoadedScenesOfExactlyThatGroup) {
    std::vector<SceneLoadInfo> records{Info("A"), Info("B"), Info("C")};
    records[0].groupId = "World";
    records[1].groupId = "World";
    // Differs only in case, which makes it another group. D has no record and so belongs to none.
    records[2].groupId = "world";
    MakeLoader(records);
    Preload({"A", "B", "C", "D"});
    NotificationLog log;
    SceneLoader::UnloadGroup("World");
    RunUntilIdle();
    // One request covers the group: the parts of both scenes come first, then a closing line for
    // each.
    EXPECT_EQ(log.Completions(),
              (std::vector<std::string>{"part unloaded A", "part unloaded B", "unloaded A", "unloaded B"}));
    EXPECT_FALSE(EngineHas("A"));
    EXPECT_FALSE(EngineHas("B"));
    EXPECT_TRUE(EngineHas("C"));
    EXPECT_TRUE(EngineHas("D"));
}

TEST_F(SceneLoaderTest, AnActiveSceneIsTheLastLoadedThatAsksForIt) {
    SceneLoadInfo quiet = Info("B");
    quiet.setActiveAfterLoading = false;
    MakeLoader({Info("A", {}, {"B"}), quiet, Info("C")});
    Preload({"A"});
    auto& scenes = engine::SceneManager::Instance();
    // B is loaded after A but does not ask to become active, so A keeps the role.
    EXPECT_EQ(scenes.ActiveScene()->Name(), "A");
    Preload({"C"});
    EXPECT_EQ(scenes.ActiveScene()->Name(), "C");
    SceneLoader::UnloadScene("C");
    RunUntilIdle();
    // When the active scene goes, the role returns to A and not to B, though B was loaded later.
    EXPECT_EQ(scenes.ActiveScene()->Name(), "A");
}

TEST_F(SceneLoaderTest, ScenesOpenAtCreationHaveTheirRequirementsLoaded) {
    engine::SceneManager::Instance().LoadScene("A", engine::LoadSceneMode::Additive);
    // Subscribed before the loader exists, because the start-up loads begin when it is created.
    NotificationLog log;
    MakeLoader({Info("A", {"Hud"}, {"C"})});
    RunUntilIdle();
    // At start-up, requirements get closing lines of their own, unlike in a normal request, where
    // only the requested scene has one. Hud comes before A and C after it, as the record says.
    EXPECT_EQ(log.Starting("loaded"),
              (std::vector<std::string>{"loaded Untitled", "loaded Hud", "loaded A", "loaded C"}));
    EXPECT_TRUE(EngineHas("Hud"));
    EXPECT_TRUE(EngineHas("C"));
}

// ---- faults of the plain rules, mended ----

TEST_F(SceneLoaderTest, ADependencyCycleIsLoggedWithItsPathAndNotFollowed) {
    // Capturing starts before the loader is made, so that a cycle is caught whether it is logged
    // at creation or during expansion.
    engine::test::LogCapture captured;
    SceneLoader& loader = MakeLoader({Info("A", {"B"}, {"C"}), Info("B", {"A"}), Info("C", {}, {"A"})});
    // A asks for B, and B asks for A, which is still being expanded: that link is skipped and B
    // goes in ahead of A. C's link back to A is skipped in the same way.
    EXPECT_EQ(loader.LoadActionsFor("A"), (std::vector<Action>{Load("B"), Load("A"), Load("C")}));
    EXPECT_TRUE(captured.Has({"cycle", "A -> B -> A"}));
    EXPECT_TRUE(captured.Has({"cycle", "A -> C -> A"}));
    // B is missing because it is a before scene, and unloading does not follow those.
    EXPECT_EQ(loader.UnloadActionsFor("A"), (std::vector<Action>{Unload("A"), Unload("C")}));

    SceneLoader::LoadScene("A", {}, {}, true, false);
    RunUntilIdle();
    EXPECT_TRUE(EngineHas("A") && EngineHas("B") && EngineHas("C"));
}

TEST_F(SceneLoaderTest, ASceneTheEngineCannotLoadIsLoggedAndDroppedAndTheQueueGoesOn) {
    MakeLoader({Info("A", {"Nowhere"}, {"C"})});
    RunUntilIdle();
    engine::test::LogCapture captured;
    NotificationLog log;
    int loaded = 0;
    SceneLoader::LoadScene(
        "A", [&] { ++loaded; }, {}, true, false);
    SceneLoader::LoadScene(
        "Nowhere", [&] { ++loaded; }, {}, true, false);
    SceneLoader::LoadScene(
        "D", [&] { ++loaded; }, {}, true, false);
    RunUntilIdle();
    EXPECT_TRUE(captured.Has({"scene loader", "'Nowhere'"}));
    // A failed scene does not hold back callbacks: A's runs although its requirement is missing,
    // and so does the one for the failing scene itself. Code waiting on a callback cannot take it
    // as proof that the scene is there.
    EXPECT_EQ(loaded, 3);
    // The failing scene gets no part line in either request, but its own request still closes with
    // "loaded Nowhere".
    EXPECT_EQ(log.Completions(), (std::vector<std::string>{"part loaded A", "part loaded C", "loaded A",
                                                           "loaded Nowhere", "part loaded D", "loaded D"}));
    EXPECT_EQ(SceneLoader::GetSceneState("Nowhere").status, Status::Unloaded);
    EXPECT_TRUE(EngineHas("A") && EngineHas("C") && EngineHas("D"));
}

TEST_F(SceneLoaderTest, ASceneTheEngineCannotUnloadIsLoggedAndStaysRecorded) {
    MakeLoader({});
    RunUntilIdle();
    engine::test::LogCapture captured;
    int done = 0;
    SceneLoader::UnloadScene("Untitled", [&] { ++done; });  // the only loaded scene stays
    RunUntilIdle();
    EXPECT_TRUE(captured.Has({"scene loader", "'Untitled'"}));
    // The callback marks the end of the request, not its success: it runs although the scene is
    // still loaded.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(SceneLoader::Instance().IsRecorded("Untitled"));
    EXPECT_EQ(SceneLoader::GetSceneState("Untitled").status, Status::Loaded);
}

TEST_F(SceneLoaderTest, WithoutASettingsAssetTheLoaderWorksWithoutRecords) {
    engine::test::TempDir emptyResources;
    // An empty directory as root makes the settings lookup fail, and CreateInstance without
    // arguments depends on that lookup.
    engine::Resources::SetRoot(emptyResources.Path());
    engine::test::LogCapture captured;
    SceneLoader& loader = SceneLoader::CreateInstance();
    EXPECT_TRUE(captured.Has({"scene loader", "SceneLoader/Settings"}));
    EXPECT_TRUE(loader.Settings().scenesLoadInfo().empty());
    int loaded = 0;
    SceneLoader::LoadScene("A", [&] { ++loaded; });
    RunUntilIdle();
    EXPECT_EQ(loaded, 1);
    // The default arguments also unload the other scenes, so the start scene is gone and only A is
    // left.
    EXPECT_EQ(EngineScenes(), std::vector<std::string>{"A"});
}

TEST_F(SceneLoaderTest, UnloadsTheLoaderDidNotAskForAreRecorded) {
    MakeLoader({Info("A")});
    int unloaded = 0;
    SceneLoader::LoadScene(
        "A", {}, [&] { ++unloaded; }, true, false);
    RunUntilIdle();
    // Goes past the loader and straight to the engine. The checks below run no frame first, so the
    // loader must take note during this very call: it drops its record of A and runs the unload
    // callback.
    engine::SceneManager::Instance().UnloadScene("A");
    EXPECT_FALSE(SceneLoader::Instance().IsRecorded("A"));
    EXPECT_EQ(SceneLoader::GetSceneState("A"), (SceneLoader::State{Status::Unloaded, 0.0f}));
    EXPECT_EQ(unloaded, 1);

    // So a later load loads it for real.
    SceneLoader::LoadScene("A", {}, {}, true, false);
    RunUntilIdle();
    EXPECT_TRUE(EngineHas("A"));
}

TEST(SceneLoaderSettings, ThePackagedAssetReadsAndRepeatedNamesKeepTheFirstRecord) {
    engine::Resources::LocateDefaultRoot();
    auto packaged = SceneLoaderSettings::Load();
    ASSERT_TRUE(packaged) << packaged.Error();
    // Ties the test to the packaged asset, which must keep a record named "Game".
    EXPECT_NE(packaged->GetSceneLoadInfo("Game"), nullptr);

    engine::test::LogCapture captured;
    SceneLoaderSettings settings({Info("A", {"B"}), Info("A", {"C"})});
    EXPECT_TRUE(captured.Has({"'A'", "more than one record"}));
    // B comes from the first record for A. The second, with C, is ignored as a whole and not
    // merged in.
    EXPECT_EQ(settings.GetSceneLoadInfo("A")->loadBeforeCurrent, std::vector<std::string>{"B"});
    settings.AddSceneInfo(Info("D"));
    EXPECT_NE(settings.GetSceneLoadInfo("D"), nullptr);
    // A name without a record gives null, so callers have to check before they use the result.
    EXPECT_EQ(settings.GetSceneLoadInfo("E"), nullptr);
}

}  // namespace
}  // namespace sceneloadertest

/*
 * Boots the game in a headless app and checks what start-up leaves behind: the services that can
 * be looked up, the objects in the persistent scene, and the error kept when start-up fails. The
 * tests that need a running game pass Options() to GameApp::Boot, run a few frames and then read
 * the engine's and the game's static accessors. That state is shared between tests, so teardown
 * empties the scenes and then the service locator. The two failure tests spoil one input, the
 * templates or the configuration files, before they call start-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "HeadlessApp.h"
#include "engine/app/EngineState.h"
#include "engine/log/Log.h"
#include "engine/log/LogSinks.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/TweenManager.h"
#include "game/GameApp.h"
#include "game/config/ConfigService.h"
#include "game/config/IConfigService.h"
#include "game/scenes/GameScene.h"
#include "game/startup/Bootstrapper.h"
#include "game/startup/GlobalObjects.h"
#include "game/startup/LevelLoadingService.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/startup/TimeScaleService.h"
#include "qmodules/pool/ObjectPool.h"
#include "qmodules/sceneloader/SceneLoader.h"

namespace game {
namespace {

class BootTest : public engine::test::HeadlessAppTest {
protected:
    // The services are still registered while the base class takes the scenes down, so a scene
    // object that looks one up as it ends can find it.
    void TearDown() override {
        engine::test::HeadlessAppTest::TearDown();
        ServiceLocator::Clear();
    }

    // Tests call this inside the argument of Boot, so the stored flag is saved before start-up
    // begins. The fixed seed keeps runs comparable.
    GameOptions Options() const {
        // A returning player: no legal-terms popup lies over the screen.
        engine::StoredSettings::Default().SetInt("TOS_AND_PP_1_ACCEPTED", 1);
        engine::StoredSettings::Default().Save();
        GameOptions options;
        options.dataDir = app.DataDir();
        options.seed = 1;
        return options;
    }
};

TEST_F(BootTest, BootRegistersServicesInOrderAndLoadsTheGameScene) {
    ASSERT_TRUE(GameApp::Boot(Options()));
    EXPECT_NE(ServiceLocator::Get<IConfigService>(), nullptr);
    EXPECT_EQ(ServiceLocator::Get<ConfigService>(), nullptr) << "found only under its interface";
    ASSERT_NE(ServiceLocator::Get<IConfigService>()->ConfigData(), nullptr);
    EXPECT_NE(ServiceLocator::Get<LocalGameSettingsService>()->GridSettings(), nullptr);
    EXPECT_GE(engine::tween::TweenManager::Instance().Capacity(), Bootstrapper::TWEEN_CAPACITY);

    auto& scenes = engine::SceneManager::Instance();
    EXPECT_EQ(scenes.ActiveScene()->Name(), GAME_SCENE_NAME);
    // An empty persistent scene yields null here and fails the assertion below, rather than
    // indexing a root that does not exist.
    auto* globals = scenes.PersistentScene().RootCount() > 0
                        ? scenes.PersistentScene().RootAt(0).GetComponent<GlobalObjects>()
                        : nullptr;
    ASSERT_NE(globals, nullptr) << "the start-up object lives in the persistent scene";
    const std::vector<std::string> expectedPrefix = {"ConfigService", "LevelLoadingService", "TimeScaleService",
                                                     "LocalGameSettingsService"};
    const auto& registered = globals->RegisteredServices();
    ASSERT_GE(registered.size(), expectedPrefix.size());
    // Services of later parts join between these; the relative order must hold.
    std::size_t next = 0;
    // Walks the list once and advances only on the next expected name, so extra names in between
    // are skipped. With TimeScaleService ahead of LevelLoadingService, next would stop at 2
    // instead of 4: TimeScaleService has already gone by when it is looked for.
    for (const auto& name : registered) {
        if (next < expectedPrefix.size() && name == expectedPrefix[next]) ++next;
    }
    EXPECT_EQ(next, expectedPrefix.size());
    app.RunFrames(3);
}

TEST_F(BootTest, TeardownEndsTheServicesInReverseStartupOrder) {
    ASSERT_TRUE(GameApp::Boot(Options()));
    app.RunFrames(2);
    const auto* globals = engine::SceneManager::Instance().PersistentScene().RootAt(0).GetComponent<GlobalObjects>();
    ASSERT_NE(globals, nullptr);
    // Copied before the teardown below, because globals belongs to a scene object and must not be
    // read once the scenes are gone.
    std::vector<std::string> expected(globals->RegisteredServices().rbegin(), globals->RegisteredServices().rend());
    // A lower bound keeps the comparison at the end from passing on two empty lists.
    ASSERT_GE(expected.size(), 9u);

    // The game's services tell the log when each ends.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::logger& logger = engine::log::Get();
    // The logger is shared, so its level is remembered here and put back after the teardown has
    // been recorded.
    const spdlog::level::level_enum level = logger.level();
    // The sink holds the newest 64 messages. If teardown logged more than that, the earliest
    // endings would be pushed out and the lists would differ.
    logger.sinks().push_back(sink);
    logger.set_level(spdlog::level::debug);
    // The fixture's TearDown repeats this call and the Clear after the test body, so both must
    // cope with having run already.
    engine::test::HeadlessAppTest::TearDown();  // the scenes go first, as in every teardown
    ServiceLocator::Clear();
    // Takes off the last sink in the list, which is the one added above as long as teardown adds
    // none.
    logger.sinks().pop_back();
    logger.set_level(level);

    std::vector<std::string> ended;
    for (const std::string& line : sink->last_formatted()) {
        const std::string marker = "service ended: ";
        if (const auto at = line.find(marker); at != std::string::npos) {
            // Keeps what follows the marker, so a line ending in "service ended: ConfigService"
            // plus a line break gives "ConfigService". The formatted line break has to go, or no
            // name would compare equal.
            std::string name = line.substr(at + marker.size());
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            ended.push_back(name);
        }
    }
    EXPECT_EQ(ended, expected);
    EXPECT_EQ(ServiceLocator::Get<IConfigService>(), nullptr);
}

TEST_F(BootTest, ReloadKeepsTheSameServicesAndTheStartupObject) {
    ASSERT_TRUE(GameApp::Boot(Options()));
    app.RunFrames(2);
    auto* timeScale = ServiceLocator::Get<TimeScaleService>();
    // Only the address of this variable matters: it identifies the override.
    int reason = 0;
    timeScale->AddTimeScaleOverride(&reason, 0.5f);
    ASSERT_TRUE(ServiceLocator::Get<LevelLoadingService>()->ReloadLevel());
    app.RunFrames(2);
    EXPECT_EQ(ServiceLocator::Get<TimeScaleService>(), timeScale);
    // The reloaded screen shows its tutorial again, which holds game time with an override of its own.
    ASSERT_EQ(timeScale->Overrides().size(), 2u);
    // The test's override was added first and is still at the front, so the reload neither dropped
    // nor reordered it.
    EXPECT_EQ(timeScale->Overrides().front().Reason(), &reason);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveScene()->Name(), GAME_SCENE_NAME);
    // The startup object, the scene loader and the analytics module, once each.
    std::vector<std::string> persistent;
    for (auto* root : engine::SceneManager::Instance().PersistentScene().RootObjects()) {
        persistent.push_back(root->Name());
    }
    EXPECT_EQ(std::count(persistent.begin(), persistent.end(), "SceneLoader"), 1) << persistent.size();
    EXPECT_EQ(std::count(persistent.begin(), persistent.end(), "__AnalyticsModule__"), 1);
    EXPECT_EQ(persistent.size(), 3u);
    // The loader follows the engine's reload of the game scene.
    EXPECT_TRUE(qmodules::sceneloader::SceneLoader::Instance().IsRecorded(GAME_SCENE_NAME));
    EXPECT_EQ(qmodules::sceneloader::SceneLoader::GetSceneState(GAME_SCENE_NAME).ToString(), "Loaded: 100%");
}

// Adds nothing to its base; a type of its own lets the pool calls below name this component.
struct PooledSpark : qmodules::objectmanager::PoolableComponent {};

TEST_F(BootTest, LoadingALevelReturnsHandedOutPooledObjectsFirstSoTheySurviveIt) {
    using qmodules::objectmanager::ObjectPool;
    ASSERT_TRUE(GameApp::Boot(Options()));
    app.RunFrames(2);
    const engine::TemplateId spark = engine::TemplateRegistry::Instance().Register(
        "PooledSpark", [](engine::SceneObject& root) { root.AddComponent<PooledSpark>(); });
    // The spark is parented to an object of the active scene, so it would go down with that scene
    // if it were not returned first.
    engine::SceneObject* board = engine::SceneManager::Instance().ActiveScene()->FindObject("MergeGrid");
    ASSERT_NE(board, nullptr);
    const engine::Ref<PooledSpark> handedOut(ObjectPool::Get<PooledSpark>(spark, &board->GetTransform()));
    ASSERT_TRUE(handedOut);

    ASSERT_TRUE(ServiceLocator::Get<LevelLoadingService>()->ReloadLevel());
    app.RunFrames(2);
    // Must be an ASSERT, since the next line dereferences the reference.
    ASSERT_TRUE(handedOut) << "returned to the pool before its scene went";
    EXPECT_TRUE(handedOut->IsInPool());
    EXPECT_EQ(ObjectPool::InUseCount(spark), 0u);
    // The pool is static, so it is emptied here to keep the spark out of later tests.
    ObjectPool::Clear();
}

TEST_F(BootTest, MissingStartupTemplateIsReported) {
    engine::TemplateRegistry::Instance().Clear();
    EXPECT_FALSE(Bootstrapper::Initialize());
    EXPECT_NE(Bootstrapper::LastError().find("GlobalObjects"), std::string::npos);
}

TEST_F(BootTest, UnreadableConfigurationStopsStartupWithTheFileNamed) {
    // Works on a copy inside the app's data directory, so deleting files leaves the real resources
    // untouched.
    const auto copy = app.DataDir() / "resources";
    std::filesystem::copy(engine::Resources::Root(), copy, std::filesystem::copy_options::recursive);
    for (const char* name : {"GameConfig.json", "GameConfig_Relaxed.json", "GameConfig_Paced.json"}) {
        std::filesystem::remove(copy / "Configs" / name);
    }
    engine::Resources::SetRoot(copy);
    EXPECT_FALSE(GameApp::Boot(Options()));
    // The trailing underscore matters: GameConfig_Relaxed.json or GameConfig_Paced.json satisfies
    // the search, while GameConfig.json alone does not.
    EXPECT_NE(Bootstrapper::LastError().find("GameConfig_"), std::string::npos) << Bootstrapper::LastError();
    EXPECT_EQ(ServiceLocator::Get<TimeScaleService>(), nullptr) << "no service is built on a missing configuration";
}

}  // namespace
}  // namespace game

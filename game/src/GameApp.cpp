#include "game/GameApp.h"

#include <random>

#include "engine/app/Application.h"
#include "engine/app/Context.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/StoredSettings.h"
#include "engine/util/Random.h"
#include "game/audio/GameSounds.h"
#include "game/board/BoardTemplates.h"
#include "game/config/RemoteConfigLoading.h"
#include "game/consent/ConsentPopups.h"
#include "game/scenes/GameScene.h"
#include "game/startup/Bootstrapper.h"
#include "game/startup/GlobalObjects.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/ServiceLocator.h"
#include "game/startup/VariantChoice.h"
#include "game/vfx/BoardEffects.h"
#include "qmodules/sceneloader/SceneLoader.h"

namespace game {

void GameApp::RegisterContent() {
    RegisterGlobalObjectsTemplate();
    RegisterBoardTemplates();
    RegisterBoardEffectTemplates();
    RegisterConsentTemplates();
    RegisterGameScene();
}

bool GameApp::Boot(const GameOptions& options) {
    auto& settings = engine::StoredSettings::Default();
    const std::filesystem::path dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
    if (!settings.Open(dataDir)) {
        // The game still runs; it only cannot remember anything across runs.
        engine::log::Warn("stored settings kept in memory only: the data folder {} cannot be used", dataDir.string());
    }
    engine::Random::InitState(options.seed ? *options.seed : std::random_device{}());
    // Before the first scene, so that its first popup is heard; they end with the context.
    if (options.audio) engine::Context::Current().Emplace<GameSounds>(options.audio());
    // A configuration that cannot give a variant is reported by the configuration service.
    if (auto problem = ChooseVariant(options.variant, options.seed, /*failWithoutDraw=*/false)) {
        engine::log::Error("cannot start: {}", *problem);
        return false;
    }

    RegisterContent();
    if (!options.configServer.empty()) {
        RemoteConfigResult remote = LoadRemoteConfig(options.configServer);
        if (!remote.configData) {
            engine::log::Error("{}", remote.error);
            return false;
        }
        RegisterGlobalObjectsTemplate(std::move(remote.configData));
    }
    if (!Bootstrapper::Initialize()) {
        engine::log::Error("{}", Bootstrapper::LastError());
        return false;
    }
    if (auto* local = ServiceLocator::Get<LocalGameSettingsService>()) local->SetDebugControls(options.debugControls);
    // Present for content that loads scenes with their requirements; the game's own flow loads
    // its one scene through the engine, and the loader records it as it is reported.
    qmodules::sceneloader::SceneLoader::CreateInstance();
    return engine::SceneManager::Instance().LoadScene(GAME_SCENE_NAME);
}

int GameApp::Run(const GameOptions& options, std::unique_ptr<engine::IBackend> backend) {
    engine::ApplicationSettings appSettings;
    appSettings.fixedDeltaTime = options.fixedDeltaTime;
    appSettings.frameLimit = options.frames;
    auto app = std::make_unique<engine::Application>(std::move(backend), appSettings);
    if (!Boot(options)) return 1;
    return engine::RunFrames(std::move(app), [] { engine::StoredSettings::Default().Save(); });
}

}  // namespace game

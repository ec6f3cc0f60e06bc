#include "Run.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

#include "FrameStats.h"
#include "SoundFiles.h"
#include "devtools/autoplay/Autoplay.h"
#include "devtools/script/ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/app/DeviceBackend.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/SdlBackend.h"
#include "engine/audio/AudioSink.h"
#include "engine/log/Log.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataDir.h"
#include "game/GameApp.h"
#include "game/config/ConfigChecker.h"

namespace daymerge_app {
namespace {

int CheckConfig(const std::string& directory) {
    const auto problems = game::CheckConfigDirectory(directory);
    for (const auto& problem : problems) std::cout << game::FormatConfigProblem(problem) << '\n';
    if (problems.empty()) {
        std::cout << directory << ": no problems found\n";
        return 0;
    }
    const auto warnings = static_cast<std::size_t>(std::count_if(
        problems.begin(), problems.end(), [](const auto& p) { return p.severity == game::ConfigSeverity::Warning; }));
    const std::size_t errors = problems.size() - warnings;
    std::cout << errors << (errors == 1 ? " error" : " errors") << " and " << warnings
              << (warnings == 1 ? " warning" : " warnings") << " found\n";
    // Warnings lose content but leave the run playable.
    return errors > 0 ? 1 : 0;
}

bool FindResources(const AppOptions& options, const char* argv0) {
    if (!options.resources.empty()) {
        engine::Resources::SetRoot(options.resources);
        return true;
    }
    if (engine::Resources::LocateDefaultRoot(argv0)) return true;
    engine::log::Error(
        "cannot start: the packaged resources were not found (looked beside {} and in the working "
        "folder; set DAYMERGE_RESOURCES or pass --resources DIR)",
        argv0);
    return false;
}

constexpr engine::Vec2Int HEADLESS_SCREEN{1080, 1920};

// The window; with --headless the off-screen target when a screenshot is asked for,
// else the backend that draws nothing. With --device, the game sees that phone.
std::unique_ptr<engine::IBackend> MakeBackend(const AppOptions& options,
                                              std::shared_ptr<engine::SdlBackendReport> report) {
    if (options.headless && options.screenshot.empty()) {
        return engine::WithDeviceProfile(std::make_unique<engine::HeadlessBackend>(), options.device);
    }
    engine::SdlBackendSettings settings;
    settings.renderer.offscreen = options.headless;
    // Headless runs see the screen of a phone in portrait, with or without a picture, so that a
    // script's pixel positions mean the same in both.
    if (options.headless) settings.renderer.size = HEADLESS_SCREEN;
    settings.renderer.size = engine::DeviceWindowSize(options.device, options.headless, settings.renderer.size);
    settings.screenshot = options.screenshot;
    settings.renderer.vsync = !options.noVsync;
    // The emoji pictures drawn at one start are kept beside the stored settings for the next.
    settings.renderer.emoji.cacheFile =
        (options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir)) /
        "emoji_cache.bin";
    settings.paceFrames = !options.noVsync;
    // A script or the bot is the player; the mouse over the window must not play along.
    settings.readPointer = options.script.empty() && !options.autoplay;
    settings.report = std::move(report);
    std::string error;
    auto backend = engine::SdlBackend::Create(settings, &error);
    if (!backend) {
        std::fprintf(stderr, "daymerge: %s; run it with --headless to play without a window\n", error.c_str());
    }
    return engine::WithDeviceProfile(std::move(backend), options.device);
}

// What a run that drew leaves behind: the screenshot it was asked for, and its figures.
int Finish(const AppOptions& options, const engine::SdlBackendReport& report, int status) {
    // A run that failed before drawing has said why; the missing picture is news only otherwise.
    if (!options.screenshot.empty() && !report.screenshotWritten && (status == 0 || !report.screenshotError.empty())) {
        std::fprintf(stderr, "daymerge: no screenshot was written%s%s\n", report.screenshotError.empty() ? "" : ": ",
                     report.screenshotError.c_str());
        if (status == 0) status = 1;
    }
    if (!options.frameStats.empty() && !WriteFrameStats(report, options.frameStats) && status == 0) status = 1;
    return status;
}

}  // namespace

int Run(const AppOptions& options, const char* argv0) {
    if (!options.checkConfig.empty()) return CheckConfig(options.checkConfig);
    if (!options.writeSounds.empty()) return WriteSoundFiles(options.writeSounds);
    if (!FindResources(options, argv0)) return 1;
    // Refused before anything is played: the picture would replace what stands at the path.
    if (!options.screenshot.empty()) {
        if (auto problem = engine::CheckReplaceableFile(options.screenshot)) {
            std::fprintf(stderr, "daymerge: cannot write the screenshot to %s: %s\n", options.screenshot.c_str(),
                         problem->c_str());
            return 1;
        }
    }

    game::GameOptions game;
    game.frames = options.frames;
    if (options.fixedDt) game.fixedDeltaTime = static_cast<float>(*options.fixedDt);
    game.seed = options.seed;
    game.dataDir = options.dataDir;
    game.debugControls = options.debugControls;
    game.configServer = options.configServer;
    game.variant = options.variant;
    // A start in the window plays through the device's mixer when it has one; scripts, the bot and
    // headless runs only with --sound.
    if (options.sound || (!options.headless && options.script.empty() && !options.autoplay)) {
        game.audio = [] { return engine::audio::MakeDeviceAudioSink(); };
    }

    if (!options.script.empty()) {
        // A script plays the same frames in a window, where a person can watch it, as without one.
        if (!game.fixedDeltaTime) game.fixedDeltaTime = 1.0f / 60.0f;
        auto report = std::make_shared<engine::SdlBackendReport>();
        std::unique_ptr<engine::IBackend> backend = MakeBackend(options, report);
        if (!backend) return 1;
        return Finish(options, *report,
                      game::RunScriptFile(game, options.script, std::move(backend), std::cout, std::cerr));
    }
    if (!options.autoplay && (options.runs != 1 || options.maxGameSeconds || options.thinkSeconds > 0.0 ||
                              !options.strategy.empty() || !options.report.empty())) {
        std::fprintf(stderr,
                     "daymerge: --runs, --max-game-seconds, --think-seconds, --strategy and --report go with "
                     "--autoplay\n");
        return 2;
    }
    if (options.autoplay) {
        game::AutoplayOptions autoplay;
        autoplay.game = game;
        // Each run stores its own variant in its own folder.
        autoplay.game.variant.clear();
        if (!autoplay.game.fixedDeltaTime) autoplay.game.fixedDeltaTime = 1.0f / 60.0f;
        autoplay.runs = options.runs;
        autoplay.variant = options.variant;
        autoplay.bot.thinkSeconds = options.thinkSeconds;
        if (!options.strategy.empty()) {
            const auto strategy = game::ParseBotStrategy(options.strategy);
            if (!strategy) {
                std::fprintf(stderr, "daymerge: there is no bot strategy %s\n", options.strategy.c_str());
                return 2;
            }
            autoplay.bot.strategy = *strategy;
        }
        autoplay.reportDir = options.report;
        if (options.maxGameSeconds) {
            autoplay.bot.maxGameSeconds = *options.maxGameSeconds;
            autoplay.bot.maxSecondsWithoutProgress =
                std::min(autoplay.bot.maxSecondsWithoutProgress, *options.maxGameSeconds);
        }
        // Each run on the backend a start would get: the window, the off-screen picture for
        // --screenshot, or nothing drawn; as the phone of --device.
        auto report = std::make_shared<engine::SdlBackendReport>();
        autoplay.makeBackend = [options, report] { return MakeBackend(options, report); };
        // Step by step: in a browser page the animation frame runs each step, and the page stays
        // alive while the bot plays.
        auto session = std::make_shared<game::AutoplaySession>(std::move(autoplay), std::cout, std::cerr);
        return engine::RunSteps([session] { return session->Step(); },
                                [session, options, report] { return Finish(options, *report, session->Status()); });
    }
    if (options.headless && !options.frames) {
        std::fprintf(stderr, "daymerge: --headless needs --frames N (or --script FILE, --autoplay)\n");
        return 2;
    }
    // Headless runs are reproducible: every frame is one 60th of a second unless told otherwise.
    if (options.headless && !game.fixedDeltaTime) game.fixedDeltaTime = 1.0f / 60.0f;

    auto report = std::make_shared<engine::SdlBackendReport>();
    std::unique_ptr<engine::IBackend> backend = MakeBackend(options, report);
    if (!backend) return 1;
    return Finish(options, *report, game::GameApp::Run(game, std::move(backend)));
}

}  // namespace daymerge_app

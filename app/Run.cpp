#include "Run.h"

#include <cstdio>
#include <iostream>

#include "engine/app/HeadlessBackend.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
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
    std::cout << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found\n";
    return 1;
}

bool FindResources(const AppOptions& options, const char* argv0) {
    if (!options.resources.empty()) {
        engine::Resources::SetRoot(options.resources);
        return true;
    }
    if (engine::Resources::LocateDefaultRoot(argv0)) return true;
    engine::log::Error("cannot start: the packaged resources were not found (looked beside {} and in the working "
                       "folder; set DAYMERGE_RESOURCES or pass --resources DIR)",
                       argv0);
    return false;
}

}  // namespace

int Run(const AppOptions& options, const char* argv0) {
    if (!options.checkConfig.empty()) return CheckConfig(options.checkConfig);
    if (!FindResources(options, argv0)) return 1;

    game::GameOptions game;
    game.frames = options.frames;
    if (options.fixedDt) game.fixedDeltaTime = static_cast<float>(*options.fixedDt);
    game.seed = options.seed;
    game.dataDir = options.dataDir;

    if (!options.headless) {
        std::fprintf(stderr, "daymerge: this build has no window yet; run it with --headless\n");
        return 2;
    }
    if (!options.frames) {
        std::fprintf(stderr, "daymerge: --headless needs --frames N (or --script FILE, --autoplay)\n");
        return 2;
    }
    // Headless runs are reproducible: every frame is one 60th of a second unless told otherwise.
    if (!game.fixedDeltaTime) game.fixedDeltaTime = 1.0f / 60.0f;
    return game::GameApp::Run(game, std::make_unique<engine::HeadlessBackend>());
}

}  // namespace daymerge_app

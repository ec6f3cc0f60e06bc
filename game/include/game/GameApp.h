#pragma once
// Boots the game exactly as a player's start does and runs its frames.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/IBackend.h"
#include "engine/audio/AudioSink.h"

namespace game {

struct GameOptions {
    std::optional<std::int64_t> frames;
    std::optional<float> fixedDeltaTime;
    /// Seed of the random draws, and of the variant drawn for a data folder without one.
    std::optional<std::uint64_t> seed;
    /// The configuration variant to play, stored for later starts; empty: the stored one, else
    /// one drawn by weight.
    std::string variant;
    /// Folder of the stored settings; empty for the user's data folder.
    std::filesystem::path dataDir;
    /// Builds the controls that testers and scripts use and players must not meet: the skip
    /// control over a choice's badge and the keyboard switch of the character's animations.
    bool debugControls = false;
    /// Address of a configuration server to load the configuration from (`LoadAsync`) instead
    /// of the packaged one; empty for the packaged one.
    std::string configServer;
    /// Where the game's sounds go, made once the stored settings are open; none: no sounds at all
    /// (headless runs, the bot, the tests).
    std::function<std::unique_ptr<engine::audio::IAudioSink>()> audio;
};

/// One boot of the game: stored settings, templates and scenes, the boot entry, the first scene.
class GameApp {
public:
    /// Registers the game's templates and scenes with the engine (idempotent).
    static void RegisterContent();

    /// Opens the stored settings, seeds the random source, parks the game's sounds in the current
    /// engine context (with `options.audio`), runs the boot entry and loads the first scene. Answers false, with one
    /// clear message logged, when the game cannot start.
    static bool Boot(const GameOptions& options);

    /// Boots and runs frames on `backend` until the frame limit or a quit. Answers the exit status.
    static int Run(const GameOptions& options, std::unique_ptr<engine::IBackend> backend);
};

}  // namespace game

#pragma once
// `daymerge --autoplay`: the bot plays one or many fresh runs and prints what each did.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "devtools/autoplay/AutoplayBot.h"
#include "devtools/autoplay/FrameSteps.h"
#include "engine/app/IBackend.h"
#include "engine/async/Task.h"
#include "game/GameApp.h"

namespace game {

struct AutoplayOptions {
    /// The game's options; `seed` is the first run's seed (1 when not given).
    GameOptions game;
    /// Runs played, with seeds seed, seed + 1, …
    int runs = 1;
    /// The configuration variant to play; empty: the one stored in the data folder, else one
    /// drawn by weight with the run's seed.
    std::string variant;
    AutoplayBotSettings bot;
    /// When not empty: the folder the report's figures go to (created when missing). Each run's
    /// line with its traces goes to `runs-STRATEGY[-VARIANT].jsonl` there, the ranges of all
    /// runs to `summary-STRATEGY[-VARIANT].json` (the variant only when one was asked for); the
    /// files of an earlier report of the same name are replaced.
    std::filesystem::path reportDir;
    /// Makes the backend of each run (headless when empty).
    std::function<std::unique_ptr<engine::IBackend>()> makeBackend;
};

/// Plays the runs, each from a fresh start of the whole game (services, scene, energy, coins,
/// counts). Without a data folder each run gets a new temporary one, as a new installation
/// would, removed afterwards. Writes one JSON line per run to `out`, and with more than one run a
/// last line with the ranges of the figures (`SummarizeRuns`); with a report folder, also the
/// report's files. Answers 0 when every run reached
/// the end popup, 2 when one got stuck, 1 when the game could not start (the reason on `err`).
int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

/// The runs of `RunAutoplay` a frame at a time, for a driver that must not wait for them all at
/// once (a browser page, whose animation frame calls `Step`).
class AutoplaySession {
public:
    AutoplaySession(AutoplayOptions options, std::ostream& out, std::ostream& err);
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    /// Runs the frame the bot waits for and the bot's moves up to its next one; false once every
    /// run has ended.
    bool Step();
    /// What `RunAutoplay` answers; 1 while the runs have not ended.
    int Status();

private:
    AutoplayOptions _options;
    FrameSteps _frames;
    engine::Task<int> _runs;
};

}  // namespace game

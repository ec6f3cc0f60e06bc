/*
 * Plays a series of whole games with the bot, each in a freshly built game, and prints every
 * played run as a line of JSON. PlayRuns is a coroutine: AutoplaySession starts it on its first
 * Step, and each later Step lets FrameSteps run one frame and resume it, so a page can drive it
 * bit by bit while RunAutoplay simply loops. A run clears the global state, settles the variant in
 * the store, boots and plays, in that order. The runs share the report and the list of summaries.
 */
#include "devtools/autoplay/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "devtools/autoplay/AutoplayPlanner.h"
#include "engine/app/Application.h"
#include "engine/app/EngineState.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/resources/RegularFile.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/StoredSettings.h"
#include "game/startup/ServiceLocator.h"
#include "game/startup/VariantChoice.h"

namespace game {
namespace {

// The engine's state and the registered services are global and outlive an Application, so
// PlayRuns clears both before a run and again after it.
void TearDownGame() {
    engine::ResetEngineState();
    ServiceLocator::Clear();
}

// Puts the variant the run plays into its store before the game reads it: the one asked for,
// else the one stored already, else one drawn with the run's seed (so that a seed replays).
bool PrepareVariant(const std::filesystem::path& dataDir, const std::string& variant, std::uint64_t seed,
                    std::ostream& err) {
    auto& store = engine::StoredSettings::Default();
    store.Open(dataDir);
    const std::optional<std::string> problem = ChooseVariant(variant, seed, /*failWithoutDraw=*/true);
    if (problem) err << "daymerge: " << *problem << '\n';
    // Saved and closed even when the choice failed, so the store is not left open on this run's
    // folder.
    store.Save();
    store.Close();
    return !problem;
}

// Only names a folder and creates nothing. Process id, run number and clock ticks together keep
// runs apart: the third run of process 4242 gets daymerge-autoplay-4242-2- followed by the ticks.
std::filesystem::path TemporaryDataDir(int run) {
    return std::filesystem::temp_directory_path() /
           ("daymerge-autoplay-" + std::to_string(::getpid()) + "-" + std::to_string(run) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// The report's two files, opened before anything is played so that a folder that cannot take
// them costs no run.
struct ReportFiles {
    std::filesystem::path runsPath;
    std::filesystem::path summaryPath;
    std::ofstream runs;

    bool Open(const AutoplayOptions& options, std::ostream& err) {
        std::string name(ToString(options.bot.strategy));
        if (!options.variant.empty()) {
            // Part of a file name: a variant that is no plain name is refused later, and must not
            // reach another folder first.
            const bool plain = std::all_of(options.variant.begin(), options.variant.end(), [](char c) {
                // The cast matters: isalnum is undefined for a negative char, which a byte beyond
                // ASCII can be.
                return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
            });
            if (!plain) {
                err << "daymerge: there is no variant \"" << options.variant << "\" in the variant list\n";
                return false;
            }
            name += "-" + options.variant;
        }
        std::error_code ec;
        // The returned bool is ignored because it is also false for a folder that already exists;
        // the error code and the check below decide.
        std::filesystem::create_directories(options.reportDir, ec);
        if (ec || !std::filesystem::is_directory(options.reportDir)) {
            err << "daymerge: cannot make the report folder " << options.reportDir.string() << ": "
                << (ec ? ec.message() : std::string("it is not a folder")) << '\n';
            return false;
        }
        runsPath = options.reportDir / ("runs-" + name + ".jsonl");
        summaryPath = options.reportDir / ("summary-" + name + ".json");
        // Both paths are checked before either is opened, so a refused summary path leaves an
        // earlier runs file untruncated.
        for (const auto& path : {runsPath, summaryPath}) {
            if (auto problem = engine::CheckReplaceableFile(path)) {
                err << "daymerge: cannot write the report to " << path.string() << ": " << *problem << '\n';
                return false;
            }
        }
        runs.open(runsPath, std::ios::trunc);
        if (!runs) {
            err << "daymerge: cannot write the report to " << runsPath.string() << '\n';
            return false;
        }
        return true;
    }
};

engine::Task<int> PlayRuns(const AutoplayOptions& options, std::ostream& out, std::ostream& err, FrameSteps& frames) {
    const std::uint64_t firstSeed = options.game.seed.value_or(1);
    const int runs = options.runs < 1 ? 1 : options.runs;
    std::vector<AutoplaySummary> summaries;
    bool stuck = false;
    std::optional<ReportFiles> report;
    if (!options.reportDir.empty()) {
        report.emplace();
        if (!report->Open(options, err)) co_return 1;
    }

    for (int run = 0; run < runs; ++run) {
        // Seeds count up from the first: 7 with three runs gives 7, 8 and 9, so run 9 can be
        // repeated alone by its own seed.
        const std::uint64_t seed = firstSeed + static_cast<std::uint64_t>(run);
        GameOptions game = options.game;
        game.seed = seed;
        // Noted before the folder is filled in, because it decides the deletion below: a folder
        // the caller named is kept and serves every run.
        const bool temporary = game.dataDir.empty();
        if (temporary) game.dataDir = TemporaryDataDir(run);

        TearDownGame();
        int status = 0;
        if (!PrepareVariant(game.dataDir, options.variant, seed, err)) {
            status = 1;
        } else {
            engine::ApplicationSettings settings;
            settings.fixedDeltaTime = game.fixedDeltaTime.value_or(1.0f / 60.0f);
            std::unique_ptr<engine::IBackend> backend =
                options.makeBackend ? options.makeBackend() : std::make_unique<engine::HeadlessBackend>();
            if (!backend) {
                status = 1;
            } else {
                engine::Application app(std::move(backend), settings);
                if (!GameApp::Boot(game)) {
                    err << "daymerge: the game could not start for the bot\n";
                    status = 1;
                } else {
                    AutoplayBot bot(app, seed, options.bot);
                    // The whole game is played inside this await; each frame the bot waits for
                    // goes through `frames` to the session's Step.
                    AutoplaySummary summary = co_await bot.PlaySteps(frames);
                    out << summary.ToJson().dump() << '\n' << std::flush;
                    if (report) report->runs << summary.ToJson(/*withTraces=*/true).dump() << '\n' << std::flush;
                    // A stuck run does not end the series, it only turns the final status into 2.
                    stuck = stuck || !summary.finished;
                    summaries.push_back(std::move(summary));
                }
                engine::StoredSettings::Default().Save();
                TearDownGame();
            }
        }
        // Every path comes through here, a failed boot too, so the store is closed before its
        // temporary folder is removed.
        engine::StoredSettings::Default().Close();
        if (temporary) {
            std::error_code ignored;
            std::filesystem::remove_all(game.dataDir, ignored);
        }
        if (status != 0) co_return status;
    }
    if (runs > 1) out << SummarizeRuns(summaries).dump() << '\n' << std::flush;
    if (report) {
        std::ofstream summary(report->summaryPath, std::ios::trunc);
        summary << SummarizeRuns(summaries).dump(2) << '\n';
        report->runs.close();
        if (!summary || !report->runs) {
            err << "daymerge: the report in " << options.reportDir.string() << " could not be written whole\n";
            co_return 1;
        }
        err << "daymerge: the runs' figures are in " << report->runsPath.string() << "; draw them with "
            << "tools/balance_report.py " << options.reportDir.string() << '\n';
    }
    co_return stuck ? 2 : 0;
}

}  // namespace

// The coroutine holds references, so it is given the session's own _options and not the parameter,
// which ends with the constructor. Both streams must outlive the session.
AutoplaySession::AutoplaySession(AutoplayOptions options, std::ostream& out, std::ostream& err)
    : _options(std::move(options)), _runs(PlayRuns(_options, out, err, _frames)) {}

// The first call carries the runs up to their first wait; later calls run the awaited frame. After
// the end nothing waits, so a further call changes nothing and answers false again.
bool AutoplaySession::Step() {
    if (!_runs.IsStarted()) {
        _runs.Start();
    } else {
        _frames.Step();
    }
    return !_runs.IsDone();
}

// Reads 1 as long as the runs have not ended, so a session dropped halfway counts as failed.
int AutoplaySession::Status() { return _runs.IsDone() ? _runs.Result() : 1; }

int RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    AutoplaySession session(options, out, err);
    while (session.Step()) {}
    return session.Status();
}

}  // namespace game

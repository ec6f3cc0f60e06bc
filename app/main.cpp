// The daymerge executable: reads the command line, picks the window or headless backend and runs
// the game until it quits or the requested frames are done.

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "AppOptions.h"
#include "Run.h"

namespace {
// A whole number of at least `least`, with a message a person can read (CLI11's ranges print
// the type's limits).
CLI::Validator AtLeast(long long least) {
    // CLI11 takes an empty answer as a pass and any other text as the reason for refusing the
    // value. The last argument is the description its help shows.
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            // stoll throws both for text without a number and for one beyond long long; either way
            // the message below is the answer.
            try {
                std::size_t used = 0;
                long long value = std::stoll(text, &used);
                // stoll stops quietly at the first character it cannot use: "12x" gives 12 with
                // `used` at 2, and only the comparison with the length 3 turns it down.
                if (used == text.size() && value >= least) return {};
            } catch (const std::exception&) {}
            return "expected a whole number of at least " + std::to_string(least) + ", got '" + text + "'";
        },
        "INT>=" + std::to_string(least));
}

// A finite number in [least, most]. CLI11's ranges let NaN through (every comparison with it is
// false) and accept "inf" for a double.
CLI::Validator Between(double least, double most) {
    return CLI::Validator(
        [least, most](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            // The whole text must be used up, so "0.5s" fails because `stop` rests on the s.
            // from_chars reads "inf" and "nan" without an error, and the finiteness test refuses
            // them before the range is looked at. Both bounds themselves are accepted.
            if (ec == std::errc() && stop == end && std::isfinite(value) && value >= least && value <= most) return {};
            return "expected a number from " + CLI::detail::to_string(least) + " to " + CLI::detail::to_string(most) +
                   ", got '" + text + "'";
        },
        "NUMBER in [" + CLI::detail::to_string(least) + ", " + CLI::detail::to_string(most) + "]");
}

// A whole number from 0 to 2^64 - 1, written in digits: no sign, no exponent, no wrap-around.
CLI::Validator Unsigned64() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            auto [stop, ec] = std::from_chars(text.data(), end, value);
            // The test for empty text comes first because front() needs a character.
            // 18446744073709551616, one past the largest value, sets `ec`, and "1e3" leaves `stop`
            // at the e.
            if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0 && ec == std::errc() &&
                stop == end) {
                return {};
            }
            return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
        },
        "UINT64");
}

// For options whose empty string means "not given" to Run: without this check, an empty folder
// name would be taken silently for a missing option.
CLI::Validator NotEmpty() {
    return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
                          "TEXT");
}
}  // namespace

// Ties each option to a field of `options`, parses, and answers with the status Run gives. CLI11
// keeps references to the fields and writes them while parsing, so `options` has to live as long
// as `cli`; what is not given keeps its default.
int main(int argc, char** argv) {
    daymerge_app::AppOptions options;
    CLI::App cli{"Daymerge: merge items, live a life, tell its story."};
    cli.set_version_flag("--version", std::string(daymerge_app::VERSION));
    cli.add_flag("--headless", options.headless, "Run without a window (nothing is drawn)");
    // The optional stays empty unless the option is given, so that Run can tell "no count" from 0
    // frames, which the check allows.
    cli.add_option("--frames", options.frames, "Run this many frames, then exit")->check(AtLeast(0));
    // Zero lies outside the range, so a fixed step always moves the time forward.
    cli.add_option("--fixed-dt", options.fixedDt, "Advance every frame by this many seconds")
        ->check(Between(0.0001, 1.0));
    // AtLeast would not do here: it reads a signed long long and would refuse the upper half of
    // the seeds, from 9223372036854775808 on.
    cli.add_option("--seed", options.seed,
                   "Seed of the game's random draws, and of the variant drawn for a fresh data folder")
        ->check(Unsigned64());
    cli.add_option("--data-dir", options.dataDir, "Folder of the stored settings (default: the user's data folder)")
        ->check(NotEmpty());
    cli.add_option("--device", options.device, "Pretend to be this phone (screen, safe area, orientation)");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to this file");
    cli.add_flag("--no-vsync", options.noVsync,
                 "Show each frame as soon as it is drawn, without waiting for the display (measuring, fast watching)");
    cli.add_option(
        "--frame-stats", options.frameStats,
        "Write the run's frame times, draw counts and peak memory as JSON to this file (- for standard output)");
    // The file is looked for while parsing, so a mistyped path ends the program before Run. Run
    // turns to the script before the bot: with --autoplay given too, the script plays and the bot
    // does not.
    cli.add_option("--script", options.script, "Play the input script in this file")->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", options.autoplay, "Let a bot play a whole run and print a summary");
    // Run refuses the bot's options without --autoplay by comparing with the defaults, so --runs 3
    // alone ends with status 2, while --runs 1 alone passes unnoticed.
    cli.add_option("--runs", options.runs, "With --autoplay: play this many runs with consecutive seeds")
        ->check(AtLeast(1));
    cli.add_option(
        "--variant", options.variant,
        "Play this configuration variant, and store it for later starts (default: the stored one, else drawn, by the "
        "seed when given)");
    // Run also lowers the bot's limit on time without progress to this value when that limit is
    // the longer one.
    cli.add_option("--max-game-seconds", options.maxGameSeconds,
                   "With --autoplay: give a run up after this many seconds of game time (exit status 2)")
        ->check(Between(1.0, 1.0e7));
    cli.add_option("--think-seconds", options.thinkSeconds,
                   "With --autoplay: game seconds the bot lets pass before each move, as a person's pace (default 0)")
        ->check(Between(0.0, 60.0));
    // The names must stay in step with game::ParseBotStrategy: one that only the parser knows is
    // refused here, and one that only this list knows ends in Run with status 2.
    cli.add_option("--strategy", options.strategy,
                   "With --autoplay: how the bot picks each event's side: cheapest (the default), badges (the badge "
                   "closest to earned) or random")
        ->check(CLI::IsMember({"cheapest", "badges", "random"}));
    cli.add_option("--report", options.report,
                   "With --autoplay: write each run's figures as JSON lines, and their ranges, into this folder "
                   "(tools/balance_report.py draws them)")
        ->check(NotEmpty());
    // Run handles this before anything else and returns, so it needs no packaged resources, and
    // --write-sounds beside it has no effect.
    cli.add_option("--check-config", options.checkConfig, "Check the configuration texts in this folder and exit")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--debug-controls", options.debugControls,
                 "Build the testers' controls: three taps on a choice's badge complete it for free, keys C, V and B "
                 "switch the character's animation");
    cli.add_option("--config-server", options.configServer,
                   "Load the configuration from the configuration server at this address (https://HOST[:PORT]; "
                   "http:// only for this machine), else from its cache, else the packaged default");
    // This can only add sound: a run in the window without script or bot asks for the device's
    // mixer anyway.
    cli.add_flag("--sound", options.sound,
                 "Play the sounds in a scripted, autoplayed or headless run too (these are silent by default)");
    cli.add_option("--write-sounds", options.writeSounds,
                   "Write every synthesised sound as a WAV file into this folder (made if missing) and exit")
        ->check(NotEmpty());
    // A folder given here becomes the root as it is; the search for a default one happens only
    // without it.
    cli.add_option("--resources", options.resources, "Folder of the packaged resources")->check(CLI::ExistingDirectory);

    try {
        // --help and --version arrive as exceptions as well, derived from ParseError; for these
        // cli.exit answers 0, for bad input another status. Run is therefore reached only with
        // options that passed their checks.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the usage for --help and a reason plus a hint for bad input.
        return cli.exit(e);
    }
    // The program's own path goes along because the search for the packaged resources starts from
    // it.
    return daymerge_app::Run(options, argv[0]);
}

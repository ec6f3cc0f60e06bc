/*
 * Plays whole runs of the game without a window and checks the JSON lines they print, the report
 * files and the state left behind. A run is driven by RunAutoplay, by a stepped AutoplaySession,
 * or by a bot set on an app the test booted itself. Most tests go through the fixture's Play,
 * which returns the status, hands out standard output and keeps the error text for failure
 * messages. The resource root, the event bus and the service locator are shared by the process, so
 * what one test leaves there reaches the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "devtools/autoplay/Autoplay.h"
#include "devtools/autoplay/AutoplayBot.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/GameApp.h"
#include "game/config/ConfigData.h"
#include "game/config/GridElementId.h"
#include "game/config/IConfigService.h"
#include "game/life/CurrencyService.h"
#include "game/life/EnergyService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/scenes/GameScreen.h"
#include "game/startup/ServiceLocator.h"
#include "qmodules/config/OfflineVariantSelector.h"
#include "qmodules/events/EventBus.h"

namespace game {
namespace {

// Blank lines are skipped and empty text gives an empty vector. A line that is not JSON makes
// parse throw, which fails the calling test.
std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AutoplayTest : public ::testing::Test {
protected:
    // The root is remembered before the check that may skip, because TearDown runs after a skipped
    // test too and sets the root back to _shipped. VariantConfig.json stands for the whole
    // package: without it there is nothing to play, so the test is skipped, not failed.
    void SetUp() override {
        engine::Resources::LocateDefaultRoot();
        _shipped = engine::Resources::Root();
        if (!std::filesystem::exists(_shipped / "Configs" / "VariantConfig.json")) {
            GTEST_SKIP() << "no packaged resources in " << _shipped;
        }
    }

    // Runs even when an assertion ended the test early. The root goes back first, so the engine
    // does not point at a folder that is being deleted. _copy is empty unless a test made its own
    // configuration, and a copy that cannot be removed does not fail the test.
    void TearDown() override {
        engine::Resources::SetRoot(_shipped);
        std::error_code ignored;
        if (!_copy.empty()) std::filesystem::remove_all(_copy, ignored);
    }

    // Both texts are replaced on each call, not added to, so one test can call this several times.
    // The tests expect 0 when the runs finished, 1 when the options were refused before a run was
    // printed, and 2 when a run stopped unfinished.
    int Play(AutoplayOptions options, std::string& out) {
        std::ostringstream o;
        std::ostringstream e;
        const int status = RunAutoplay(options, o, e);
        out = o.str();
        _err = e.str();
        return status;
    }

    // A copy of the packaged resources whose first event asks, on both sides, for an item that
    // no generator gives and no merge makes. The configuration checker refuses such a text; the
    // game still plays it.
    void UseUnfinishableConfiguration() {
        // The process id keeps test processes that run side by side apart, and the clock count
        // keeps apart the copies made by one process.
        _copy = std::filesystem::temp_directory_path() /
                ("daymerge-autoplay-test-" + std::to_string(::getpid()) + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::copy(_shipped, _copy, std::filesystem::copy_options::recursive);
        for (const auto& file : std::filesystem::directory_iterator(_copy / "Configs")) {
            // With start position 0, rfind can match at index 0 or nowhere, so this is a test for
            // a prefix: GameConfig_Paced.json is edited, VariantConfig.json is left as it is.
            if (file.path().filename().string().rfind("GameConfig", 0) != 0) continue;
            // The input stream is a temporary that is gone after this statement, so the file is
            // read whole and closed before the output stream below empties it.
            nlohmann::json config = nlohmann::json::parse(std::ifstream(file.path()));
            auto& first = config["eventsSettings"][0];
            first["choiceARequiredGridElementId"] = static_cast<int>(GridElementId::BlueItem);
            first["choiceBRequiredGridElementId"] = static_cast<int>(GridElementId::BlueItem);
            for (const char* key : {"choiceARequiredGridElementId2", "choiceARequiredGridElementId3",
                                    "choiceBRequiredGridElementId2", "choiceBRequiredGridElementId3"}) {
                // With the second and third asks cleared, BlueItem is the single ask of each side,
                // and the stuck report lists exactly one name for each choice.
                first[key] = 0;
            }
            std::ofstream(file.path()) << config.dump(2);
        }
        // Comes after the last file is written, so a game started from here on reads the edited
        // texts.
        engine::Resources::SetRoot(_copy);
    }

    std::filesystem::path _shipped;
    std::filesystem::path _copy;
    std::string _err;
};

TEST_F(AutoplayTest, PlaysFreshRunsOfTheShippedContentToTheEndPopupThatASeedReplays) {
    AutoplayOptions options;
    options.game.seed = 1;
    options.runs = 2;
    std::string out;
    ASSERT_EQ(Play(options, out), 0) << out << _err;
    const auto lines = Lines(out);
    // Two runs give three lines: one for each run, then one with the figures over both.
    ASSERT_EQ(lines.size(), 3u) << out;
    for (std::size_t i = 0; i < 2; ++i) {
        const nlohmann::json& run = lines[i];
        SCOPED_TRACE(run.dump());
        // Seeds count up from options.game.seed: starting at 1, run 0 has seed 1 and run 1 has
        // seed 2.
        EXPECT_EQ(run["seed"], i + 1);
        EXPECT_TRUE(run["finished"].get<bool>());
        EXPECT_EQ(run["eventsCompleted"], 30);
        // choices holds one character for each event, so 30 completed events make a string of
        // length 30.
        EXPECT_EQ(run["choices"].get<std::string>().size(), 30u);
        EXPECT_EQ(run["eventTaps"].size(), 30u);
        EXPECT_FALSE(run["endStory"].get<std::string>().empty());
        EXPECT_FALSE(run["badges"].empty());
        // These are loose floors rather than tuned figures, so ordinary changes of the content
        // pass: more than 30 taps over 30 events is more than one an event on average.
        EXPECT_GT(run["taps"].get<int>(), 30);
        EXPECT_GT(run["merges"].get<int>(), 30);
        EXPECT_GT(run["coins"].get<int>(), 100);
        EXPECT_GT(run["gameSeconds"].get<double>(), 0.0);
        // Both keys are left out of the line when there is nothing to report, so the check is for
        // their absence, not for an empty value.
        EXPECT_FALSE(run.contains("stuck"));
        EXPECT_FALSE(run.contains("warnings")) << "the bot saw something wrong in the game";
    }
    const nlohmann::json& figures = lines[2];
    EXPECT_EQ(figures["runs"], 2);
    EXPECT_EQ(figures["finished"], 2);
    EXPECT_LE(figures["tapsPerEvent"]["min"].get<double>(), figures["tapsPerEvent"]["median"].get<double>());
    EXPECT_LE(figures["tapsPerEvent"]["median"].get<double>(), figures["tapsPerEvent"]["max"].get<double>());
    EXPECT_EQ(figures["tapsOfEachEvent"].size(), 30u);

    // The second run alone, in a process that played nothing before, is the same run: it began
    // from nothing, and its seed decides everything.
    options.game.seed = 2;
    options.runs = 1;
    std::string again;
    ASSERT_EQ(Play(options, again), 0) << again << _err;
    // lines[1] was played after another run in the same call. Whole objects are compared, so a
    // figure that depended on an earlier run or on real time would show up here.
    EXPECT_EQ(Lines(again).at(0), lines[1]);
}

TEST_F(AutoplayTest, AReportKeepsEachRunsTracesAndTheRangesOfAllRuns) {
    // The report folder lies inside a parent of its own. Removing the parent clears what an
    // earlier process may have left, and the run then has to make both levels.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("daymerge-report-test-" + std::to_string(::getpid())) / "report";
    std::error_code ignored;
    std::filesystem::remove_all(dir.parent_path(), ignored);
    AutoplayOptions options;
    options.game.seed = 3;
    options.runs = 2;
    options.variant = "Paced";
    options.bot.strategy = BotStrategy::Random;
    options.reportDir = dir;
    std::string out;
    ASSERT_EQ(Play(options, out), 0) << out << _err;

    // The expected initial energy is read from the shipped file, so tuning it does not break this
    // test.
    const nlohmann::json paced = nlohmann::json::parse(std::ifstream(_shipped / "Configs" / "GameConfig_Paced.json"));
    // File names join the strategy and the variant, and the summary below follows the same
    // pattern.
    std::ifstream runsFile(dir / "runs-random-Paced.jsonl");
    std::stringstream text;
    text << runsFile.rdbuf();
    const auto runs = Lines(text.str());
    ASSERT_EQ(runs.size(), 2u) << text.str();
    // Standard output has one line more than the file, the figures over both runs, so the loop
    // goes by the file's lines.
    const auto shown = Lines(out);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const nlohmann::json& run = runs[i];
        EXPECT_EQ(run["strategy"], "random");
        EXPECT_EQ(run["choices"], shown[i]["choices"]) << "the report's run is the one shown";
        EXPECT_EQ(run["choiceCosts"].size(), 30u);
        ASSERT_EQ(run["statsPerEvent"]["Health"].size(), 30u);
        // The stats start at 0.35, and every choice moves one or two of them.
        int moved = 0;
        // The comparison adds 1 for each stat whose first entry is no longer 0.35. One is enough,
        // since a choice may move a single stat.
        for (const auto& [stat, values] : run["statsPerEvent"].items()) moved += values[0].get<double>() != 0.35;
        EXPECT_GE(moved, 1);
        const auto& energy = run["energyTrace"];
        ASSERT_GT(energy.size(), 30u);
        EXPECT_EQ(energy[0][0], 0.0);
        EXPECT_EQ(energy[0][1], paced["settings"][0]["initialEnergy"]) << "a run starts with the initial energy";
        for (const auto& badge : run["badges"])
            EXPECT_GE(run["badgeProgress"][badge.get<std::string>()].get<double>(), 0.9);
        EXPECT_FALSE(shown[i].contains("energyTrace")) << "standard output keeps the short line";
    }
    const nlohmann::json summary = nlohmann::json::parse(std::ifstream(dir / "summary-random-Paced.json"));
    EXPECT_EQ(summary["strategy"], "random");
    EXPECT_EQ(summary["finished"], 2);
    // The runs list their badges and the summary counts runs for each badge, so both sums must
    // agree: 3 badges in one run and 2 in the other make counts that add up to 5.
    std::size_t earned = 0;
    for (const auto& run : runs) earned += run["badges"].size();
    std::size_t counted = 0;
    for (const auto& [badge, count] : summary["runsEarningEachBadge"].items()) counted += count.get<std::size_t>();
    EXPECT_EQ(counted, earned);

    // A folder that cannot be made costs no run.
    options.reportDir = dir / "runs-random-Paced.jsonl" / "deeper";
    // The asked folder would lie beneath a regular file, so it cannot be created. Empty output
    // shows that the folder is made before the first run is played.
    EXPECT_EQ(Play(options, out), 1);
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_NE(_err.find("cannot make the report folder"), std::string::npos) << _err;
    std::filesystem::remove_all(dir.parent_path(), ignored);
}

TEST_F(AutoplayTest, AWholeRunAndItsTeardownLeaveNoListenerOnTheBus) {
    auto& bus = qmodules::events::EventBus::singleton();
    // The bus belongs to the whole process, so the 0 at the end says something about this run just
    // when the count was 0 before it.
    ASSERT_EQ(bus.TotalListenerCount(), 0u) << "a test before this one left a listener on the bus";
    AutoplayOptions options;
    options.game.seed = 1;
    std::string out;
    ASSERT_EQ(Play(options, out), 0) << out << _err;
    // A run that stopped early would have used less of the game, and a clean count after it would
    // prove less.
    ASSERT_TRUE(Lines(out).at(0)["finished"].get<bool>());
    // Every display, controller, service and the bot itself listened during the run.
    EXPECT_EQ(bus.TotalListenerCount(), 0u);
}

TEST_F(AutoplayTest, ASessionPlaysTheRunOneFrameAStepAndEndsAsTheWholeRunDoes) {
    AutoplayOptions options;
    options.game.seed = 1;
    std::ostringstream steppedOut;
    std::ostringstream err;
    AutoplaySession session(options, steppedOut, err);
    int steps = 0;
    std::int64_t mostFramesInAStep = 0;
    // Read after the session is built, so frames run by its constructor are not charged to the
    // first step.
    std::int64_t framesBefore = engine::Time::FrameCount();
    while (session.Step()) {
        ++steps;
        // Between two steps the game stands as a page would show it: the driver may draw, read
        // the state or take a tap.
        const std::int64_t frames = engine::Time::FrameCount();
        mostFramesInAStep = std::max(mostFramesInAStep, frames - framesBefore);
        framesBefore = frames;
        // Ends the test with a failure if Step keeps returning true, where the loop would
        // otherwise hang.
        ASSERT_LT(steps, 1000000);
    }
    EXPECT_EQ(session.Status(), 0) << err.str();
    EXPECT_LE(mostFramesInAStep, 1);
    const auto stepped = Lines(steppedOut.str());
    ASSERT_EQ(stepped.size(), 1u) << steppedOut.str();
    // More steps than frames are allowed, because a step may run no frame. With at most one frame
    // a step, fewer steps than frames would mean that some frames went uncounted.
    EXPECT_GE(steps, stepped[0]["frames"].get<int>());

    // Starts after the session's last step, because both drive the one engine clock of the
    // process.
    std::string whole;
    ASSERT_EQ(Play(options, whole), 0) << _err;
    EXPECT_EQ(Lines(whole), stepped) << "the same seed plays the same run either way";
}

TEST_F(AutoplayTest, PlaysTheVariantAskedFor) {
    AutoplayOptions options;
    options.game.seed = 5;
    options.variant = "Paced";
    // Five game seconds are enough here: the variant stands on the run's line whether or not the
    // run finished. For the same reason the status of the next call is not checked.
    options.bot.maxGameSeconds = 5.0;
    std::string out;
    Play(options, out);
    ASSERT_EQ(Lines(out).size(), 1u) << out << _err;
    EXPECT_EQ(Lines(out)[0]["variant"], "Paced");

    // Only a variant of the list: the name would otherwise pick any file as configuration.
    for (const char* name : {"Hurried", "../Configs/GameConfig"}) {
        options.variant = name;
        EXPECT_EQ(Play(options, out), 1) << name;
        EXPECT_TRUE(out.empty()) << out;
        EXPECT_NE(_err.find("there is no variant"), std::string::npos) << _err;
        // Relaxed was not asked for; it appears because the message lists the variants that can be
        // chosen.
        EXPECT_NE(_err.find("Relaxed"), std::string::npos) << _err;
    }
}

TEST_F(AutoplayTest, ARunThatCannotFinishStopsAtItsBoundAndSaysWhere) {
    UseUnfinishableConfiguration();
    AutoplayOptions options;
    options.game.seed = 2;
    options.variant = "Relaxed";
    options.bot.maxGameSeconds = 60.0;
    // This is the bound meant to stop the run. No event can be completed, so 20 seconds without
    // progress are over well before 60 game seconds, and the report must name the 20.
    options.bot.maxSecondsWithoutProgress = 20.0;
    std::string out;
    ASSERT_EQ(Play(options, out), 2) << out << _err;
    const auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 1u) << out;
    const nlohmann::json& run = lines[0];
    EXPECT_FALSE(run["finished"].get<bool>());
    EXPECT_EQ(run["eventsCompleted"], 0);
    ASSERT_TRUE(run.contains("stuck")) << run.dump();
    const nlohmann::json& stuck = run["stuck"];
    // The event number counts from 1, so it is 1 while eventsCompleted is still 0.
    EXPECT_EQ(stuck["event"], 1);
    EXPECT_EQ(stuck["eventId"], "event_1");
    EXPECT_EQ(stuck["choiceA"], nlohmann::json::array({"BlueItem"}));
    EXPECT_EQ(stuck["choiceB"], nlohmann::json::array({"BlueItem"}));
    EXPECT_NE(stuck["bound"].get<std::string>().find("20 game seconds"), std::string::npos) << stuck.dump();
    EXPECT_EQ(stuck["board"]["Personal_Generator"], 1);
    EXPECT_TRUE(stuck["openCells"].contains("Personal_Generator"));
    // Nothing was spent on what cannot help.
    EXPECT_EQ(run["taps"], 0);
    // One second of slack above the 20 second bound, since the run stops on a frame and not at an
    // exact moment.
    EXPECT_LE(run["gameSeconds"].get<double>(), 21.0);
}

// Services outlive the scenes: their components reach them while they are torn down.
struct ClearServicesAfterwards {
    ~ClearServicesAfterwards() { ServiceLocator::Clear(); }
};

TEST_F(AutoplayTest, AfterTheRestartButtonTheBotPlaysAWholeNewRun) {
    // Must be declared before app. Locals are destroyed in reverse order, so the app goes first
    // and the services are cleared after it, also when an ASSERT returns early.
    ClearServicesAfterwards clearServices;
    engine::test::HeadlessApp app;
    auto& store = engine::StoredSettings::Default();
    // Has to be stored before Boot: the game options below carry a folder and a seed, and the
    // variant comes from the stored settings.
    store.SetString(qmodules::config::OfflineVariantSelector::STORED_SETTINGS_KEY, "Paced");
    store.Save();
    GameOptions game;
    game.dataDir = app.DataDir();
    game.seed = 3;
    ASSERT_TRUE(GameApp::Boot(game));
    AutoplaySummary first;
    {
        // The block destroys this bot before the button is pressed, so it no longer listens while
        // the second run is played.
        AutoplayBot bot(app.App(), 3);
        first = bot.Play();
    }
    ASSERT_TRUE(first.finished) << first.ToJson().dump();

    engine::SceneObject* restart =
        engine::SceneManager::Instance().ActiveScene()->FindObject(screen_objects::RESTART_BUTTON);
    ASSERT_NE(restart, nullptr);
    // Copied out as a value, so the release below does not need the button again after a frame has
    // run.
    const engine::Vec2 centre = restart->GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
    // Press and release are fed with a frame between them, so the interface sees two separate
    // changes; the three frames after the release let the restart take effect.
    engine::Input::FeedPointerDown(centre);
    app.RunFrames(1);
    engine::Input::FeedPointerUp(centre);
    app.RunFrames(3);
    // The services are asked for again after the restart, not kept from before it, so the checks
    // read the ones the new run uses.
    const ConfigData* config = ServiceLocator::Get<IConfigService>()->ConfigData();
    EXPECT_EQ(ServiceLocator::Get<EnergyService>()->EnergyAmount(), config->Settings()->initialEnergy);
    EXPECT_EQ(ServiceLocator::Get<CurrencyService>()->GetCurrencyAmount(Currency::Coins),
              CurrencyService::INITIAL_COINS);
    // CurrentEvent counts from 0, unlike the event number of the stuck report.
    EXPECT_EQ(ServiceLocator::Get<NeedsAndEventsService>()->CurrentEvent(), 0);
    EXPECT_TRUE(ServiceLocator::Get<NeedsAndEventsService>()->EarnedBadges().empty());

    AutoplaySummary second;
    {
        // A different bot seed lets the second run take other taps and choices; the coin total
        // must come out the same regardless.
        AutoplayBot bot(app.App(), 4);
        second = bot.Play();
    }
    EXPECT_TRUE(second.finished) << second.ToJson().dump();
    EXPECT_EQ(second.eventsCompleted, 30);
    // Coins, events and badges started again from nothing: the same rewards give the same total.
    EXPECT_EQ(second.coins, first.coins);
    EXPECT_FALSE(second.endStory.empty());
}

TEST_F(AutoplayTest, AFingerThatWobblesOnEveryTapPlaysAWholeRunOnAPhone) {
    ClearServicesAfterwards clearServices;
    engine::test::HeadlessApp app;
    const auto profile = engine::LoadDeviceProfile("phone-punch-hole");
    ASSERT_TRUE(profile) << profile.Error();
    // Applied before Boot, so the game builds its screen for the phone's size from the start.
    engine::ApplyDeviceProfile(*profile, profile->screenSize);
    GameOptions game;
    game.dataDir = app.DataDir();
    game.seed = 5;
    ASSERT_TRUE(GameApp::Boot(game));
    // Five density-independent pixels between every press and its release: a thumb, not a mouse.
    AutoplayBotSettings settings;
    // One density-independent pixel is 1/160 inch. At 480 dpi, for example, five of them are 5 *
    // 480 / 160 = 15 screen pixels.
    settings.tapWobblePixels = 5.0f * profile->dpi / 160.0f;
    AutoplaySummary summary;
    {
        AutoplayBot bot(app.App(), 5, settings);
        summary = bot.Play();
    }
    EXPECT_TRUE(summary.finished) << summary.ToJson().dump();
    EXPECT_EQ(summary.eventsCompleted, 30);
    EXPECT_GT(summary.taps, 30) << "the generators answered the wobbling taps";
}

}  // namespace
}  // namespace game

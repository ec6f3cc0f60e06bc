/*
 * Checks the text scripts that press, drag, tap, wait and dump the game's state, first as parsed
 * text and then as played on a headless app. The parse tests compare the commands read, or the
 * line number and reason of a fault. The run tests hand a script file to RunScriptFile and read
 * the dumps from out, one JSON object a line, and the faults from err. Engine state and services
 * are shared by the process, so they are reset after each run test, and between scripts where one
 * test plays several.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "devtools/script/Script.h"
#include "devtools/script/ScriptRunner.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/startup/ServiceLocator.h"

namespace game {
namespace {

struct BadLine {
    // Becomes the test's name in gtest, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* text;
    // Counted from 1 over the whole text, comments and blank lines included.
    int line;
    // Needs to occur somewhere in the reason, so the rest of the wording can change without
    // touching the table.
    const char* reasonPart;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.name; }

class ScriptParseTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParseTest, ABadLineIsNamedWithItsNumberAndReason) {
    Script script;
    ScriptError error;
    EXPECT_FALSE(ParseScript(GetParam().text, script, error));
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_NE(error.reason.find(GetParam().reasonPart), std::string::npos) << error.reason;
    // rfind from position 0 matches at the start or not at all, so a result of 0 means the
    // description begins with the line number.
    EXPECT_EQ(error.Describe().rfind("line " + std::to_string(GetParam().line) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptParseTest,
    ::testing::Values(BadLine{"UnknownCommand", "jump 1 2", 1, "unknown command 'jump'"},
                      BadLine{"TooFewArguments", "press 1", 1, "press takes 2 arguments, found 1"},
                      BadLine{"TooManyArguments", "frames 10 20", 1, "frames takes 1 argument, found 2"},
                      BadLine{"DumpTakesNothing", "dump now", 1, "dump takes 0 arguments"},
                      BadLine{"NotANumber", "press x 2", 1, "'x' is not a number"},
                      BadLine{"NotFinite", "move inf 2", 1, "'inf' is not a number"},
                      BadLine{"NegativeCell", "tap-cell -1 2", 1, "'-1' is not a whole number of at least 0"},
                      BadLine{"FractionalCell", "drag-cell 1 2 3 4.5", 1, "'4.5' is not a whole number"},
                      BadLine{"NegativeWait", "wait -1", 1, "of seconds from 0 to 3600"},
                      BadLine{"EndlessWait", "wait 1e300", 1, "'1e300' is not a number of seconds from 0 to 3600"},
                      BadLine{"WaitPastTheBound", "wait 3600.5", 1, "of seconds from 0 to 3600"},
                      BadLine{"NotANumberWait", "wait nan", 1, "'nan' is not a number of seconds"},
                      BadLine{"ByteOrderMarkOnlyAtTheStart",
                              "dump\n\xEF\xBB\xBF"
                              "dump",
                              2, "unknown command"},
                      BadLine{"TapWithoutName", "tap", 1, "tap takes 1 argument, found 0"},
                      BadLine{"CountsCommentsAndBlankLines", "# start\n\npress 1 2\r\n  \nbogus\n", 5, "'bogus'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Script, ReadsEveryCommandWithItsArguments) {
    Script script;
    ScriptError error;
    // The text mixes both kinds of line end, a leading tab, a trailing comment and a last line
    // without a line end; none of them may change the eight commands.
    ASSERT_TRUE(
        ParseScript("press 10.5 20\r\nmove 11 21 # drag a little\nrelease 11 21\n\ttap-cell 3 4\n"
                    "drag-cell 2 4 1 4\nwait 0.5\nframes 3\ndump",
                    script, error))
        << error.Describe();
    ASSERT_EQ(script.commands.size(), 8u);
    EXPECT_EQ(script.commands[0].kind, ScriptCommandKind::Press);
    EXPECT_EQ(script.commands[0].numbers, (std::vector<double>{10.5, 20}));
    EXPECT_EQ(script.commands[1].line, 2);
    EXPECT_EQ(script.commands[4].numbers, (std::vector<double>{2, 4, 1, 4}));
    EXPECT_EQ(script.commands[5].kind, ScriptCommandKind::Wait);
    EXPECT_EQ(script.commands[7].kind, ScriptCommandKind::Dump);
    // An empty script is valid. Passing the same object again also shows that a parse replaces the
    // commands of the one before instead of adding to them.
    EXPECT_TRUE(ParseScript("", script, error));
    EXPECT_TRUE(script.commands.empty());
    // A UTF-8 byte-order mark, as some editors write it, opens the file without being a command.
    ASSERT_TRUE(
        ParseScript("\xEF\xBB\xBF"
                    "wait 3600\ndump\n",
                    script, error))
        << error.Describe();
    // Also fixes the upper bound of wait as inclusive: 3600 is accepted here, while 3600.5 is
    // refused in the table above.
    EXPECT_EQ(script.commands.size(), 2u);
}

class ScriptRunTest : public engine::test::HeadlessAppTest {
protected:
    // The base goes first, because components may still reach for their services while the scenes
    // are torn down.
    void TearDown() override {
        engine::test::HeadlessAppTest::TearDown();
        ServiceLocator::Clear();
    }

    // The stream is a temporary, so the text is written out and closed before the path is
    // returned. Each call overwrites the same file.
    std::filesystem::path Write(const std::string& text) {
        const std::filesystem::path file = app.DataDir() / "test.script";
        std::ofstream(file) << text;
        return file;
    }

    // The fixed seed and the step of 1/60 second make a script play the same way each time. Text
    // is added to out and err, so a test that runs several scripts has to clear what it compares.
    int Run(const std::filesystem::path& file) {
        // A returning player, unless the test starts as a new installation.
        if (!freshInstall) {
            // Saved before the game starts, so the question about the legal terms does not stand
            // in front of the scripts.
            engine::StoredSettings::Default().SetInt("TOS_AND_PP_1_ACCEPTED", 1);
            engine::StoredSettings::Default().Save();
        }
        GameOptions options;
        options.dataDir = app.DataDir();
        options.seed = 3;
        options.fixedDeltaTime = 1.0f / 60.0f;
        return RunScriptFile(options, file, std::make_unique<engine::HeadlessBackend>(), out, err);
    }

    // A line that is not JSON throws and fails the test, so a script's standard output may hold
    // nothing besides dumps.
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }

    std::ostringstream out;
    std::ostringstream err;
    // Must be set before Run, which reads it to decide whether to store the acceptance.
    bool freshInstall = false;
};

// Searches by coordinates, so the order of the cells in the dump does not matter. A missing cell
// is recorded as a failure and a static null value is returned, since a reference needs something
// to refer to. The result points into dump and must not outlive it.
const nlohmann::json& CellOf(const nlohmann::json& dump, int x, int y) {
    for (const auto& cell : dump["board"]["cells"]) {
        if (cell["x"] == x && cell["y"] == y) return cell;
    }
    static const nlohmann::json none;
    ADD_FAILURE() << "no cell (" << x << ", " << y << ") in the dump";
    return none;
}

TEST_F(ScriptRunTest, TheShippedScriptTapsAGeneratorAndMergesTwoBreads) {
    const auto script = std::filesystem::path(__FILE__).parent_path() / "../../scripts/tap_generator_merge_dump.script";
    freshInstall = true;  // the script accepts the legal terms, as a first start asks
    ASSERT_EQ(Run(script), 0) << err.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u) << out.str();
    const nlohmann::json& before = dumps[0];
    const nlohmann::json& after = dumps[1];
    ASSERT_EQ(before["board"]["columns"], 7);
    ASSERT_EQ(before["board"]["rows"], 9);
    // 7 columns times 9 rows are 63 cells, so empty and closed cells are listed too.
    EXPECT_EQ(before["board"]["cells"].size(), 63u);

    const int initialEnergy = ServiceLocator::Get<IConfigService>()->ConfigData()->Settings()->initialEnergy;
    EXPECT_EQ(before["energy"], initialEnergy);
    // The generator tap costs one energy and the merge costs none.
    EXPECT_EQ(after["energy"], initialEnergy - 1);
    EXPECT_EQ(after["coins"], 100);

    EXPECT_EQ(CellOf(before, 4, 5)["element"], nullptr);
    const nlohmann::json& generated = CellOf(after, 4, 5)["element"];
    // The generator may give either item, so the test is not tied to one draw.
    EXPECT_TRUE(generated == "Food_Lv1_Bread" || generated == "Active_Lv1_Beach") << generated;

    // The merge lands on (1, 4): that cell opens and (2, 4) is left empty. The cells that share a
    // side with it, (0, 4), (1, 5) and (1, 3), are half open afterwards, while (0, 5) touches it
    // at a corner and stays closed.
    EXPECT_EQ(CellOf(before, 1, 4)["state"], "HalfOpen");
    EXPECT_EQ(CellOf(after, 1, 4)["element"], "Food_Lv2_Sandwitch");
    EXPECT_EQ(CellOf(after, 1, 4)["state"], "Open");
    EXPECT_EQ(CellOf(after, 2, 4)["element"], nullptr);
    EXPECT_EQ(CellOf(before, 0, 4)["state"], "Closed");
    EXPECT_EQ(CellOf(after, 0, 4)["state"], "HalfOpen");
    EXPECT_EQ(CellOf(after, 1, 5)["state"], "HalfOpen");
    EXPECT_EQ(CellOf(after, 1, 3)["state"], "HalfOpen");
    EXPECT_EQ(CellOf(after, 0, 5)["state"], "Closed") << "diagonal";
    EXPECT_EQ(CellOf(after, 3, 4)["element"], "Personal_Generator");
}

TEST_F(ScriptRunTest, ABadLineStopsBeforeAnythingIsPlayed) {
    // The first line is valid, yet it prints no dump, because the whole file is parsed before the
    // first command is played.
    EXPECT_EQ(Run(Write("dump\nfly 1 2\n")), 1);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("line 2: unknown command 'fly'"), std::string::npos) << err.str();
}

TEST_F(ScriptRunTest, ACellOffTheBoardStopsThePlayAtItsLine) {
    EXPECT_EQ(Run(Write("dump\n\ntap-cell 7 0\ndump\n")), 1);
    EXPECT_EQ(Dumps().size(), 1u) << "the lines before it ran";
    EXPECT_NE(err.str().find("line 3: cell (7, 0) is outside the 7 x 9 board"), std::string::npos) << err.str();
}

TEST_F(ScriptRunTest, TapPressesANamedControlThatIsShown) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    // Each script begins with the tutorial on the screen. Game time stands still until it is
    // closed, so a wait could not end and is refused; the second script closes it first.
    const Case cases[] = {
        {"wait 1\n", 1, "line 1: wait: game time stands still"},
        {"tap TutorialCloseButton\nwait 1\ndump\n", 0, ""},
        {"tap NoSuchObject\n", 1, "line 1: tap: there is no interface object named 'NoSuchObject'"},
        {"tap RestartButton\n", 1, "line 1: tap: 'RestartButton' is not shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Run adds to err, so a message left by an earlier case could satisfy the search below.
        err.str({});
        EXPECT_EQ(Run(Write(c.script)), c.status) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // The next case must start from a fresh engine. The order is that of TearDown: the engine
        // first, then the services.
        engine::ResetEngineState();
        ServiceLocator::Clear();
    }
}

TEST_F(ScriptRunTest, AMissingScriptIsReported) {
    EXPECT_EQ(Run(app.DataDir() / "missing.script"), 1);
    // The status is the same 1 as for a bad line, so the message is what tells the two apart.
    EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
}

TEST_F(ScriptRunTest, WaitAndFramesRunGameTime) {
    ASSERT_EQ(Run(Write("tap TutorialCloseButton\nframes 10\ndump\nwait 0.5\ndump\n")), 0) << err.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    // At 1/60 second a frame, half a second is 0.5 * 60 = 30 frames. The 10 frames run before the
    // first dump and do not count, and a dump itself runs none.
    EXPECT_EQ(dumps[1]["frame"].get<int>() - dumps[0]["frame"].get<int>(), 30);
}

}  // namespace
}  // namespace game

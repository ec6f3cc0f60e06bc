// The executable given bad input from outside: numbers out of range on the command line, script
// files that are no files, screenshot targets that must not be replaced, a configuration that
// cannot load. Each ends the start at once with a clear message and a failing status.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunGame.h"

namespace {

namespace fs = std::filesystem;

// Starts the real executable with input it has to turn down, then checks the exit status and a
// fragment of the message it printed. Each test gets a folder named after the process id and the
// test, and prepares its pipes, links, scripts or damaged configurations there. Start() adds the
// headless options and a data folder inside it, while two tests call window_test::Run directly
// because they choose their own options. TearDown removes the folder with all that was put in it.
class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / ("daymerge-badinput-" + std::to_string(::getpid()) + "-" + name);
        // A process id can come round again, and mkfifo and create_symlink fail on a name that
        // already exists, so leftovers go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Headless, on a data folder of the test's own.
    window_test::RunResult Start(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--headless", "--data-dir", (dir / "data").string()});
        // A start still running after 60 seconds is killed and reported as -1, so a hang cannot
        // pass for the expected status 1.
        return window_test::Run(DAYMERGE_EXECUTABLE, args, {}, std::chrono::seconds(60));
    }

    fs::path dir;
};

TEST_F(BadInput, NumbersOutOfRangeOnTheCommandLineAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The seed's upper limit is 2^64 - 1; 18446744073709551616 is the first whole number above it.
    // Messages are matched as fragments, so a case may give just the part that matters.
    const Case cases[] = {
        {{"--frames", "1", "--fixed-dt", "nan"}, "expected a number from 0.0001 to 1, got 'nan'"},
        {{"--frames", "1", "--fixed-dt", "inf"}, "got 'inf'"},
        {{"--autoplay", "--max-game-seconds", "nan"}, "got 'nan'"},
        {{"--autoplay", "--think-seconds", "-nan"}, "got '-nan'"},
        {{"--autoplay", "--strategy", "greedy"}, "greedy not in {cheapest,badges,random}"},
        {{"--frames", "1", "--seed", "-1"}, "expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--frames", "1", "--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--frames", "1", "--seed", "1e23"}, "got '1e23'"},
        {{"--frames", "1", "--data-dir", ""}, "must not be empty"},
    };
    for (const Case& c : cases) {
        // Reads the third argument, so every case needs at least three. The first seed case is
        // traced as "--seed -1".
        SCOPED_TRACE(c.args[2] + " " + c.args.back());
        const auto result = window_test::Run(DAYMERGE_EXECUTABLE, c.args, {}, std::chrono::seconds(30));
        EXPECT_NE(result.status, 0);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST_F(BadInput, AScriptMustBeARegularFileOfASaneSize) {
    // Nothing ever writes to this pipe, so a plain blocking open for reading would wait until the
    // timeout.
    ASSERT_EQ(::mkfifo((dir / "pipe.script").c_str(), 0600), 0);
    // Reading through this link would never reach an end.
    fs::create_symlink("/dev/zero", dir / "zero.script");
    std::ofstream(dir / "huge.script") << "dump\n";
    // Grows the file to 2 MiB, filled up with zero bytes. It is a regular file that begins with a
    // valid command, so its size is what gets it refused.
    fs::resize_file(dir / "huge.script", 2 * 1024 * 1024);
    for (const char* name : {"pipe.script", "zero.script", "huge.script"}) {
        SCOPED_TRACE(name);
        const auto result = Start({"--script", (dir / name).string()});
        EXPECT_EQ(result.status, 1) << "-1: it did not end by itself";
        EXPECT_NE(result.err.find("cannot read the script"), std::string::npos) << result.err;
    }
}

TEST_F(BadInput, AScreenshotNeverReplacesWhatIsNotARegularFile) {
    std::ofstream(dir / "precious.txt") << "keep me";
    fs::create_symlink(dir / "precious.txt", dir / "link.png");
    fs::create_directory(dir / "folder.png");
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* reason;
    };
    // The link leads to a regular file, so a check that followed it would find nothing wrong and
    // the text behind it would be overwritten.
    for (const Case& c : {Case{"link.png", "it is a link"}, Case{"folder.png", "it is a folder"},
                          Case{"pipe.png", "not a regular file"}}) {
        SCOPED_TRACE(c.name);
        const auto result = Start({"--frames", "2", "--screenshot", (dir / c.name).string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
    // is_symlink looks at the link itself, so a link swapped for a real picture would fail here
    // even with the text intact.
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(window_test::ReadFile(dir / "precious.txt"), "keep me");
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.png"));
}

TEST_F(BadInput, AConfigurationThatCannotLoadEndsEveryKindOfStartWithStatus1) {
    const fs::path resources = dir / "resources";
    // Works on a copy, since the loop below damages the files and other tests use the originals.
    fs::copy(fs::path(DAYMERGE_EXECUTABLE).parent_path().parent_path() / "resources", resources,
             fs::copy_options::recursive);
    // A number no double holds, in every variant's text.
    for (const auto& entry : fs::directory_iterator(resources / "Configs")) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "VariantConfig.json") continue;
        std::string text = window_test::ReadFile(entry.path());
        const auto at = text.find("\"initialEnergy\": ");
        ASSERT_NE(at, std::string::npos) << entry.path();
        // 17 is the length of the searched text, so the insertion lands right before the old
        // value: 5 would become 1e400, "x": 5. The JSON stays well formed, and the number is the
        // thing that fails, as a double ends near 1.8e308.
        text.insert(at + 17, "1e400, \"x\": ");
        std::ofstream(entry.path(), std::ios::trunc) << text;
    }
    std::ofstream(dir / "dump.script") << "dump\n";
    const std::vector<std::vector<std::string>> starts = {
        {"--frames", "3"},
        {"--script", (dir / "dump.script").string()},
        {"--autoplay"},
    };
    for (const auto& args : starts) {
        SCOPED_TRACE(args.front());
        auto withResources = args;
        withResources.insert(withResources.end(), {"--resources", resources.string(), "--seed", "1"});
        const auto result = Start(withResources);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find("number overflow"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("line "), std::string::npos) << "the place in the file";
        // Gives the next kind of start a fresh data folder, so nothing kept by this one can affect
        // it.
        fs::remove_all(dir / "data");
    }
    const auto check = window_test::Run(DAYMERGE_EXECUTABLE, {"--check-config", (resources / "Configs").string()});
    EXPECT_EQ(check.status, 1) << check.err;
    // The check reports on standard output, unlike the starts above, whose message is on standard
    // error.
    EXPECT_NE(check.out.find("number overflow"), std::string::npos) << check.out;
}

}  // namespace

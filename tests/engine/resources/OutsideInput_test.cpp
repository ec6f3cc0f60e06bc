// JSON text, resource files and log lines from outside the program: every bad case is an error
// with its place, never an exception, a hang, a crash or a split log line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"
#include "engine/log/LogSinks.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/RegularFile.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// For depth 2 this is "[[]]": well-formed JSON, so nesting is the only thing that can be refused.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonText, EveryBadTextIsAnErrorWithLineColumnAndWhat) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t line;
        std::size_t column;
        const char* what;
    };
    // Line and column count from 1, and an overflowing number is reported where it starts: in "[1,
    // -1e400]" the minus sign is column 5. In the row past the limit, six characters precede the
    // brackets and the object itself takes one level, so the last opening bracket is one too many,
    // at column 6 + MAX_JSON_DEPTH. The unterminated text has 100002 characters and fails one past
    // its end.
    const Case cases[] = {
        {"a number too large for a double", "{\n  \"a\": 1e400\n}", 2, 8, "number overflow"},
        {"a negative one", "[1, -1e400]", 1, 5, "number overflow"},
        {"a syntax error", "{\"a\": 1,\n\"b\" 2}", 2, 5, "syntax error"},
        {"nesting past the limit", "{\"a\": " + Nested(MAX_JSON_DEPTH) + "}", 1, 6 + MAX_JSON_DEPTH,
         "nested deeper than 64"},
        {"very deep nesting", Nested(100000), 1, MAX_JSON_DEPTH + 1, "nested deeper than 64"},
        {"an unterminated text", "[\"" + std::string(100000, 'x'), 1, 100003, "syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker value: a failed parse must leave the caller's JSON as it was.
        nlohmann::json json = "untouched";
        const auto error = ParseJsonText(c.text, json);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->line, c.line);
        EXPECT_EQ(error->column, c.column);
        EXPECT_THAT(error->message, ::testing::HasSubstr(c.what));
        // Keeps the message short even for the row with 100000 characters in one string.
        EXPECT_LE(error->message.size(), 160u) << "the message repeats the text";
        EXPECT_EQ(json, "untouched");
    }
    nlohmann::json json;
    // The accepted side of the limit: the object plus MAX_JSON_DEPTH - 1 arrays reach it exactly.
    // The three leading bytes are a UTF-8 byte order mark, which must be skipped and not reported
    // as a syntax error.
    EXPECT_FALSE(ParseJsonText("\xEF\xBB\xBF{\"a\": " + Nested(MAX_JSON_DEPTH - 1) + "}", json));
    EXPECT_EQ(json["a"].size(), 1u);
}

// Gives each test an empty resource root of its own and puts the previous root back afterwards,
// because the root is global state.
class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id may have left.
        root = fs::temp_directory_path() / ("daymerge-resources-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Settings");
        previous = Resources::Root();
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::SetRoot(previous);
        fs::remove_all(root);
    }
    fs::path root;
    fs::path previous;
};

// The settings type loaded below. Its from_json passes the current value as the fallback, so JSON
// without "rows" keeps 3.
struct Board {
    int rows = 3;
};
// Read only; the library's macro would also define a writer nothing calls.
void from_json(const nlohmann::json& json, Board& board) { board.rows = json.value("rows", board.rows); }

TEST_F(ResourceFiles, OnlyRegularFilesOfASaneSizeAreReadAndErrorsNameTheFile) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture. An ASSERT inside
        // one leaves only that lambda, not the test.
        void (*make)(const fs::path& file);
        const char* errorPart;
    };
    const Case cases[] = {
        {"a number too large", [](const fs::path& f) { std::ofstream(f) << "{\"rows\":\n 1e400}"; },
         "line 2, column 2: number overflow"},
        {"deep nesting", [](const fs::path& f) { std::ofstream(f) << Nested(100000); }, "nested deeper than 64"},
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"too large",
         [](const fs::path& f) {
             std::ofstream(f) << "{}";
             // Grows the file to one byte past the limit without writing that much text. The
             // temporary stream above is already closed, so the two bytes it wrote are in the
             // file.
             fs::resize_file(f, MAX_TEXT_FILE_BYTES + 1);
         },
         "is larger than 16384 KiB"},
        {"missing", [](const fs::path&) {}, "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root / "Settings" / "Board.json";
        // Each round uses the same path, and the last one may have left a folder, a link or a pipe
        // there; mkfifo and create_symlink fail on a path that is taken.
        fs::remove_all(file);
        c.make(file);
        auto loaded = LoadSettingsAsset<Board>("Settings/Board");
        ASSERT_FALSE(loaded);
        // Each error must carry the asset name the caller used, besides the cause checked next.
        EXPECT_THAT(loaded.Error(), ::testing::HasSubstr("Settings/Board"));
        EXPECT_THAT(loaded.Error(), ::testing::HasSubstr(c.errorPart));
        fs::remove_all(file);
    }
}

TEST(ReplaceableFile, OnlyAFreePathOrARegularFileMayBeReplaced) {
    const fs::path dir = fs::temp_directory_path() / ("daymerge-replace-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "picture.png") << "old";
    // The target is a regular file that may itself be replaced, yet the link is refused: the check
    // has to look at the link and not follow it.
    fs::create_symlink(dir / "picture.png", dir / "link.png");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        const char* problem;  // nullptr: may be written
    };
    const Case cases[] = {
        {dir / "new.png", nullptr},
        {dir / "picture.png", nullptr},
        {dir / "folder", "it is a folder"},
        {dir / "link.png", "it is a link"},
        {dir / "pipe", "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir / "missing" / "new.png", "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // An empty result means the path may be written; otherwise it holds the problem as text.
        const auto problem = CheckReplaceableFile(c.path);
        if (c.problem == nullptr) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_THAT(*problem, ::testing::HasSubstr(c.problem));
        }
    }
    fs::remove_all(dir);
}

TEST(Log, ControlCharactersFromOutsideTextCannotSplitALine) {
    std::ostringstream out;
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(out);
    sink->set_pattern("%v");
    // A reference to the sinks of the shared logger, not a copy. The added sink writes into the
    // local stream, so it must be taken off again before this test ends.
    auto& sinks = log::Get().sinks();
    sinks.push_back(sink);
    log::Error("cannot fetch {}", "https://example.com/a\nb\r\x1b[2J\x7f\tc");
    log::Error("plain {}", "text ünïcödé");
    sinks.pop_back();
    // Control characters arrive as visible escapes: a newline as \n, the escape character as \x1b,
    // the delete character as \x7f. The only real newlines are those that end the two records, and
    // the non-ASCII letters pass unchanged.
    EXPECT_EQ(out.str(), "cannot fetch https://example.com/a\\nb\\r\\x1b[2J\\x7f\\tc\nplain text ünïcödé\n");
}

}  // namespace
}  // namespace engine

// What the store does when things go wrong: a kill in the middle of a save, a damaged or foreign
// file, rows it cannot read, and saves the disk refuses.

#include "engine/storage/StoredSettings.h"

#include "FixtureAssert.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::StoredSettings;
using storage_test::LogCapture;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::WriteBytes;

// --- A kill at any moment --------------------------------------------------------------------

constexpr int KEYS_PER_KIND = 30;

std::string TextOf(int round, int i) {
    return "round " + std::to_string(round) + " key " + std::to_string(i) + std::string(i * 4, '.');
}

// A text of `bulk` bytes that tells its round.
std::string BulkOf(int round, std::size_t bulk) { return std::string(bulk, static_cast<char>('a' + round % 26)); }

// Every key of a round carries the round number, so a store holding parts of two rounds shows.
// With `bulk`, a large text too, so that the log fills and is copied back while the writer runs.
void WriteRound(StoredSettings& store, int round, std::size_t bulk) {
    // The setters only change pending values; nothing of the round reaches the file before Save,
    // which must store all of it or none.
    store.SetInt("round", round);
    if (bulk > 0) store.SetString("bulk", BulkOf(round, bulk));
    for (int i = 0; i < KEYS_PER_KIND; ++i) {
        const std::string n = std::to_string(i);
        // i stays below 100, so no two rounds share an int: round 3 gives 300 to 329 and round 4
        // starts at 400.
        store.SetInt("int " + n, round * 100 + i);
        store.SetString("text " + n, TextOf(round, i));
        store.SetFloat("float " + n, static_cast<float>(round) + static_cast<float>(i) / 64.0f);
    }
    // Odd rounds delete what even rounds set, so a torn save can also show as a deletion that is
    // missing or came too early.
    if (round % 2 == 0)
        store.SetInt("even", round);
    else
        store.DeleteKey("even");
}

// The round the store holds as a whole (0 before the first save), or the first value that
// belongs to another round.
std::variant<int, std::string> RoundHeld(const StoredSettings& store, std::size_t bulk) {
    if (!store.HasKey("round")) {
        if (store.HasKey("int 0") || store.HasKey("even")) return std::string("values without a round");
        return 0;
    }
    const int round = store.GetInt("round");
    auto torn = [&](const std::string& key) {
        return "round " + std::to_string(round) + " but \"" + key + "\" differs";
    };
    for (int i = 0; i < KEYS_PER_KIND; ++i) {
        const std::string n = std::to_string(i);
        if (store.GetInt("int " + n, -1) != round * 100 + i) return torn("int " + n);
        if (store.GetString("text " + n) != TextOf(round, i)) return torn("text " + n);
        if (store.GetFloat("float " + n, -1.0f) != static_cast<float>(round) + static_cast<float>(i) / 64.0f)
            return torn("float " + n);
    }
    // Checks presence first, then the value: round 4 must hold 4 here, and round 5 must have no
    // such key.
    if (store.HasKey("even") != (round % 2 == 0) || (round % 2 == 0 && store.GetInt("even") != round))
        return torn("even");
    if (bulk > 0 && store.GetString("bulk") != BulkOf(round, bulk)) return torn("bulk");
    return round;
}

// Body of the forked child, which saves round after round until it is killed. It leaves through
// _exit, so the copy of the test process runs no exit handlers and does not flush inherited
// buffers a second time. The codes 2, 3 and 4 tell a failed open, save and report apart.
[[noreturn]] void RunWriter(const fs::path& dir, int firstRound, int reportFd, std::size_t bulk) {
    StoredSettings store;
    if (!store.Open(dir)) _exit(2);
    for (int round = firstRound;; ++round) {
        WriteRound(store, round, bulk);
        if (!store.Save()) _exit(3);
        // The report follows the save, so a number in the pipe proves that the round was complete.
        // A kill between the two leaves one round saved but unreported.
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(4);
    }
}

// Small rounds, and rounds of 64 KiB that fill the log within a writer's life, so that some
// kills land while the log is being copied back into the file.
TEST(StoredSettingsDurability, AKillAtAnyMomentLeavesTheLastCompletedSaveOrTheOneInFlight) {
    struct Case {
        std::size_t bulk;
        int kills;
        int longestLifeUs;
    };
    for (const Case& c : {Case{0, 20, 30000}, Case{64 * 1024, 8, 400000}}) {
        SCOPED_TRACE("bulk " + std::to_string(c.bulk));
        TempDir dir;
        const unsigned seed = std::random_device{}();
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> delayUs(500, c.longestLifeUs);

        // The round found after the previous kill. The next writer starts one above it, so the
        // numbers keep rising through all writers that share the folder.
        int held = 0;
        for (int kill = 0; kill < c.kills; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill));
            int report[2];
            ASSERT_EQ(pipe(report), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(report[0]);
                RunWriter(dir.Path(), held + 1, report[1], c.bulk);
            }
            // The parent must drop its own write end: while one is open, the read loop below would
            // wait for more reports instead of seeing the end of the pipe.
            close(report[1]);
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            // Reaping the child first means that it is gone, and its file locks with it, before
            // the store is opened here. An end other than by SIGKILL points to a failure inside
            // the writer.
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the writer stopped by itself with status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

            // If nothing was reported, the lower bound stays at the round held before. With held =
            // 4 and reports 5, 6 and 7, the store must now hold 7 or, if the kill came after the
            // save but before its report, 8.
            int completed = held;
            for (int round; read(report[0], &round, sizeof round) == sizeof round;) completed = round;
            close(report[0]);

            StoredSettings store;
            ASSERT_TRUE(store.Open(dir.Path()));
            const auto found = RoundHeld(store, c.bulk);
            ASSERT_TRUE(std::holds_alternative<int>(found)) << "torn store: " << std::get<std::string>(found);
            const int round = std::get<int>(found);
            EXPECT_GE(round, completed) << "a completed save was lost";
            EXPECT_LE(round, completed + 1) << "the store holds a round that was never written";
            held = round;
        }
        // If every writer died before its first save, the checks above would pass on an empty
        // store and prove nothing.
        EXPECT_GT(held, 0) << "no save completed between the kills";
    }
}

// The log is copied back on the side, and it does not grow without end even when saves follow
// each other without a pause (it is reused from its start once copied).
TEST(StoredSettingsDurability, TheLogIsCopiedBackWhileSavesGoOn) {
    TempDir dir;
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    // 800 rounds of 64 KiB write 50 MiB of bulk text alone, and the bound below is half of that,
    // 25 MiB.
    constexpr int ROUNDS = 800;
    constexpr std::size_t BULK = 64 * 1024;
    for (int round = 1; round <= ROUNDS; ++round) {
        WriteRound(store, round, BULK);
        ASSERT_TRUE(store.Save());
    }
    std::error_code ec;
    // Measured while the store is open, because SQLite deletes the log when the last connection
    // closes cleanly.
    const auto logBytes = fs::file_size(dir.Path() / (std::string(StoredSettings::FILE_NAME) + "-wal"), ec);
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_LT(logBytes, ROUNDS * BULK / 2) << "the log kept every save";
    EXPECT_EQ(std::get<int>(RoundHeld(store, BULK)), ROUNDS);
}

// --- Files the store cannot read --------------------------------------------------------------

std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Works on the file through SQLite alone, past the store, and creates it if it is not there, which
// the foreign schema cases rely on. A failed statement is recorded without leaving the function,
// so the handle is still closed.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    FIXTURE_ASSERT(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A real store of several pages, closed so that everything is in the main file.
void WriteRealStore(const fs::path& dir) {
    StoredSettings store;
    FIXTURE_ASSERT(store.Open(dir));
    for (int i = 0; i < 400; ++i)
        store.SetString("key " + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
    FIXTURE_ASSERT(store.Save());
}

// make fills a fresh folder before the store first opens it. movedAside tells whether that open
// must rename what it found and log it, or accept the file without a word.
struct BadFileCase {
    const char* name;
    void (*make)(const fs::path& dir);
    bool movedAside;
};

const BadFileCase BAD_FILE_CASES[] = {
    {"garbage", [](const fs::path& d) { WriteBytes(d / "settings.db", Garbage(8192, 1)); }, true},
    {"a text file", [](const fs::path& d) { WriteBytes(d / "settings.db", "volume=3\nmusic=on\n"); }, true},
    {"one byte", [](const fs::path& d) { WriteBytes(d / "settings.db", "x"); }, true},
    {"SQLite header then garbage",
     [](const fs::path& d) { WriteBytes(d / "settings.db", std::string("SQLite format 3\0", 16) + Garbage(4080, 2)); },
     true},
    {"truncated",
     [](const fs::path& d) {
         WriteRealStore(d);
         fs::resize_file(d / "settings.db", fs::file_size(d / "settings.db") * 2 / 5);
     },
     true},
    {"a damaged page",
     [](const fs::path& d) {
         WriteRealStore(d);
         std::string bytes = ReadBytes(d / "settings.db");
         // Bytes 0 to 4095 stay whole, so the header still reads as valid and the damage shows
         // only when the content is read.
         bytes.replace(4096, 4096, Garbage(4096, 3));
         WriteBytes(d / "settings.db", bytes);
     },
     true},
    {"another schema",
     [](const fs::path& d) { RunSql(d / "settings.db", "CREATE TABLE settings (name TEXT, data BLOB)"); }, true},
    {"another database",
     [](const fs::path& d) { RunSql(d / "settings.db", "CREATE TABLE scores (player TEXT, points INTEGER)"); }, true},
    {"settings without a unique key",
     [](const fs::path& d) { RunSql(d / "settings.db", "CREATE TABLE settings (key TEXT, kind TEXT, value)"); }, true},
    {"garbage with WAL side files",
     [](const fs::path& d) {
         // SQLite finds side files by the database's name, so any left behind would be taken as
         // belonging to the new settings.db. All three must move together.
         WriteBytes(d / "settings.db", Garbage(8192, 4));
         WriteBytes(d / "settings.db-wal", Garbage(5000, 5));
         WriteBytes(d / "settings.db-shm", Garbage(32768, 6));
     },
     true},
    {"garbage with a rollback journal",
     [](const fs::path& d) {
         WriteBytes(d / "settings.db", Garbage(8192, 7));
         WriteBytes(d / "settings.db-journal", Garbage(4096, 8));
     },
     true},
    // A sound header: SQLite itself reads these, and must neither checkpoint nor delete the
    // side files before the file is moved aside with them.
    {"a damaged page with its write-ahead log",
     [](const fs::path& d) {
         WriteRealStore(d);
         std::string bytes = ReadBytes(d / "settings.db");
         bytes.replace(4096, 4096, Garbage(4096, 9));
         WriteBytes(d / "settings.db", bytes);
         WriteBytes(d / "settings.db-wal", Garbage(5000, 10));
     },
     true},
    {"a damaged page with a rollback journal",
     [](const fs::path& d) {
         WriteRealStore(d);
         std::string bytes = ReadBytes(d / "settings.db");
         bytes.replace(4096, 4096, Garbage(4096, 11));
         WriteBytes(d / "settings.db", bytes);
         WriteBytes(d / "settings.db-journal", Garbage(4096, 12));
     },
     true},
    {"an empty file", [](const fs::path& d) { WriteBytes(d / "settings.db", ""); }, false},
};

// "<original>.corrupt-YYYYMMDD-HHMMSS": the suffix after the original name, or empty.
std::string AsideSuffix(const std::string& name, const std::string& original) {
    // Matching the whole original name keeps the files apart: a moved settings.db-wal gives a
    // suffix for "settings.db-wal" but nothing for "settings.db".
    const std::string prefix = original + ".corrupt-";
    if (name.rfind(prefix, 0) != 0) return {};
    const std::string stamp = name.substr(prefix.size());
    // Eight digits, a dash and six digits make 15 characters, with the dash at index 8. Anything
    // after the seconds makes the name fail.
    if (stamp.size() != 15 || stamp[8] != '-') return {};
    for (std::size_t i = 0; i < stamp.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return {};
    return name.substr(original.size());
}

std::map<std::string, std::string> FilesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

TEST(StoredSettingsDurability, AnUnreadableFileIsMovedAsideIntactAndTheStoreStartsEmpty) {
    for (const BadFileCase& c : BAD_FILE_CASES) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir.Path());
        const auto before = FilesIn(dir.Path());

        LogCapture log;
        StoredSettings store;
        ASSERT_TRUE(store.Open(dir.Path()));
        // WriteRealStore writes this key, so finding it would mean that values were salvaged from
        // a damaged file instead of starting empty.
        EXPECT_FALSE(store.HasKey("key 0"));
        const auto lines = log.Lines();
        if (c.movedAside) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("settings.db"), std::string::npos) << lines[0];
            // Every file that was there is kept, byte for byte, under the same timestamped suffix.
            const auto after = FilesIn(dir.Path());
            std::string suffix;
            for (const auto& [name, bytes] : before) {
                auto moved = std::find_if(after.begin(), after.end(), [&name = name](const auto& file) {
                    return !AsideSuffix(file.first, name).empty();
                });
                ASSERT_NE(moved, after.end()) << name << " was not kept";
                EXPECT_TRUE(moved->second == bytes) << name << " changed when moved aside";
                const std::string movedSuffix = AsideSuffix(moved->first, name);
                // The first file found sets the suffix and the others must match it, so that a
                // database and its side files can be recognised as one set.
                if (suffix.empty()) suffix = movedSuffix;
                EXPECT_EQ(movedSuffix, suffix);
            }
        } else {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }

        store.SetInt("after", 1);
        ASSERT_TRUE(store.Save());
        store.Close();
        // The second open must find a normal store: the value is there, and the log has no more
        // lines than after the first open.
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_EQ(store.GetInt("after"), 1);
        EXPECT_EQ(log.Lines().size(), lines.size()) << "reported more than once";
    }
}

// Two opens this close normally get the same timestamp, so a plain rename would overwrite the
// first kept file. If the clock ticks over between them, the names differ and the check still
// holds.
TEST(StoredSettingsDurability, ASecondBadFileInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    StoredSettings store;
    WriteBytes(dir.Path() / "settings.db", "first");
    ASSERT_TRUE(store.Open(dir.Path()));
    store.Close();
    WriteBytes(dir.Path() / "settings.db", "second");
    ASSERT_TRUE(store.Open(dir.Path()));

    std::vector<std::string> kept;
    for (const auto& [name, bytes] : FilesIn(dir.Path()))
        if (name.find(".corrupt-") != std::string::npos) kept.push_back(bytes);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST(StoredSettingsDurability, RowsOfAnUnknownKindAreIgnoredAndKeptInTheFile) {
    TempDir dir;
    {
        StoredSettings store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("good", 5);
        ASSERT_TRUE(store.Save());
    }
    // Three ways to be unreadable: a kind the store does not know, an int above 2,147,483,647, and
    // a number where the kind promises text.
    RunSql(dir.Path() / "settings.db",
           "INSERT INTO settings VALUES ('future', 'colour', x'ff00ff'), ('too big', 'int', 5000000000), "
           "('mismatch', 'string', 12)");

    // Counts through its own connection, so it sees what is in the file and not what the store
    // holds in memory. count stays -1 if the query fails.
    auto rows = [&] {
        int count = -1;
        sqlite3* db = nullptr;
        sqlite3_open((dir.Path() / "settings.db").c_str(), &db);
        sqlite3_exec(
            db, "SELECT count(*) FROM settings",
            [](void* out, int, char** v, char**) {
                *static_cast<int*>(out) = std::stoi(v[0]);
                return 0;
            },
            &count, nullptr);
        sqlite3_close(db);
        return count;
    };

    LogCapture log;
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_FALSE(store.HasKey("future"));
    EXPECT_FALSE(store.HasKey("too big"));
    EXPECT_EQ(store.GetString("mismatch", "d"), "d");

    store.SetInt("other", 1);
    ASSERT_TRUE(store.Save());
    // good, the three foreign rows and other make 5: a save must not rebuild the table from only
    // what the store could read.
    EXPECT_EQ(rows(), 5);
    // The store reports this key as absent, yet deleting it must still remove the row, while
    // setting mismatch must replace its row and not add one: 5 - 1 = 4.
    store.DeleteKey("future");
    store.SetString("mismatch", "fixed");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(rows(), 4);
}

// --- Saves the disk refuses ------------------------------------------------------------------

// Lowers the largest file this process may write, as a full disk would stop it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends a process that writes past the limit; ignoring it first makes
        // the write fail with an error instead. Only the soft limit is lowered, since an
        // unprivileged process could not raise the hard one again.
        m_previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so there is no moment when the low limit and the
        // default signal action are both in force.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved{};
    sighandler_t m_previousHandler;
};

TEST(StoredSettingsDurability, ASaveTheDiskRefusesFailsAndKeepsTheChangesPending) {
    TempDir dir;
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetString("kept", "old");
    ASSERT_TRUE(store.Save());

    LogCapture log;
    store.SetString("kept", "new");
    store.SetString("big", std::string(1 << 20, 'x'));
    {
        std::uintmax_t largest = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path())) largest = std::max(largest, entry.file_size());
        // Existing files may still grow by 64 KiB, but the 1 MiB value cannot fit in any of them.
        FileSizeLimit limit(largest + 65536);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(log.Lines().size(), 1u) << "a run of failed saves is one error";
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetString("kept"), "new");
    {
        // A second store reads the file itself: the small change must be missing along with the
        // big one, because both belong to the same save.
        StoredSettings reader;
        ASSERT_TRUE(reader.Open(dir.Path()));
        EXPECT_EQ(reader.GetString("kept"), "old");
        EXPECT_FALSE(reader.HasKey("big"));
    }

    // No setter is called again: the changes left pending by the failed saves must be enough.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    StoredSettings reader;
    ASSERT_TRUE(reader.Open(dir.Path()));
    EXPECT_EQ(reader.GetString("kept"), "new");
    EXPECT_EQ(reader.GetString("big").size(), 1u << 20);
}

TEST(StoredSettingsDurability, ASaveBlockedByAnotherWriterFailsAndKeepsTheChangesPending) {
    TempDir dir;
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.SetInt("value", 1);
    ASSERT_TRUE(store.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.FilePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first
    // write and leave the save unblocked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("value", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(store.Save());
    StoredSettings reader;
    ASSERT_TRUE(reader.Open(dir.Path()));
    EXPECT_EQ(reader.GetInt("value"), 2);
}

TEST(StoredSettingsDurability, AReadOnlyFileIsReadAndItsSavesFail) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write to a read-only file";
    TempDir dir;
    {
        StoredSettings store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("value", 1);
        ASSERT_TRUE(store.Save());
    }
    const fs::path file = dir.Path() / "settings.db";
    // Taken after the first store has closed, so this is the finished file, and the comparison at
    // the end shows whether a failed save or a close with changes pending touched it.
    const std::string bytes = ReadBytes(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("value"), 1);
    store.SetInt("value", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("value"), 2);
    store.Close();
    EXPECT_EQ(ReadBytes(file), bytes);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace

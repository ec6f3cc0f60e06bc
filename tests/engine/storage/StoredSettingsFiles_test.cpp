// The store beside unusual files and other processes: what is under its name that is no
// database, folders and files it may only read, a file-size limit, and processes that start
// together on a fresh folder.

#include "engine/storage/StoredSettings.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::StoredSettings;
using storage_test::LogCapture;
using storage_test::ReadBytes;
using storage_test::TempDir;

// Runs `body` in a child process and answers its exit code (-signal when a signal ended it).
// As root the child takes the "nobody" user first, so that permissions apply to it.
int InChild(const std::function<int()>& body, bool asOtherUser = false) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (asOtherUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
}

void SaveValue(const fs::path& dir, int value) {
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir));
    store.SetInt("value", value);
    ASSERT_TRUE(store.Save());
}

TEST(StoredSettingsFiles, WhatIsNoReadableDatabaseIsLeftAloneAndTheStoreWorksInMemory) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file);
        const char* reason;
        bool asOtherUser;
    };
    const Case cases[] = {
        // Opening a pipe for reading would wait for a writer for ever.
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "not a regular file", false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder", false},
        // Not being allowed to read a file says nothing about its content: it is not moved aside.
        {"a file this user may not read",
         [](const fs::path& f) {
             SaveValue(f.parent_path(), 1);
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
         },
         "cannot be read", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::permissions(dir.Path(), fs::perms::all);
        const fs::path file = dir.Path() / "settings.db";
        c.make(file);
        const auto before = fs::status(file).type();
        const int code = InChild(
            [&] {
                LogCapture log;
                StoredSettings store;
                if (store.Open(dir.Path())) return 1;
                if (!AnyLineHas(log.Lines(), c.reason)) return 2;
                store.SetInt("value", 2);
                return store.GetInt("value") == 2 ? 0 : 3;
            },
            c.asOtherUser);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(fs::status(file).type(), before);
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

TEST(StoredSettingsFiles, AGoodFileInAFolderThatCannotBeWrittenIsReadAndItsChangesAreNotKept) {
    TempDir dir;
    SaveValue(dir.Path(), 7);
    const std::string bytes = ReadBytes(dir.Path() / "settings.db");
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir.Path() / "settings.db",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    const int code = InChild(
        [&] {
            LogCapture log;
            StoredSettings store;
            if (!store.Open(dir.Path())) return 1;
            if (store.GetInt("value") != 7) return 2;
            if (!AnyLineHas(log.Lines(), "changes will not be kept")) return 3;
            store.SetInt("value", 8);
            return store.Save() ? 4 : 0;
        },
        /*asOtherUser=*/true);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(dir.Path() / "settings.db"), bytes);
}

TEST(StoredSettingsFiles, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProcess) {
    // Below 32 KiB even SQLite's shared-memory file cannot be made, so opening fails; above it
    // the save of a large value does.
    for (rlim_t kib : {16, 40}) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        TempDir dir;
        const int code = InChild([&] {
            const rlimit limit{kib * 1024, kib * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
            LogCapture log;
            StoredSettings store;
            store.Open(dir.Path());
            store.SetString("big", std::string(64 * 1024, 'x'));
            if (store.Save()) return 3;
            return log.Lines().empty() ? 4 : 0;
        });
        EXPECT_EQ(code, 0) << "a negative code is the signal that ended the process";
    }
}

// One round: PROCESSES children open a fresh folder at once and each offers its own value.
void StartTogether(int round) {
    constexpr int PROCESSES = 8;
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    int start[2];
    int results[2];
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(results), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < PROCESSES; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(start[1]);
            char go = 0;
            // Every child waits here until all are forked, then they open at once.
            if (read(start[0], &go, 1) < 0) _exit(1);
            StoredSettings store;
            std::array<char, 32> answer{};
            if (store.Open(dir.Path())) {
                const std::string mine = "process " + std::to_string(i);
                const auto got = store.GetOrCreateString(
                    "variant", [](std::string_view v) { return !v.empty(); }, [&] { return mine; });
                std::snprintf(answer.data(), answer.size(), "%s", got.value.value_or("nothing").c_str());
            } else {
                std::snprintf(answer.data(), answer.size(), "not opened");
            }
            _exit(write(results[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()) ? 0 : 2);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    close(results[1]);
    std::multiset<std::string> answers;
    std::array<char, 32> answer{};
    while (read(results[0], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size()))
        answers.insert(answer.data());
    close(results[0]);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_EQ(answers.size(), static_cast<std::size_t>(PROCESSES));
    EXPECT_EQ(answers.count(*answers.begin()), answers.size())
        << "answers differ, first: " << *answers.begin() << ", last: " << *answers.rbegin();
    EXPECT_EQ(answers.count("not opened"), 0u);
    StoredSettings store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetString("variant"), *answers.begin());
}

TEST(StoredSettingsFiles, ProcessesStartingTogetherOnAFreshFolderAllOpenItAndAgreeOnOneValue) {
    // The race is lost only now and then; several rounds make a fault show.
    for (int round = 0; round < 5; ++round) StartTogether(round);
}

}  // namespace

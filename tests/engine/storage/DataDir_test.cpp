/*
 * Checks the folder chosen from the two values against a table: an absolute XDG_DATA_HOME wins
 * over HOME, while a relative one is passed over in favour of .local/share under HOME.
 */
#include "engine/storage/DataDir.h"

#include <gtest/gtest.h>

namespace {

struct DataDirCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(DataDir, FollowsXdgDataHomeThenHome) {
    const DataDirCase cases[] = {
        {"/data", "/home/ann", "/data/daymerge"},
        {"", "/home/ann", "/home/ann/.local/share/daymerge"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/daymerge"},
        {"/data", "", "/data/daymerge"},
        {"", "", ""},
    };
    for (const DataDirCase& c : cases) {
        EXPECT_EQ(engine::DataDirFrom(c.xdgDataHome, c.home), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME=\"" << c.xdgDataHome << "\" HOME=\"" << c.home << "\"";
    }
}

}  // namespace

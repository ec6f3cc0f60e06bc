// What the command line decides for a start without the bot: the variant drawn for a fresh data
// folder follows --seed, and --variant plays (and stores) the one named.

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "RunGame.h"
#include "engine/storage/StoredSettings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* VARIANT_KEY = "QModules.GameConfiguration.ConfigData_Variant";

class StartOptions : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("daymerge-start-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The variant a headless start of one frame stores in a fresh folder.
    std::string StoredVariant(const std::string& folder, std::vector<std::string> args) const {
        const fs::path data = dir / folder;
        args.insert(args.end(), {"--headless", "--frames", "1", "--data-dir", data.string()});
        const auto result = window_test::Run(DAYMERGE_EXECUTABLE, args, {}, std::chrono::seconds(60));
        EXPECT_EQ(result.status, 0) << result.err;
        engine::StoredSettings store;
        EXPECT_TRUE(store.Open(data));
        return store.GetString(VARIANT_KEY);
    }

    fs::path dir;
};

TEST_F(StartOptions, TheSeedDecidesTheVariantOfAFreshDataFolder) {
    std::set<std::string> seen;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string s = std::to_string(seed);
        const std::string first = StoredVariant("a" + s, {"--seed", s});
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(StoredVariant("b" + s, {"--seed", s}), first);
        seen.insert(first);
    }
    EXPECT_GT(seen.size(), 1u) << "every seed drew the same variant";
}

TEST_F(StartOptions, VariantPlaysTheOneNamedAndRefusesANameNotInTheList) {
    EXPECT_EQ(StoredVariant("named", {"--variant", "Relaxed", "--seed", "1"}), "Relaxed");
    EXPECT_EQ(StoredVariant("named", {"--variant", "Paced"}), "Paced");
    const auto result = window_test::Run(
        DAYMERGE_EXECUTABLE, {"--headless", "--frames", "1", "--data-dir", (dir / "x").string(), "--variant", "Nope"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("there is no variant \"Nope\""), std::string::npos) << result.err;
}

}  // namespace

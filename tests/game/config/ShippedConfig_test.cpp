/*
 * Runs the configuration that is packaged with the game through the checker, then loads each of
 * its variants and checks the content the game relies on. Both tests skip when the variant list is
 * not there, so a checkout without the packaged files does not fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigChecker.h"
#include "game/config/ConfigData.h"
#include "qmodules/config/OfflineConfigDataLoader.h"

namespace game {
namespace {

// The root has to be located before it is read, so keep the order of the two calls.
std::filesystem::path ShippedConfigs() {
    engine::Resources::LocateDefaultRoot();
    return engine::Resources::Root() / "Configs";
}

TEST(ShippedConfig, PassesTheChecker) {
    const auto folder = ShippedConfigs();
    if (!std::filesystem::exists(folder / "VariantConfig.json")) GTEST_SKIP() << "no configuration in " << folder;
    // Gathers the problems into one text, so a failure shows the whole list at once.
    std::string listing;
    for (const auto& problem : CheckConfigDirectory(folder)) listing += FormatConfigProblem(problem) + "\n";
    EXPECT_TRUE(listing.empty()) << listing;
}

TEST(ShippedConfig, EveryVariantLoadsWithTheContentTheGameNeeds) {
    const auto folder = ShippedConfigs();
    if (!std::filesystem::exists(folder / "VariantConfig.json")) GTEST_SKIP() << "no configuration in " << folder;
    // A store of its own keeps the test away from the default stored settings.
    engine::StoredSettings store;
    qmodules::config::OfflineConfigDataLoader loader;
    loader.sources.storedSettings = &store;
    loader.SetTracker(nullptr);
    const auto variants =
        qmodules::config::OfflineVariantSelector(*loader.fileSettings, loader.sources).GetAllVariants();
    ASSERT_GE(variants.size(), 2u);
    for (const std::string& variant : variants) {
        auto config = loader.LoadVariant<ConfigData>(variant);
        ASSERT_TRUE(config) << loader.LastError()->message;
        EXPECT_EQ(config->variant, variant);
        ASSERT_TRUE(config->Settings());
        EXPECT_GT(config->Settings()->initialEnergy, 0);
        EXPECT_GT(config->Settings()->refillEnergyCooldownTime.secondsValue, 0.0f);
        ASSERT_TRUE(config->LevelSettings());
        EXPECT_EQ(config->eventsSettings.size(), 30u);
        // A set, so several pieces for one badge count once.
        std::set<BadgeId> endStoryBadges;
        // Pieces without a badge (an opening, fallbacks) are allowed besides one per badge.
        for (const auto& piece : config->endGameSettings) {
            if (piece.badgeId != BadgeId::None) endStoryBadges.insert(piece.badgeId);
        }
        // One less than the enum's members, because None was left out above. A badge without an
        // end piece makes the set too small.
        EXPECT_EQ(endStoryBadges.size(), EnumMembers<BadgeId>::members.size() - 1) << variant;
    }
}

}  // namespace
}  // namespace game

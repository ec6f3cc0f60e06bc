// The shipped content, played by the bot's three strategies: the balance the designers tuned for.
// A change of the asks, pools or badges that brings back a wall or a badge nobody earns fails here;
// `./build.sh report` shows the whole picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devtools/autoplay/Autoplay.h"
#include "devtools/autoplay/AutoplaySummary.h"
#include "engine/resources/Resources.h"
#include "game/config/BadgeId.h"
#include "game/config/ConfigEnum.h"

namespace game {
namespace {

constexpr int RUNS = 8;

struct StrategyRuns {
    std::vector<nlohmann::json> runs;

    double MedianTaps(std::size_t event) const {
        std::vector<double> taps;
        for (const auto& run : runs) taps.push_back(run["eventTaps"].at(event).get<double>());
        return FigureRange::Of(taps).median;
    }
};

TEST(ContentBalance, EveryStrategyFinishesWithoutAWallAndEveryBadgeIsEarnedBySome) {
    engine::Resources::LocateDefaultRoot();
    if (!std::filesystem::exists(engine::Resources::Root() / "Configs" / "VariantConfig.json")) {
        GTEST_SKIP() << "no packaged resources in " << engine::Resources::Root();
    }
    std::map<std::string, StrategyRuns> byStrategy;
    std::set<std::string> earned;
    for (BotStrategy strategy : {BotStrategy::Cheapest, BotStrategy::Badges, BotStrategy::Random}) {
        AutoplayOptions options;
        options.game.seed = 1;
        options.runs = RUNS;
        options.variant = "Relaxed";
        options.bot.strategy = strategy;
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunAutoplay(options, out, err), 0) << ToString(strategy) << ": a run did not finish\n"
                                                     << out.str() << err.str();
        std::istringstream lines(out.str());
        StrategyRuns& mine = byStrategy[std::string(ToString(strategy))];
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json run = nlohmann::json::parse(line);
            if (!run.contains("seed")) continue;  // the ranges of all runs
            ASSERT_EQ(run["eventTaps"].size(), 30u) << run.dump();
            EXPECT_FALSE(run["endStory"].get<std::string>().empty());
            for (const auto& badge : run["badges"]) earned.insert(badge.get<std::string>());
            mine.runs.push_back(run);
        }
        ASSERT_EQ(mine.runs.size(), static_cast<std::size_t>(RUNS));
    }

    // No wall: from the sixth event on, no event's median taps above the larger of twice the median
    // of the five events before it and that median plus six.
    for (const auto& [strategy, runs] : byStrategy) {
        std::vector<double> medians;
        for (std::size_t event = 0; event < 30; ++event) medians.push_back(runs.MedianTaps(event));
        for (std::size_t event = 5; event < medians.size(); ++event) {
            const double before = FigureRange::Of(std::vector<double>(medians.begin() + static_cast<long>(event) - 5,
                                                                      medians.begin() + static_cast<long>(event)))
                                      .median;
            EXPECT_LE(medians[event], std::max(2.0 * before, before + 6.0))
                << strategy << ": event " << event + 1 << " is a wall";
        }
    }

    for (const auto& [badge, name] : EnumMembers<BadgeId>::members) {
        if (badge == BadgeId::None) continue;
        EXPECT_TRUE(earned.count(std::string(name))) << name << " was earned by no strategy";
    }
}

}  // namespace
}  // namespace game

#pragma once
// What one bot run did, as one line of JSON, and the figures of many runs side by side.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/GridElementId.h"

namespace game {

/// Where a run that could not finish stopped.
struct AutoplayStuck {
    /// Index of the event on screen (0 for the first) and its identifier.
    std::int32_t eventIndex = 0;
    std::string eventId;
    /// The items each choice asks for.
    std::array<std::vector<GridElementId>, 2> needs;
    /// Items on open cells, and on every cell, by identifier (generators included).
    std::map<GridElementId, std::int32_t> openBoard;
    std::map<GridElementId, std::int32_t> wholeBoard;
    std::int32_t energy = 0;
    /// Which bound ended the run, and what the bot was doing then.
    std::string bound;
    std::string lastDecision;
};

/// The four stats of the character after one completed event, in the order of `StatId`'s members.
using StatValues = std::array<float, 4>;

struct AutoplaySummary {
    std::uint64_t seed = 0;
    std::string variant;
    /// The bot's strategy ("cheapest", "badges", "random").
    std::string strategy;
    bool finished = false;
    std::int32_t eventsCompleted = 0;
    /// Generator taps that spent energy, merges the board made, moves out of a generator's way,
    /// presses of the refill button.
    std::int32_t taps = 0;
    std::int32_t merges = 0;
    std::int32_t moves = 0;
    std::int32_t refills = 0;
    std::int64_t coins = 0;
    std::vector<std::string> badges;
    std::string endStory;
    /// 'A' or 'B' per completed event.
    std::string choices;
    /// Taps spent on each completed event, in order.
    std::vector<std::int32_t> tapsPerEvent;
    /// The bot's estimate, when each event first showed, of the taps each choice still needs
    /// (infinity when the open generators cannot make it).
    std::vector<std::array<double, 2>> choiceCosts;
    /// The stats after each completed event.
    std::vector<StatValues> statsPerEvent;
    /// Energy after each change, with the game seconds since the run began.
    std::vector<std::pair<double, std::int32_t>> energyTrace;
    /// Progress of every badge that has some, at the end.
    std::map<std::string, float> badgeProgress;
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    std::optional<AutoplayStuck> stuck;
    /// Things the bot saw that a player would call faults (a tap that made nothing, a control
    /// over a board cell), each once.
    std::vector<std::string> warnings;

    /// Taps divided by events completed; 0 before the first event.
    double TapsPerEvent() const;
    /// One object, keys in a fixed order; with the traces (choice costs, stats per event, energy,
    /// badge progress) when asked, as a report keeps them.
    nlohmann::ordered_json ToJson(bool withTraces = false) const;
};

/// Lowest, middle and highest of a set of figures (the mean of the two middle ones for an even
/// count); all 0 for an empty set.
struct FigureRange {
    double min = 0.0;
    double median = 0.0;
    double max = 0.0;

    static FigureRange Of(std::vector<double> values);
    nlohmann::ordered_json ToJson() const;
};

/// The names of the stats in `StatValues`, in order.
const std::array<const char*, 4>& StatNames();

/// The balance check over runs: the strategy, how many finished, and the ranges of taps per
/// event, taps, refills, merges and game seconds, for all runs and per variant, and of the taps
/// spent on each event of the sequence, and in how many runs each badge was earned.
nlohmann::ordered_json SummarizeRuns(const std::vector<AutoplaySummary>& runs);

}  // namespace game

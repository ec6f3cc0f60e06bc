/*
 * Turns the records of automated runs into JSON, one object per run and one report over a batch.
 * AutoplaySummary::ToJson writes a single run, adding the long per-event traces on request.
 * SummarizeRuns groups the runs by variant and reduces their figures through FigureRange to
 * minimum, median and maximum. Fractional figures pass through Rounded on the way out, and
 * ordered_json keeps keys in the order they are inserted, so the order of the assignments is the
 * order of the output.
 */
#include "devtools/autoplay/AutoplaySummary.h"

#include <algorithm>
#include <cmath>

#include "game/config/ConfigEnum.h"

namespace game {
namespace {

nlohmann::ordered_json ItemList(const std::vector<GridElementId>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (GridElementId item : items) list.push_back(ToString(item));
    return list;
}

// Keys come out in the map's order of GridElementId, not sorted by name or count.
nlohmann::ordered_json ItemCounts(const std::map<GridElementId, std::int32_t>& counts) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [item, count] : counts) object[ToString(item)] = count;
    return object;
}

// Seconds to the millisecond, so that a line reads the same on every machine.
double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// Works on pointers so that one run can belong to both the whole batch and its variant's group.
// The runs must outlive the call.
nlohmann::ordered_json RangesOf(const std::vector<const AutoplaySummary*>& runs) {
    std::vector<double> tapsPerEvent, taps, refills, merges, seconds;
    for (const AutoplaySummary* run : runs) {
        tapsPerEvent.push_back(run->TapsPerEvent());
        taps.push_back(run->taps);
        refills.push_back(run->refills);
        merges.push_back(run->merges);
        seconds.push_back(run->gameSeconds);
    }
    std::size_t finished = 0;
    for (const AutoplaySummary* run : runs) finished += run->finished ? 1 : 0;
    nlohmann::ordered_json json;
    json["runs"] = runs.size();
    json["finished"] = finished;
    json["tapsPerEvent"] = FigureRange::Of(tapsPerEvent).ToJson();
    json["taps"] = FigureRange::Of(taps).ToJson();
    json["refillsPerRun"] = FigureRange::Of(refills).ToJson();
    json["merges"] = FigureRange::Of(merges).ToJson();
    json["gameSeconds"] = FigureRange::Of(seconds).ToJson();
    return json;
}

}  // namespace

double AutoplaySummary::TapsPerEvent() const {
    // A run that completed no event reports 0 instead of dividing by zero; 7 taps over 2 events
    // give 3.5.
    return eventsCompleted > 0 ? static_cast<double>(taps) / eventsCompleted : 0.0;
}

// The position of a name is the index of its value in StatValues, so the order here must match the
// order in which the values are stored.
const std::array<const char*, 4>& StatNames() {
    static const std::array<const char*, 4> names{"Happiness", "Health", "Comfort", "Mental"};
    return names;
}

nlohmann::ordered_json AutoplaySummary::ToJson(bool withTraces) const {
    nlohmann::ordered_json json;
    json["seed"] = seed;
    json["variant"] = variant;
    json["strategy"] = strategy;
    json["finished"] = finished;
    json["eventsCompleted"] = eventsCompleted;
    json["taps"] = taps;
    json["merges"] = merges;
    json["moves"] = moves;
    json["refills"] = refills;
    json["coins"] = coins;
    json["badges"] = badges;
    json["endStory"] = endStory;
    json["choices"] = choices;
    json["tapsPerEvent"] = Rounded(TapsPerEvent());
    // The names cross over: the member tapsPerEvent is the list with one entry per event and is
    // written as "eventTaps", while the key "tapsPerEvent" above holds the average.
    json["eventTaps"] = tapsPerEvent;
    json["frames"] = frames;
    json["gameSeconds"] = Rounded(gameSeconds);
    // The key is present only when the run recorded a stuck state, so readers must allow for its
    // absence.
    if (stuck) {
        nlohmann::ordered_json s;
        s["bound"] = stuck->bound;
        // Events are counted from 1 in the output, so index 0 is written as event 1. SummarizeRuns
        // numbers them the same way.
        s["event"] = stuck->eventIndex + 1;
        s["eventId"] = stuck->eventId;
        s["choiceA"] = ItemList(stuck->needs[0]);
        s["choiceB"] = ItemList(stuck->needs[1]);
        s["energy"] = stuck->energy;
        s["openCells"] = ItemCounts(stuck->openBoard);
        s["board"] = ItemCounts(stuck->wholeBoard);
        s["lastDecision"] = stuck->lastDecision;
        json["stuck"] = std::move(s);
    }
    if (!warnings.empty()) json["warnings"] = warnings;
    if (withTraces) {
        nlohmann::ordered_json costs = nlohmann::ordered_json::array();
        for (const auto& pair : choiceCosts) {
            nlohmann::ordered_json both = nlohmann::ordered_json::array();
            // JSON has no infinity: a side that cannot be made yet is null.
            for (double cost : pair)
                both.push_back(std::isinf(cost) ? nlohmann::ordered_json() : nlohmann::ordered_json(Rounded(cost)));
            costs.push_back(std::move(both));
        }
        json["choiceCosts"] = std::move(costs);
        nlohmann::ordered_json stats = nlohmann::ordered_json::object();
        for (std::size_t s = 0; s < StatNames().size(); ++s) {
            nlohmann::ordered_json values = nlohmann::ordered_json::array();
            // Turns the data around: the run stores one set of stats per event, while the output
            // has one list per stat with an entry for each event.
            for (const StatValues& after : statsPerEvent) values.push_back(Rounded(after[s]));
            stats[StatNames()[s]] = std::move(values);
        }
        json["statsPerEvent"] = std::move(stats);
        nlohmann::ordered_json energy = nlohmann::ordered_json::array();
        // Each entry becomes a two-element array of seconds and amount, as the first value is a
        // number and not a string key.
        for (const auto& [seconds, amount] : energyTrace) energy.push_back({Rounded(seconds), amount});
        json["energyTrace"] = std::move(energy);
        nlohmann::ordered_json progress = nlohmann::ordered_json::object();
        for (const auto& [badge, amount] : badgeProgress) progress[badge] = Rounded(amount);
        json["badgeProgress"] = std::move(progress);
    }
    return json;
}

// Takes the values by copy, so sorting them does not disturb the caller's order.
FigureRange FigureRange::Of(std::vector<double> values) {
    // An empty list has no front or middle element to read, so it yields a default FigureRange.
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An odd count takes the middle value, an even one the mean of the middle two: 1, 3, 4, 10
    // gives (3 + 4) / 2 = 3.5.
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {values.front(), median, values.back()};
}

nlohmann::ordered_json FigureRange::ToJson() const {
    nlohmann::ordered_json json;
    json["min"] = Rounded(min);
    json["median"] = Rounded(median);
    json["max"] = Rounded(max);
    return json;
}

nlohmann::ordered_json SummarizeRuns(const std::vector<AutoplaySummary>& runs) {
    std::vector<const AutoplaySummary*> all;
    std::map<std::string, std::vector<const AutoplaySummary*>> byVariant;
    for (const AutoplaySummary& run : runs) {
        // Both containers point into runs, which must not be resized while they are in use.
        all.push_back(&run);
        byVariant[run.variant].push_back(&run);
    }
    nlohmann::ordered_json json;
    // Read from the first run alone, so the label fits the batch when its runs share one strategy.
    if (!runs.empty()) json["strategy"] = runs.front().strategy;
    // Merges the batch figures into the top level, while those of each variant are nested under
    // "byVariant".
    json.update(RangesOf(all));
    nlohmann::ordered_json variants = nlohmann::ordered_json::object();
    for (const auto& [name, list] : byVariant) variants[name] = RangesOf(list);
    json["byVariant"] = std::move(variants);

    // Taps spent on each event of the sequence, over the runs that got that far.
    std::size_t longest = 0;
    for (const AutoplaySummary& run : runs) longest = std::max(longest, run.tapsPerEvent.size());
    nlohmann::ordered_json perEvent = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < longest; ++i) {
        std::vector<double> taps;
        for (const AutoplaySummary& run : runs) {
            // Shorter runs drop out of later events instead of counting as zero. With runs of 3
            // and 5 events, entries 4 and 5 describe the second run alone. The longest run reaches
            // every index, so taps is not empty here.
            if (i < run.tapsPerEvent.size()) taps.push_back(run.tapsPerEvent[i]);
        }
        nlohmann::ordered_json entry;
        entry["event"] = i + 1;
        // Kept in a named variable because items() refers to the object it is called on; a
        // temporary would be gone before the loop body ran.
        const nlohmann::ordered_json range = FigureRange::Of(taps).ToJson();
        for (const auto& [key, value] : range.items()) entry[key] = value;
        perEvent.push_back(std::move(entry));
    }
    json["tapsOfEachEvent"] = std::move(perEvent);

    std::map<std::string, std::size_t> earned;
    for (const AutoplaySummary& run : runs) {
        // Adds one per listed badge, so the total equals the number of runs as long as a run lists
        // a badge once.
        for (const std::string& badge : run.badges) ++earned[badge];
    }
    nlohmann::ordered_json badges = nlohmann::ordered_json::object();
    for (const auto& [badge, count] : earned) badges[badge] = count;
    json["runsEarningEachBadge"] = std::move(badges);
    return json;
}

}  // namespace game

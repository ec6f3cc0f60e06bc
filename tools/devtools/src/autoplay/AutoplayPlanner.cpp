/*
 * Picks the next move for an automated player of a merge board that offers two choices, each
 * asking for a list of items. Decide prices both sides in expected generator taps, lets PickTarget
 * settle on one, and then asks PlanFor for a merge, a tap, a refill or a move that makes room.
 * Reserve marks the cells whose items already answer a choice, and the merge and move searches
 * leave those cells alone. The picked side stays in _target between calls, so a later call starts
 * from the earlier pick, and ties draw from _random, so the order of calls affects the outcome.
 */
#include "devtools/autoplay/AutoplayPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/config/ConfigData.h"

namespace game {
namespace {

// Stands for a side that cannot be made at present. Callers test for it with std::isinf, so a cost
// must be either this or a finite number of taps.
constexpr double INFINITE_COST = std::numeric_limits<double>::infinity();

// Counts steps where a diagonal counts as one: from (1,2) to (4,3) the distance is max(3,1) = 3.
int KingDistance(engine::Vec2Int a, engine::Vec2Int b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

std::string Name(GridElementId item) { return ToString(item); }

}  // namespace

// Gives the spelling that ParseBotStrategy matches against, so changing a string here also changes
// what is accepted as input. A value outside the enumerators falls through to "cheapest".
std::string_view ToString(BotStrategy strategy) {
    switch (strategy) {
        case BotStrategy::Cheapest:
            return "cheapest";
        case BotStrategy::Badges:
            return "badges";
        case BotStrategy::Random:
            return "random";
    }
    return "cheapest";
}

std::optional<BotStrategy> ParseBotStrategy(std::string_view name) {
    // Matches exactly and with case, so "Random" gives nullopt. A new strategy has to be added to
    // this list as well as to ToString, or its name will not parse.
    for (BotStrategy strategy : {BotStrategy::Cheapest, BotStrategy::Badges, BotStrategy::Random}) {
        if (name == ToString(strategy)) return strategy;
    }
    return std::nullopt;
}

AutoplayPlanner::AutoplayPlanner(const ConfigData& config, std::uint64_t seed, BotStrategy strategy)
    : _chains(config), _catalog(config), _random(seed), _strategy(strategy) {}

// Assigns each asked item a cell of its own, so a choice that wants the same item twice needs two
// of them on the board. An item counts when it stands on an open cell and is not a generator; asks
// without such a cell go to missing, still ordered from the highest level down.
AutoplayPlanner::Reservation AutoplayPlanner::Reserve(const BoardView& board,
                                                      const std::vector<GridElementId>& items) const {
    Reservation result;
    // One flag per board cell, addressed through board.Index, which is how the other methods look
    // it up too.
    result.reserved.assign(board.Cells().size(), false);
    std::vector<GridElementId> order = items;
    // The dearest items first, so that a cheap ask never takes an item a dear one could use.
    std::stable_sort(order.begin(), order.end(),
                     [&](GridElementId a, GridElementId b) { return _chains.LevelOf(a) > _chains.LevelOf(b); });
    for (GridElementId item : order) {
        bool found = false;
        for (const BoardCellView& cell : board.Cells()) {
            const std::size_t index = board.Index(cell.position);
            if (cell.element != item || !cell.IsOpen() || cell.isGenerator || result.reserved[index]) continue;
            result.reserved[index] = true;
            found = true;
            break;
        }
        if (!found) result.missing.push_back(item);
    }
    return result;
}

// Finds the highest yield per tap toward the chain among open generators known to the catalog.
// Zero means that none of them helps, and in that case the generator output is left untouched, so
// callers must check the result first. Equal yields keep the earlier cell.
double AutoplayPlanner::BestYield(const PlannerState& state, int chain, int maxLevel,
                                  engine::Vec2Int* generator) const {
    double best = 0.0;
    for (const BoardCellView& cell : state.board->Cells()) {
        if (!cell.isGenerator || !cell.IsOpen()) continue;
        const GeneratorCatalog::Generator* g = _catalog.Find(cell.element);
        if (g == nullptr) continue;
        const double yield = GeneratorCatalog::YieldPerTap(*g, _chains, chain, maxLevel, state.fired);
        if (yield > best) {
            best = yield;
            if (generator != nullptr) *generator = cell.position;
        }
    }
    return best;
}

// Estimates the taps still needed for one side: existing lower items are credited first, and the
// rest is divided by the best yield. One missing item that has no chain or no yielding generator
// makes the whole side infinite. A side whose items are all on open cells costs 0.
double AutoplayPlanner::ChoiceCost(const PlannerState& state, int choice) const {
    const BoardView& board = *state.board;
    const auto& items = state.choices[static_cast<std::size_t>(choice)];
    // An empty list would otherwise sum to zero taps and look like the cheapest side.
    if (items.empty()) return INFINITE_COST;
    Reservation reservation = Reserve(board, items);

    // What stands on usable cells below each missing item's level is worth its value toward it;
    // the dearest missing items take their material first.
    std::vector<GridElementId> missing = reservation.missing;
    std::stable_sort(missing.begin(), missing.end(),
                     [&](GridElementId a, GridElementId b) { return _chains.LevelOf(a) > _chains.LevelOf(b); });
    // Starts from the reserved cells and grows as material is credited, so that no cell is counted
    // toward two items.
    std::vector<bool> used = reservation.reserved;
    double taps = 0.0;
    for (GridElementId item : missing) {
        const int chain = _chains.ChainOf(item);
        const int level = _chains.LevelOf(item);
        if (chain < 0) return INFINITE_COST;
        std::int64_t remaining = ItemChains::Value(level);
        // Walks down from the level just below the item, spending the most valuable material
        // first. If the item were worth 4 and one item worth 2 stood on the board, 2 would remain
        // for the lower levels or for taps.
        for (int k = level - 1; k >= 1 && remaining > 0; --k) {
            const GridElementId lower = _chains.ItemAt(chain, k);
            for (const BoardCellView& cell : board.Cells()) {
                const std::size_t index = board.Index(cell.position);
                // Stops at this level once one more item would overshoot the need, which keeps
                // remaining from going below zero.
                if (remaining < ItemChains::Value(k)) break;
                // Tests IsDropTarget, not IsOpen, because an item on a half-open cell can still be
                // merged onto and so counts as material.
                if (cell.element != lower || !cell.IsDropTarget() || used[index]) continue;
                used[index] = true;
                remaining -= ItemChains::Value(k);
            }
        }
        if (remaining <= 0) continue;
        const double yield = BestYield(state, chain, level, nullptr);
        if (yield <= 0.0) return INFINITE_COST;
        // With 3 units of value remaining and a yield of 0.5 per tap, this item adds 6 taps.
        taps += static_cast<double>(remaining) / yield;
    }
    return taps;
}

// Updates _target from the two costs. An existing pick is sticky, which keeps the bot from
// swinging between sides as costs shift a little from one call to the next; a first pick follows
// the strategy.
void AutoplayPlanner::PickTarget(const PlannerState& state, const std::array<double, 2>& costs) {
    const bool makeA = !std::isinf(costs[0]);
    const bool makeB = !std::isinf(costs[1]);
    if (_target >= 0) {
        const int other = 1 - _target;
        const double mine = costs[static_cast<std::size_t>(_target)];
        const double theirs = costs[static_cast<std::size_t>(other)];
        // With the other side out of reach there is nothing to switch to, so the pick stays even
        // if its own cost is infinite too.
        if (std::isinf(theirs)) return;
        // A side that cannot be made is left whatever the strategy; the cheapest one also leaves
        // for a clearly cheaper side.
        if (std::isinf(mine) || (_strategy == BotStrategy::Cheapest && theirs < mine * SWITCH_FRACTION)) {
            _target = other;
        }
        return;
    }
    if (!makeA && !makeB) return;  // Nothing to aim for yet; pick later when a generator opens.
    // With just one side possible the strategy has no say, and no random number is drawn.
    if (!makeA || !makeB) {
        _target = makeA ? 0 : 1;
        return;
    }
    // Returns the side that is cheaper by more than TIE_FRACTION, else tosses a coin. If the
    // fraction were 0.1, costs of 10 and 9.5 would tie, since 9.5 is not below 9. Two zero costs
    // tie as well.
    auto cheaper = [&] {
        if (costs[0] < costs[1] * (1.0 - TIE_FRACTION)) return 0;
        if (costs[1] < costs[0] * (1.0 - TIE_FRACTION)) return 1;
        return static_cast<int>(_random.Below(2));
    };
    switch (_strategy) {
        case BotStrategy::Cheapest:
            _target = cheaper();
            return;
        case BotStrategy::Random:
            _target = static_cast<int>(_random.Below(2));
            return;
        case BotStrategy::Badges: {
            // An earned badge gains nothing more: it ranks below any badge still to earn.
            auto rank = [&](int choice) {
                const auto c = static_cast<std::size_t>(choice);
                return state.badgeEarned[c] ? -1.0f : state.badgeProgress[c];
            };
            const float a = rank(0);
            const float b = rank(1);
            // Progress is a float, so near-equal ranks count as a tie and cost decides. Two earned
            // badges both rank -1 and end up here too.
            _target = std::abs(a - b) < 1e-4f ? cheaper() : (a > b ? 0 : 1);
            return;
        }
    }
}

// Runs in order of preference: press a lit go button, work toward the picked side, work toward the
// other one, merge freely if neither can be made, and finally wait.
BotAction AutoplayPlanner::Decide(const PlannerState& state) {
    auto pressGo = [](int choice) {
        BotAction action;
        action.kind = BotActionKind::PressGo;
        action.choice = choice;
        action.reason = "its items are on the board";
        return action;
    };
    // The cheapest strategy takes a lit button at once, before any cost is computed. The others
    // must settle on a target first, or they would take whichever side happened to be ready.
    if (_strategy == BotStrategy::Cheapest && (state.goLit[0] || state.goLit[1])) {
        int pick = state.goLit[0] ? 0 : 1;
        if (state.goLit[0] && state.goLit[1]) pick = _target >= 0 ? _target : static_cast<int>(_random.Below(2));
        return pressGo(pick);
    }

    const std::array<double, 2> costs{ChoiceCost(state, 0), ChoiceCost(state, 1)};
    PickTarget(state, costs);
    if (_target >= 0 && state.goLit[static_cast<std::size_t>(_target)]) return pressGo(_target);
    // _target is still negative here only when both costs are infinite, so a lit button is taken
    // without regard to strategy.
    if (_target < 0 && (state.goLit[0] || state.goLit[1])) return pressGo(state.goLit[0] ? 0 : 1);

    if (_target >= 0) {
        // PlanFor also returns a Wait when the items are in place but the button is unlit. That
        // counts as an action, so the other side is not tried in that case.
        if (auto action = PlanFor(state, _target)) return *action;
        const int other = 1 - _target;
        // Nothing to do toward the picked side: a player takes the other when it is ready.
        if (state.goLit[static_cast<std::size_t>(other)]) return pressGo(other);
        if (!std::isinf(costs[static_cast<std::size_t>(other)])) {
            if (auto action = PlanFor(state, other)) return *action;
        }
    }
    if (std::isinf(costs[0]) && std::isinf(costs[1])) {
        // Nothing to build toward yet. Merges cost no energy, and a merge may fire the game action
        // that opens a generator or a pool entry: merge up the lowest pair on the board, keeping
        // what either choice asks for.
        std::vector<GridElementId> asked = state.choices[0];
        asked.insert(asked.end(), state.choices[1].begin(), state.choices[1].end());
        const Reservation keep = Reserve(*state.board, asked);
        std::optional<BotAction> lowest;
        int lowestLevel = std::numeric_limits<int>::max();
        for (int chain = 0; chain < _chains.ChainCount(); ++chain) {
            // Passing the chain's length as the bound lets pairs up to one level below the top
            // merge; the top item itself is left alone.
            const int top = static_cast<int>(_chains.Chain(chain).size());
            auto merge = FindChainMerge(*state.board, keep.reserved, chain, top);
            if (!merge) continue;
            const int level = _chains.LevelOf(state.board->At(merge->from).element);
            // The strict comparison keeps the earlier chain when two chains offer pairs of the
            // same level.
            if (level < lowestLevel) {
                lowestLevel = level;
                lowest = merge;
            }
        }
        if (lowest) {
            lowest->reason = "while no choice can be made: merging costs nothing";
            return *lowest;
        }
    }
    BotAction wait;
    wait.kind = BotActionKind::Wait;
    wait.reason = std::isinf(costs[0]) && std::isinf(costs[1])
                      ? "no open generator gives what either choice asks for"
                      : "nothing on the board can be merged or tapped toward the choice";
    return wait;
}

// Looks for one step toward a choice: first a merge for any of its missing items, then a tap, or a
// refill or room for one. Returns nullopt when none of these is possible, which lets Decide turn
// to the other side.
std::optional<BotAction> AutoplayPlanner::PlanFor(const PlannerState& state, int choice) const {
    const BoardView& board = *state.board;
    const Reservation reservation = Reserve(board, state.choices[static_cast<std::size_t>(choice)]);
    if (reservation.missing.empty()) {
        BotAction wait;
        wait.kind = BotActionKind::Wait;
        wait.choice = choice;
        wait.reason = "the items stand on open cells but the go button is not lit";
        return wait;
    }
    std::vector<GridElementId> missing = reservation.missing;
    // Lowest level first, the reverse of ChoiceCost, so the item with the shortest way to go is
    // served first.
    std::stable_sort(missing.begin(), missing.end(),
                     [&](GridElementId a, GridElementId b) { return _chains.LevelOf(a) < _chains.LevelOf(b); });

    for (GridElementId item : missing) {
        const int chain = _chains.ChainOf(item);
        if (chain < 0) continue;
        // The item's own level is the bound, so for a level 3 item pairs of levels 1 and 2 may
        // merge but a pair of level 3 may not, as that would overshoot the ask.
        if (auto merge = FindChainMerge(board, reservation.reserved, chain, _chains.LevelOf(item))) {
            merge->choice = choice;
            merge->reason = "toward " + Name(item);
            return merge;
        }
    }

    // A separate pass, so that a merge for any missing item comes before a tap for the first one.
    for (GridElementId item : missing) {
        const int chain = _chains.ChainOf(item);
        if (chain < 0) continue;
        const int level = _chains.LevelOf(item);
        const double best = BestYield(state, chain, level, nullptr);
        if (best <= 0.0) continue;

        // Among the generators that give the chain nearly as well as the best, one whose item
        // lands on a usable cell; else the best one.
        std::optional<engine::Vec2Int> chosen;
        std::optional<engine::Vec2Int> fallback;
        double fallbackYield = 0.0;
        for (const BoardCellView& cell : board.Cells()) {
            if (!cell.isGenerator || !cell.IsOpen()) continue;
            const GeneratorCatalog::Generator* g = _catalog.Find(cell.element);
            if (g == nullptr) continue;
            const double yield = GeneratorCatalog::YieldPerTap(*g, _chains, chain, level, state.fired);
            if (yield <= 0.0) continue;
            if (yield > fallbackYield) {
                fallbackYield = yield;
                fallback = cell.position;
            }
            // With a best yield of 1.0, a generator giving 0.6 qualifies and one giving 0.4 does
            // not. The first that qualifies with a usable landing is chosen, not the strongest.
            if (yield < best * 0.5) continue;
            const auto landing = board.PredictLanding(cell.position);
            if (landing && board.At(*landing).IsDropTarget() && !chosen) chosen = cell.position;
        }
        // Checked after the yield test, so a refill is requested only when some open generator
        // could use the energy.
        if (state.energy <= 0) {
            BotAction refill;
            refill.kind = BotActionKind::Refill;
            refill.choice = choice;
            refill.reason = "out of energy";
            return refill;
        }
        if (chosen) {
            BotAction tap;
            tap.kind = BotActionKind::Tap;
            tap.choice = choice;
            tap.from = *chosen;
            tap.reason = "for " + Name(item);
            return tap;
        }
        // fallback is set here: best is above zero, and this loop applies the same generator tests
        // as BestYield. Changing one of the two without the other could leave it empty.
        if (auto room = FindRoom(board, reservation.reserved, *fallback, chain)) {
            room->choice = choice;
            return room;
        }
        // If the generator has no landing at all, tapping is skipped and the next missing item
        // gets its turn.
        if (board.PredictLanding(*fallback)) {
            BotAction tap;
            tap.kind = BotActionKind::Tap;
            tap.choice = choice;
            tap.from = *fallback;
            tap.reason = "for " + Name(item) + ", though it lands on a cell that is not open";
            return tap;
        }
    }
    return std::nullopt;
}

// Finds the lowest mergeable pair of a chain below the given level. The source must be open
// because it is dragged, while the target need only accept a drop. The action carries choice -1
// and no reason, which the caller fills in.
std::optional<BotAction> AutoplayPlanner::FindChainMerge(const BoardView& board, const std::vector<bool>& reserved,
                                                         int chain, int belowLevel) const {
    for (int level = 1; level < belowLevel; ++level) {
        const GridElementId item = _chains.ItemAt(chain, level);
        if (item == GridElementId::None || _chains.NextOf(item) == GridElementId::None) continue;
        std::optional<BotAction> best;
        int bestScore = std::numeric_limits<int>::max();
        for (const BoardCellView& source : board.Cells()) {
            if (source.element != item || !source.IsOpen() || reserved[board.Index(source.position)]) continue;
            for (const BoardCellView& target : board.Cells()) {
                if (&target == &source || target.element != item || !target.IsDropTarget() ||
                    reserved[board.Index(target.position)]) {
                    continue;
                }
                // Onto a half-open cell first (it opens), then onto an item at rest (the dragged
                // one flies to where the target is), then the shortest flight.
                const int score = (target.IsOpen() ? 100 : 0) + (target.moving ? 50 : 0) +
                                  KingDistance(source.position, target.position);
                if (score < bestScore) {
                    bestScore = score;
                    best = BotAction{BotActionKind::Merge, -1, source.position, target.position, {}};
                }
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

// Looks for a merge, or failing that a move, after which the generator's next item is predicted to
// land on a usable cell. Returns nullopt if no single step achieves that.
std::optional<BotAction> AutoplayPlanner::FindRoom(const BoardView& board, const std::vector<bool>& reserved,
                                                   engine::Vec2Int generator, int keepChain) const {
    auto landsWell = [&](const BoardView& after) {
        const auto landing = after.PredictLanding(generator);
        return landing && after.At(*landing).IsDropTarget();
    };

    // A merge of any two equal items frees the dragged one's cell; the nearest to the generator
    // first, lower levels before higher.
    std::optional<BotAction> best;
    int bestScore = std::numeric_limits<int>::max();
    for (const BoardCellView& source : board.Cells()) {
        if (source.element == GridElementId::None || source.isGenerator || !source.IsOpen() ||
            reserved[board.Index(source.position)] || _chains.NextOf(source.element) == GridElementId::None) {
            continue;
        }
        for (const BoardCellView& target : board.Cells()) {
            if (&target == &source || target.element != source.element || !target.IsDropTarget() ||
                reserved[board.Index(target.position)]) {
                continue;
            }
            // Plays the step out on a local view and asks for the landing again, since the freed
            // cell helps only if the prediction then falls on a usable one.
            BoardView after = board;
            after.At(source.position).element = GridElementId::None;
            after.At(target.position).element = _chains.NextOf(source.element);
            if (!landsWell(after)) continue;
            // Distance to the generator dominates: a level 2 source 1 cell away with a resting
            // target 3 cells off scores 100 + 20 + 3 = 123, ahead of a level 1 source 2 cells away
            // at 211 or more.
            const int score = KingDistance(source.position, generator) * 100 + _chains.LevelOf(source.element) * 10 +
                              (target.moving ? 5 : 0) + KingDistance(source.position, target.position);
            if (score < bestScore) {
                bestScore = score;
                best = BotAction{BotActionKind::Merge, -1, source.position, target.position, "to make room"};
            }
        }
    }
    if (best) return best;

    // Else move an item that the choice does not build on out of the generator's way, onto an
    // empty cell farther off (an open one keeps it usable).
    bestScore = std::numeric_limits<int>::max();
    for (const BoardCellView& source : board.Cells()) {
        if (source.element == GridElementId::None || source.isGenerator || !source.IsOpen() ||
            reserved[board.Index(source.position)] || _chains.ChainOf(source.element) == keepChain) {
            continue;
        }
        for (const BoardCellView& target : board.Cells()) {
            if (!target.IsEmpty() || !target.IsDropTarget()) continue;
            // Requires a strictly greater distance, so an item is not shuffled around the
            // generator at the same range.
            if (KingDistance(target.position, generator) <= KingDistance(source.position, generator)) continue;
            BoardView after = board;
            after.At(target.position).element = source.element;
            after.At(source.position).element = GridElementId::None;
            if (!landsWell(after)) continue;
            // The 1000 puts open targets ahead of the rest: a level 3 item next to the generator
            // scores 13 for an open cell and 1013 otherwise. How far it travels is not scored, so
            // the first target found wins a tie.
            const int score = (target.IsOpen() ? 0 : 1000) + KingDistance(source.position, generator) * 10 +
                              _chains.LevelOf(source.element);
            if (score < bestScore) {
                bestScore = score;
                best =
                    BotAction{BotActionKind::Move, -1, source.position, target.position, "out of the generator's way"};
            }
        }
    }
    return best;
}

}  // namespace game

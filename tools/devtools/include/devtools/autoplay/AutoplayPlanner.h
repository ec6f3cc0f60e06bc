#pragma once
// The bot's decisions: which choice to work for and the next move toward it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/autoplay/BoardView.h"
#include "devtools/autoplay/GeneratorCatalog.h"
#include "engine/math/Vec.h"
#include "game/board/ItemChains.h"
#include "game/config/GridElementId.h"
#include "game/utility/BotRandom.h"

namespace game {

class ConfigData;

/// How the bot picks the side of each event it works for.
enum class BotStrategy {
    /// The side whose items are cheapest to get from what stands on the board.
    Cheapest,
    /// The side whose badge, not earned yet, has the most progress (a badge collector).
    Badges,
    /// A side drawn at random among the ones the open generators can make.
    Random,
};

std::string_view ToString(BotStrategy strategy);
/// The strategy named "cheapest", "badges" or "random"; nothing for another name.
std::optional<BotStrategy> ParseBotStrategy(std::string_view name);

/// What the bot sees when it decides: the board, the energy, the two choices of the event on
/// screen (their items, `None` left out) and whether each choice's go button is lit.
struct PlannerState {
    const BoardView* board = nullptr;
    std::int32_t energy = 0;
    std::array<std::vector<GridElementId>, 2> choices;
    std::array<bool, 2> goLit{false, false};
    /// Progress of the badge each choice adds to, before it is chosen (1.0 is a full badge).
    std::array<float, 2> badgeProgress{0.0f, 0.0f};
    /// Whether that badge is earned already.
    std::array<bool, 2> badgeEarned{false, false};
    /// Whether a game action has fired (pool entries held back until then are not counted).
    GeneratorCatalog::FiredFn fired;
};

enum class BotActionKind {
    /// Press the go button of `choice`.
    PressGo,
    /// Tap the generator at `from`.
    Tap,
    /// Drag the item at `from` onto the equal item at `to`.
    Merge,
    /// Drag the item at `from` into the empty cell `to`, out of a generator's way.
    Move,
    /// Press the energy refill button.
    Refill,
    /// Nothing useful to do now: let time run.
    Wait,
};

struct BotAction {
    BotActionKind kind = BotActionKind::Wait;
    int choice = -1;
    engine::Vec2Int from;
    engine::Vec2Int to;
    /// Why, in a few words (shown when a run gets stuck).
    std::string reason;
};

/// Plans as a sensible player does. With the cheapest strategy it works for the choice whose items
/// are cheapest to get from what stands on the board (counting items by level along their chains,
/// taps by what the open generators give) and keeps to it unless the other becomes clearly cheaper;
/// with the others it keeps to the side it picked for the event unless that side cannot be made.
/// Each step does the first of: press a lit go button (with the cheapest strategy either one, else
/// the picked side's); merge two equal items of a needed chain below the needed
/// level (lowest level first, onto a half-open cell when it can, to uncover the board); tap the
/// generator that gives most of the needed chain, when its item would land on a usable cell;
/// otherwise make room near it (merge clutter, or move an item out of its way); press refill when
/// a tap is due and energy is 0; else wait.
class AutoplayPlanner {
public:
    /// Costs within this fraction of each other count as a tie, broken by the bot's random draw.
    static constexpr double TIE_FRACTION = 0.1;
    /// The bot leaves its choice for the other only when that one costs less than this share.
    static constexpr double SWITCH_FRACTION = 0.6;

    AutoplayPlanner(const ConfigData& config, std::uint64_t seed, BotStrategy strategy = BotStrategy::Cheapest);

    BotAction Decide(const PlannerState& state);
    /// Expected taps still needed for the choice; infinity when the open generators cannot make
    /// one of its items.
    double ChoiceCost(const PlannerState& state, int choice) const;

    /// The items of the choice that do not stand on open cells (each open item serves one ask).
    std::vector<GridElementId> MissingItems(const BoardView& board, const std::vector<GridElementId>& items) const {
        return Reserve(board, items).missing;
    }

    /// The choice the bot works for (0 for A, 1 for B), -1 before it has picked one.
    int TargetChoice() const { return _target; }
    /// The event on screen changed: pick afresh.
    void OnEventChanged() { _target = -1; }

    const ItemChains& Chains() const { return _chains; }
    const GeneratorCatalog& Catalog() const { return _catalog; }

private:
    struct Reservation {
        /// Cells whose items the choice takes as they are, by board index.
        std::vector<bool> reserved;
        /// Items of the choice not standing on an open cell yet.
        std::vector<GridElementId> missing;
    };

    Reservation Reserve(const BoardView& board, const std::vector<GridElementId>& items) const;
    /// Picks the side to work for, or switches it, as the strategy says.
    void PickTarget(const PlannerState& state, const std::array<double, 2>& costs);
    std::optional<BotAction> PlanFor(const PlannerState& state, int choice) const;
    std::optional<BotAction> FindChainMerge(const BoardView& board, const std::vector<bool>& reserved, int chain,
                                            int belowLevel) const;
    /// A merge or a move that frees a usable landing cell next to the generator.
    std::optional<BotAction> FindRoom(const BoardView& board, const std::vector<bool>& reserved,
                                      engine::Vec2Int generator, int keepChain) const;
    /// Level-1 items of the chain up to maxLevel that one tap of the best open generator gives.
    double BestYield(const PlannerState& state, int chain, int maxLevel, engine::Vec2Int* generator) const;

    ItemChains _chains;
    GeneratorCatalog _catalog;
    mutable BotRandom _random;
    BotStrategy _strategy;
    int _target = -1;
};

}  // namespace game

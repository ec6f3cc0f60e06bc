#pragma once
// The board's lookups in the configuration: level layout, element kinds, recipes, generator pools.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/config/GridCellStatePosition.h"
#include "game/config/GridElementId.h"
#include "game/config/GridElementPosition.h"
#include "game/config/GridElementType.h"
#include "qmodules/events/Subscription.h"

namespace game {

class GameActionTriggeredEvent;
class GameActionsService;
class GeneratorResultPools;
class IConfigService;
class IRandomSource;

/// Plain object built once at start-up. Its only state is fixed after construction; it listens
/// for fired game actions from construction to destruction and turns them into generator unlocks.
class MergeGridService {
public:
    /// gameActionsService may be nullptr: then every pool entry that waits for a game action
    /// stays held back. randomSource nullptr draws from the engine's seeded generator.
    MergeGridService(const IConfigService& configService, const GameActionsService* gameActionsService,
                     IRandomSource* randomSource = nullptr);
    ~MergeGridService();
    MergeGridService(const MergeGridService&) = delete;
    MergeGridService& operator=(const MergeGridService&) = delete;

    /// Elements and cell states of the board's level (the first level record); empty without one.
    const std::vector<GridElementPosition>& GetCurrentLevelInitialGridElementPositions() const;
    const std::vector<GridCellStatePosition>& GetCurrentLevelInitialGridCellStatePosition() const;
    /// The kind of the first `gridElementSettings` record of the identifier; `Item` without one.
    game::GridElementType GetGridElementTypeFromId(game::GridElementId gridElementId) const;

    /// Stores every recipe under both orders; a later recipe for a pair replaces an earlier one.
    void InitializeMergeablePairs();
    /// The merge result of the pair in either order; false and `None` when no recipe names it.
    bool TryGetGridElementMergeResult(game::GridElementId gridElementId1, game::GridElementId gridElementId2,
                                      game::GridElementId& resultGridElementId) const;
    /// `fadeNonMergeElementsOnElementDrag` of the settings record; false without one.
    bool IsFadeNonMergeElementsOnElementDragActive() const;

    /// An item drawn from the generator's pool; false and `None` when the generator has no
    /// record or its pool nothing to draw.
    bool TryGetGeneratorResult(game::GridElementId generatorGridElementId, game::GridElementId& resultGridElementId);
    /// The pool of the first generator record of the identifier; false and empty without one.
    bool TryGetGeneratorResultPool(game::GridElementId generatorGridElementId, std::string& generatorResultPool) const;
    /// A weighted draw among the pool's entries that are unlocked.
    bool TryGetGridElementFromGeneratorResultPool(std::string_view generatorResultPoolId,
                                                  game::GridElementId& resultGridElementId);
    /// Whether a pool entry may be drawn: it waits for no game action, or that one has fired.
    bool IsPoolEntryUnlocked(const GeneratorResultPools& entry) const;

    /// Publishes a `GeneratorUnlockedEvent` for every generator record unlocked by the game action.
    void OnGameActionTriggeredEvent(const GameActionTriggeredEvent& e);

private:
    static std::uint64_t PairKey(game::GridElementId first, game::GridElementId second);

    const IConfigService& _configService;
    const GameActionsService* _gameActionsService;
    IRandomSource* _randomSource;
    std::int32_t _currentMergeGridLevel = 0;
    std::unordered_map<std::uint64_t, game::GridElementId> _mergeablePairs;
    // Reused by every draw, so that a tap allocates nothing once the largest pool has been seen.
    std::vector<const GeneratorResultPools*> _candidates;
    // Last, so that the bus lets go of the service before anything it reads goes.
    qmodules::events::Subscription _gameActionTriggered;
};

}  // namespace game

/*
 * Answers the board's questions from the configuration: the starting layout, an element's type,
 * what two elements merge into and what a generator yields. The constructor copies the recipes
 * into a hash table keyed by an ordered pair of ids, and merge lookups read that table alone,
 * while the other answers go back to the configuration on each call. A generator draw finds the
 * generator's pool, gathers the unlocked entries of it and makes a weighted choice through the
 * random source. The service also listens for triggered game actions and announces the generators
 * that an action unlocks.
 */
#include "game/board/MergeGridService.h"

#include <span>

#include "engine/log/Log.h"
#include "game/board/GeneratorUnlockedEvent.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/GameActionTriggeredEvent.h"
#include "game/life/GameActionsService.h"
#include "game/utility/EngineRandomSource.h"
#include "game/utility/RandomUtility.h"
#include "qmodules/events/EventBus.h"

namespace game {
namespace {

// The level getters return references, so their empty answers need objects that outlive the call.
const std::vector<GridElementPosition> NO_ELEMENT_POSITIONS;
const std::vector<GridCellStatePosition> NO_CELL_STATE_POSITIONS;

}  // namespace

// A null random source selects the shared engine one, so the draw can dereference the pointer
// without a test. The configuration service is kept as a reference and must outlive this object.
MergeGridService::MergeGridService(const IConfigService& configService, const GameActionsService* gameActionsService,
                                   IRandomSource* randomSource)
    : _configService(configService),
      _gameActionsService(gameActionsService),
      _randomSource(randomSource != nullptr ? randomSource : &EngineRandomSource::Shared()) {
    InitializeMergeablePairs();
    const ConfigData* config = _configService.ConfigData();
    // Construction goes on after the error: the level getters then return their empty lists.
    if (config == nullptr || config->levelSettings.empty()) {
        engine::log::Error("board: the configuration has no level record, so the board starts empty");
    }
    _gameActionTriggered = qmodules::events::EventBus::singleton().Subscribe(
        qmodules::events::MakeCallback<&MergeGridService::OnGameActionTriggeredEvent>(this));
}

MergeGridService::~MergeGridService() = default;

// The reference points into the configuration's own level record, so it is good only as long as
// that record stays in place.
const std::vector<GridElementPosition>& MergeGridService::GetCurrentLevelInitialGridElementPositions() const {
    const ConfigData* config = _configService.ConfigData();
    if (config == nullptr || _currentMergeGridLevel >= static_cast<std::int32_t>(config->levelSettings.size())) {
        return NO_ELEMENT_POSITIONS;
    }
    return config->levelSettings[static_cast<std::size_t>(_currentMergeGridLevel)].gridElementsPositions;
}

const std::vector<GridCellStatePosition>& MergeGridService::GetCurrentLevelInitialGridCellStatePosition() const {
    const ConfigData* config = _configService.ConfigData();
    if (config == nullptr || _currentMergeGridLevel >= static_cast<std::int32_t>(config->levelSettings.size())) {
        return NO_CELL_STATE_POSITIONS;
    }
    return config->levelSettings[static_cast<std::size_t>(_currentMergeGridLevel)].gridCellStatePositions;
}

// The first record with the id decides, and an id without a record counts as an Item.
GridElementType MergeGridService::GetGridElementTypeFromId(GridElementId gridElementId) const {
    if (const ConfigData* config = _configService.ConfigData()) {
        for (const GridElementSettings& settings : config->gridElementSettings) {
            if (settings.gridElementId == gridElementId) return settings.gridElementType;
        }
    }
    return GridElementType::Item;
}

// The first id fills the high 32 bits and the second the low 32, so 3 and 5 give 3 * 4294967296 +
// 5 = 12884901893, while 5 and 3 give another key. The inner casts to 32 bits keep a negative
// value from spreading its sign into the other half.
std::uint64_t MergeGridService::PairKey(GridElementId first, GridElementId second) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) | static_cast<std::uint32_t>(second);
}

void MergeGridService::InitializeMergeablePairs() {
    _mergeablePairs.clear();
    const ConfigData* config = _configService.ConfigData();
    if (config == nullptr) return;
    for (const RecipeSettings& recipe : config->recipeSettings) {
        // Both orders are stored so that a lookup needs one probe, whichever element was dragged.
        // Assigning means that a later recipe for the same pair replaces an earlier one.
        _mergeablePairs.insert_or_assign(PairKey(recipe.firstGridElementId, recipe.secondGridElementId),
                                         recipe.resultGridElementId);
        _mergeablePairs.insert_or_assign(PairKey(recipe.secondGridElementId, recipe.firstGridElementId),
                                         recipe.resultGridElementId);
    }
}

bool MergeGridService::TryGetGridElementMergeResult(GridElementId gridElementId1, GridElementId gridElementId2,
                                                    GridElementId& resultGridElementId) const {
    auto it = _mergeablePairs.find(PairKey(gridElementId1, gridElementId2));
    if (it == _mergeablePairs.end()) {
        resultGridElementId = GridElementId::None;
        return false;
    }
    resultGridElementId = it->second;
    return true;
}

bool MergeGridService::IsFadeNonMergeElementsOnElementDragActive() const {
    const ConfigData* config = _configService.ConfigData();
    const Settings* settings = config != nullptr ? config->Settings() : nullptr;
    return settings != nullptr && settings->fadeNonMergeElementsOnElementDrag;
}

// The result is written on both paths: None goes with false, so a caller never keeps a stale id.
bool MergeGridService::TryGetGeneratorResult(GridElementId generatorGridElementId, GridElementId& resultGridElementId) {
    std::string pool;
    if (TryGetGeneratorResultPool(generatorGridElementId, pool) &&
        TryGetGridElementFromGeneratorResultPool(pool, resultGridElementId)) {
        return true;
    }
    resultGridElementId = GridElementId::None;
    return false;
}

bool MergeGridService::TryGetGeneratorResultPool(GridElementId generatorGridElementId,
                                                 std::string& generatorResultPool) const {
    if (const ConfigData* config = _configService.ConfigData()) {
        for (const GeneratorSettings& generator : config->generatorSettings) {
            if (generator.generatorGridElementId == generatorGridElementId) {
                generatorResultPool = generator.generatorResultPool;
                return true;
            }
        }
    }
    generatorResultPool.clear();
    return false;
}

// An entry that names no action is open from the start. One that names an action stays closed
// until the action has been counted once, and also when there is no actions service to ask.
bool MergeGridService::IsPoolEntryUnlocked(const GeneratorResultPools& entry) const {
    if (entry.unlockGameAction.empty()) return true;
    return _gameActionsService != nullptr && _gameActionsService->TimesTriggered(entry.unlockGameAction) >= 1;
}

bool MergeGridService::TryGetGridElementFromGeneratorResultPool(std::string_view generatorResultPoolId,
                                                                GridElementId& resultGridElementId) {
    resultGridElementId = GridElementId::None;
    const ConfigData* config = _configService.ConfigData();
    if (config == nullptr) return false;
    // The candidate list is a member, so its storage is reused from draw to draw. It holds
    // pointers into the configuration and has to be refilled for each draw, because unlocks change
    // which entries qualify.
    _candidates.clear();
    for (const GeneratorResultPools& entry : config->generatorResultPools) {
        if (entry.poolId == generatorResultPoolId && IsPoolEntryUnlocked(entry)) _candidates.push_back(&entry);
    }
    if (_candidates.empty()) return false;
    const auto* chosen = RandomUtility::GetWeightedRandom(
        std::span<const GeneratorResultPools* const>(_candidates),
        [](const GeneratorResultPools* entry) { return entry->weight; }, *_randomSource);
    if (chosen == nullptr) {
        engine::log::Warn(
            "board: the unlocked entries of pool \"{}\" have weights that sum to no usable total; "
            "nothing is drawn",
            generatorResultPoolId);
        return false;
    }
    // The draw returns a pointer to the chosen list element, which is itself a pointer to the
    // entry, hence the double dereference.
    resultGridElementId = (*chosen)->gridElementId;
    return true;
}

// One event goes out for each generator record that names the action. Nothing is remembered here,
// so the same action triggered again announces the same generators again.
void MergeGridService::OnGameActionTriggeredEvent(const GameActionTriggeredEvent& e) {
    const ConfigData* config = _configService.ConfigData();
    if (config == nullptr) return;
    const std::string& id = e.GameActionTriggeredInfo().Id();
    for (const GeneratorSettings& generator : config->generatorSettings) {
        if (!generator.unlockGameAction.empty() && generator.unlockGameAction == id) {
            qmodules::events::EventBus::singleton().Send(GeneratorUnlockedEvent(generator.generatorGridElementId));
        }
    }
}

}  // namespace game

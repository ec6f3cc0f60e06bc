/*
 * Counts what happens in a run and fires the configured game actions whose thresholds those counts
 * meet. Each bus handler turns its event into an action type and an id and passes both to
 * CheckDefinedGameAction, which counts first, then collects the due records, then triggers them.
 * Triggering raises a fired count per action id and announces the action on the bus. The lookup by
 * type holds pointers into the configuration's own list, so that list must stay in place until
 * ProcessConfig builds the lookup again.
 */
#include "game/life/GameActionsService.h"

#include <limits>
#include <set>

#include "engine/log/Log.h"
#include "game/board/GridElementCreatedWithGeneratorEvent.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/GameActionTriggeredEvent.h"
#include "game/life/LifeProgressedEvent.h"
#include "qmodules/events/EventBus.h"

namespace game {

namespace {

// Counts only grow; at the top of the range they stay there rather than wrap to negative
// numbers that would make every threshold test fail for the rest of the run.
void Increment(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

const std::vector<GameActionSettings>* ConfiguredGameActions(const IConfigService& configService) {
    const ConfigData* config = configService.ConfigData();
    return config != nullptr ? &config->gameActionSettings : nullptr;
}

// The authoring check rejects these; a text that slipped past it still runs, with a word in the log.
void ReportConfigProblems(const std::vector<GameActionSettings>& gameActions) {
    std::set<std::string, std::less<>> seen;
    for (const GameActionSettings& gameAction : gameActions) {
        // The insertion fails for an id already seen, so an id used three times is reported twice.
        if (!seen.insert(gameAction.id).second) {
            engine::log::Warn("game action \"{}\" is configured more than once; its records share one fired count",
                              gameAction.id);
        }
        if (!IsDefined(gameAction.type) || gameAction.type == GameActionType::None) {
            engine::log::Warn("game action \"{}\" counts {}, which is no kind of action, so it never fires",
                              gameAction.id, ToString(gameAction.type));
        }
    }
}

}  // namespace

// Problems are reported here and not in ProcessConfig, so a new run does not log them again. The
// subscriptions come last, when the tables that the handlers read are filled.
GameActionsService::GameActionsService(const IConfigService& configService) : _configService(configService) {
    if (const auto* gameActions = ConfiguredGameActions(_configService)) ReportConfigProblems(*gameActions);
    ProcessConfig();
    auto& bus = qmodules::events::EventBus::singleton();
    using qmodules::events::MakeCallback;
    _subscriptions.push_back(
        bus.Subscribe(MakeCallback<&GameActionsService::OnGridElementCreatedWithGeneratorEvent>(this)));
    _subscriptions.push_back(
        bus.Subscribe(MakeCallback<&GameActionsService::OnGridElementCreatedWithMergeEvent>(this)));
    _subscriptions.push_back(bus.Subscribe(MakeCallback<&GameActionsService::OnLifeProgressedEvent>(this)));
}

GameActionsService::~GameActionsService() = default;

// Rebuilds all three tables from nothing, which is why a reset for a new run needs no more than
// this call. Without a configuration the types still get their empty entries, and no action can
// fire.
void GameActionsService::ProcessConfig() {
    _gameActionsTimesTriggered.clear();
    _gameActionsByType.clear();
    _gameActionTimesChecked.clear();
    for (const auto& [member, name] : EnumMembers<GameActionType>::members) {
        _gameActionsByType[member];
        // The entry under NoneString is the total for the type, whatever the id; ids get their own
        // entries when they are first counted.
        _gameActionTimesChecked[member] = CountsById{{std::string(NoneString), 0}};
    }
    const auto* gameActions = ConfiguredGameActions(_configService);
    if (gameActions == nullptr) return;
    for (const GameActionSettings& gameAction : *gameActions) {
        // Records stay in configuration order within their type, and that order later decides
        // which fires first.
        _gameActionsByType[gameAction.type].push_back(&gameAction);
        // A repeated id finds its entry already there, so records with the same id add to one
        // count.
        _gameActionsTimesTriggered.try_emplace(gameAction.id, 0);
    }
}

void GameActionsService::ResetForNewRun() { ProcessConfig(); }

std::int32_t GameActionsService::TimesTriggered(std::string_view gameActionId) const {
    auto it = _gameActionsTimesTriggered.find(gameActionId);
    return it == _gameActionsTimesTriggered.end() ? 0 : it->second;
}

// Passing NoneString asks for the total of the type. A type or id that was never counted gives 0
// and is not added to the table.
std::int32_t GameActionsService::TimesChecked(GameActionType gameActionType, std::string_view specificId) const {
    auto kind = _gameActionTimesChecked.find(gameActionType);
    if (kind == _gameActionTimesChecked.end()) return 0;
    auto it = kind->second.find(specificId);
    return it == kind->second.end() ? 0 : it->second;
}

// The third stage is tested first, so it wins when the actions of both stages have fired, and also
// when the second was skipped. An empty action id in the settings means that stage cannot be
// reached.
CharacterStage GameActionsService::ReachedCharacterStage() const {
    const ConfigData* config = _configService.ConfigData();
    const Settings* settings = config != nullptr ? config->Settings() : nullptr;
    if (settings == nullptr) return CharacterStage::First;
    if (!settings->characterThirdStage.empty() && HasTriggered(settings->characterThirdStage)) {
        return CharacterStage::Third;
    }
    if (!settings->characterSecondStage.empty() && HasTriggered(settings->characterSecondStage)) {
        return CharacterStage::Second;
    }
    return CharacterStage::First;
}

// Counting ids A, A and B leaves a total of 3, with 2 for A and 1 for B.
void GameActionsService::IncrementTimesGameActionIsChecked(GameActionType gameActionType, std::string_view specificId) {
    CountsById& counts = _gameActionTimesChecked[gameActionType];
    Increment(counts[std::string(NoneString)]);
    // Without this test a check that has no id would raise the total twice.
    if (specificId != NoneString) {
        auto it = counts.find(specificId);
        if (it == counts.end()) it = counts.emplace(std::string(specificId), 0).first;
        Increment(it->second);
    }
}

// A value of 0 passes at every check. With a value of 3, the action passes at the third check
// only, or at the third and all later ones when higher counts are allowed.
bool GameActionsService::PassesThreshold(const GameActionSettings& gameAction, std::int32_t n) {
    if (gameAction.value == 0) return true;
    return gameAction.valueCanBeHigher ? n >= gameAction.value : n == gameAction.value;
}

// The count is raised before any threshold is tested, so the first occurrence is compared as 1. It
// is raised even when no action is configured for the type.
void GameActionsService::CheckDefinedGameAction(GameActionType gameActionType, std::string_view idToCheck) {
    IncrementTimesGameActionIsChecked(gameActionType, idToCheck);

    auto kind = _gameActionsByType.find(gameActionType);
    if (kind == _gameActionsByType.end() || kind->second.empty()) return;
    const std::vector<const GameActionSettings*>& gameActions = kind->second;

    const std::int32_t specificCount = TimesChecked(gameActionType, idToCheck);
    const std::int32_t totalCount = TimesChecked(gameActionType, NoneString);

    // Collected before any firing, so what fires depends only on the counts of this action.
    std::vector<const GameActionSettings*> due;
    for (const GameActionSettings* gameAction : gameActions) {
        // A record may name an element by id or by type, and either match makes it specific. Empty
        // fields are ruled out first because they mean "not set" and must not match.
        const bool specific = (!gameAction->gridElementId.empty() && gameAction->gridElementId == idToCheck) ||
                              (!gameAction->gridElementType.empty() && gameAction->gridElementType == idToCheck);
        if (specific && PassesThreshold(*gameAction, specificCount)) due.push_back(gameAction);
    }
    // Records that name no element are held against the total, so five different elements can meet
    // a value of 5. They are added after the specific ones and therefore fire after them. A record
    // naming some other element lands in neither group.
    for (const GameActionSettings* gameAction : gameActions) {
        const bool general = gameAction->gridElementId.empty() && gameAction->gridElementType.empty();
        if (general && PassesThreshold(*gameAction, totalCount)) due.push_back(gameAction);
    }
    for (const GameActionSettings* gameAction : due) TriggerGameAction(*gameAction);
}

void GameActionsService::TriggerGameAction(const GameActionSettings& gameActionSettings) {
    // Raised before the event goes out, so a listener asking for the fired count gets one that
    // includes this firing.
    Increment(_gameActionsTimesTriggered[gameActionSettings.id]);
    qmodules::events::EventBus::singleton().Send(GameActionTriggeredEvent(GameActionTriggeredInfo(gameActionSettings)));
}

void GameActionsService::OnGridElementCreatedWithGeneratorEvent(const GridElementCreatedWithGeneratorEvent& e) {
    CheckDefinedGameAction(GameActionType::GridElementCreatedWithGenerator, ToString(e.CreatedGridElementId()));
}

void GameActionsService::OnGridElementCreatedWithMergeEvent(const GridElementCreatedWithMergeEvent& e) {
    CheckDefinedGameAction(GameActionType::GridElementCreatedWithMerge, ToString(e.CreatedGridElementId()));
}

void GameActionsService::OnLifeProgressedEvent(const LifeProgressedEvent& e) {
    // Progress in life carries no element id, so only the total of the chosen type goes up.
    CheckDefinedGameAction(e.IsNeed() ? GameActionType::NeedCompleted : GameActionType::EventCompleted, NoneString);
}

}  // namespace game

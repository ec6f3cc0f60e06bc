#pragma once
// Counts the player's actions and fires the configured game actions that they make due.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/GameActionSettings.h"
#include "game/config/GameActionType.h"
#include "qmodules/events/Subscription.h"

namespace game {

class IConfigService;
class GridElementCreatedWithGeneratorEvent;
class GridElementCreatedWithMergeEvent;
class LifeProgressedEvent;

/// The character looks that game actions switch to (the first look needs none).
enum class CharacterStage : std::int32_t {
    First = 1,
    Second = 2,
    Third = 3,
};

/// Process-wide counter of player actions by kind and item. When a configured game action
/// reaches its count it fires: its fired count grows and a `GameActionTriggeredEvent` is
/// published. Listens on the bus from construction to destruction.
class GameActionsService {
public:
    /// Key of the per-kind total, and the identifier of actions that concern no particular item.
    static constexpr std::string_view NoneString = "None";

    using TimesTriggeredMap = std::map<std::string, std::int32_t, std::less<>>;

    /// Reads the game actions of the configuration and starts listening.
    explicit GameActionsService(const IConfigService& configService);
    ~GameActionsService();
    GameActionsService(const GameActionsService&) = delete;
    GameActionsService& operator=(const GameActionsService&) = delete;

    /// Fired count of every configured game action, by name; 0 until it fires.
    const TimesTriggeredMap& GameActionsTimesTriggered() const { return _gameActionsTimesTriggered; }
    /// Fired count of the named game action; 0 for a name that is not configured.
    std::int32_t TimesTriggered(std::string_view gameActionId) const;
    /// Whether the named game action has fired at least once in this run.
    bool HasTriggered(std::string_view gameActionId) const { return TimesTriggered(gameActionId) > 0; }
    /// Actions of the kind counted so far: all of them for `NoneString`, else those with that item.
    std::int32_t TimesChecked(GameActionType gameActionType, std::string_view specificId = NoneString) const;

    /// The latest character look whose game action (`characterSecondStage`, `characterThirdStage`
    /// of the settings) has fired in this run.
    CharacterStage ReachedCharacterStage() const;

    /// Builds the empty counts and the game actions by kind, in configuration order.
    void ProcessConfig();

    /// Counts one action of the kind, then fires what it makes due: the game actions filtered to
    /// idToCheck first, then the unfiltered ones, each group in configuration order.
    void CheckDefinedGameAction(GameActionType gameActionType, std::string_view idToCheck);
    /// Counts one action of the kind in its total and, for an item, in that item's count.
    void IncrementTimesGameActionIsChecked(GameActionType gameActionType, std::string_view specificId);
    /// Counts one firing of the game action and publishes it.
    void TriggerGameAction(const game::GameActionSettings& gameActionSettings);

    /// Back to the counts of a fresh start, for a new run: nothing counted, nothing fired.
    /// Publishes nothing.
    void ResetForNewRun();

    void OnGridElementCreatedWithGeneratorEvent(const GridElementCreatedWithGeneratorEvent& e);
    void OnGridElementCreatedWithMergeEvent(const GridElementCreatedWithMergeEvent& e);
    void OnLifeProgressedEvent(const LifeProgressedEvent& e);

private:
    using CountsById = std::map<std::string, std::int32_t, std::less<>>;

    /// Whether a count of n fires the game action.
    static bool PassesThreshold(const game::GameActionSettings& gameAction, std::int32_t n);

    TimesTriggeredMap _gameActionsTimesTriggered;
    std::map<GameActionType, std::vector<const game::GameActionSettings*>> _gameActionsByType;
    std::map<GameActionType, CountsById> _gameActionTimesChecked;
    const IConfigService& _configService;
    // Last, so that the bus lets go of the service before anything it reads goes.
    std::vector<qmodules::events::Subscription> _subscriptions;
};

}  // namespace game

/*
 * Drives the game action service through the event bus, as the game does, and records which
 * configured actions fire. The service counts each kind of player action, in total and per item,
 * and compares the count with an action's value. The first tests use small configurations written
 * in place; the last ones play whole runs on the packaged configuration. Firings are read straight
 * after each send, so the tests rely on the bus delivering before Send returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LifeTestSupport.h"
#include "game/board/GridElementCreatedWithGeneratorEvent.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/life/GameActionsService.h"
#include "game/life/LifeProgressedEvent.h"

namespace game {
namespace {

using testing::FiredGameActions;
using testing::ReadConfig;
using testing::TestConfigService;

// One player action as the bus brings it to the service.
enum class Act { Generated, Merged, Need, Event };

// The item matters for Generated and Merged; Need and Event leave it at None and Play ignores it.
struct Step {
    Act act;
    GridElementId item = GridElementId::None;
};

// Needs and events travel as the same event type and differ in its flag: true for a need, false
// for an event.
void Play(const Step& step) {
    auto& bus = qmodules::events::EventBus::singleton();
    switch (step.act) {
        case Act::Generated:
            bus.Send(GridElementCreatedWithGeneratorEvent(step.item));
            break;
        case Act::Merged:
            bus.Send(GridElementCreatedWithMergeEvent(step.item));
            break;
        case Act::Need:
            bus.Send(LifeProgressedEvent(true));
            break;
        case Act::Event:
            bus.Send(LifeProgressedEvent(false));
            break;
    }
}

// One record of gameActionSettings. The kind is written as its number, which also lets a test
// write a number that is no member of the enum. An empty gridElementId and gridElementType make a
// general action, which counts every item of its kind.
nlohmann::json GameAction(const std::string& id, GameActionType type, const std::string& gridElementId, int value,
                          bool valueCanBeHigher, const std::string& gridElementType = "") {
    return {{"id", id},
            {"type", static_cast<int>(type)},
            {"gridElementType", gridElementType},
            {"gridElementId", gridElementId},
            {"value", value},
            {"valueCanBeHigher", valueCanBeHigher}};
}

// Goes through the JSON reader, so the records are made as they are for a real configuration. An
// empty list gives an empty array.
TestConfigService ConfigWith(std::vector<nlohmann::json> gameActions) {
    return TestConfigService(ReadConfig({{"variant", "test"}, {"gameActionSettings", gameActions}}));
}

constexpr GridElementId Bread = GridElementId::Food_Lv1_Bread;
// The filters in the records are compared with the enumerator's name, so a filter text has to
// repeat its spelling letter for letter.
constexpr GridElementId Sandwich = GridElementId::Food_Lv2_Sandwitch;
constexpr GridElementId Pizza = GridElementId::Food_Lv3_Pizza;
constexpr GridElementId Beach = GridElementId::Active_Lv1_Beach;
constexpr GridElementId Sheet = GridElementId::Professional_Lv1_SingleSheet;

const Step MergedPizza{Act::Merged, Pizza};
const Step Need{Act::Need};
const Step Event{Act::Event};

// One game action, a run of actions, and on which of them it fires: '1' fired, '0' not.
struct FiringCase {
    const char* name;
    nlohmann::json gameAction;
    std::vector<Step> steps;
    // Holds one character for each step, so its length has to equal the number of steps.
    std::string fires;
};

void PrintTo(const FiringCase& c, std::ostream* out) { *out << c.name; }

class GameActionFiring : public ::testing::TestWithParam<FiringCase> {};

// Plays one step at a time and adds one digit for it, so the pattern shows when the action fired
// and not just how often. Each case names its action "x", which the final check of the fired count
// depends on.
TEST_P(GameActionFiring, FiresOnTheActionsItsCountMakesDue) {
    const FiringCase& c = GetParam();
    TestConfigService config = ConfigWith({c.gameAction});
    // Made after the configuration and so destroyed before it. The events it sends point at
    // records inside that configuration.
    GameActionsService service(config);
    FiredGameActions fired;
    std::string pattern;
    for (const Step& step : c.steps) {
        Play(step);
        // Take hands over the firings since the last call and empties the list, so each step sees
        // its own.
        const auto ids = fired.Take();
        ASSERT_LE(ids.size(), 1u) << "a game action fires at most once per action";
        pattern += ids.empty() ? '0' : '1';
    }
    EXPECT_EQ(pattern, c.fires);
    EXPECT_EQ(service.TimesTriggered("x"), static_cast<int>(std::count(c.fires.begin(), c.fires.end(), '1')));
}

// With value 2 the counts 1, 2, 3, 4 fire at the second alone ("0100"), or from the second on when
// the value can be higher ("0111"). Value 0 fires on every action of the kind. With value 3, the
// run event, need, need, event, need, event, event reaches its third event at the sixth step,
// hence "0000010". A filter that differs in case matches nothing, and an item number without a
// name is compared as its digits, "123".
INSTANTIATE_TEST_SUITE_P(
    Cases, GameActionFiring,
    ::testing::Values(
        FiringCase{"ExactlyAtValueFiresOnce",
                   GameAction("x", GameActionType::GridElementCreatedWithMerge, "Food_Lv3_Pizza", 2, false),
                   {MergedPizza, MergedPizza, MergedPizza, MergedPizza},
                   "0100"},
        FiringCase{"ValueCanBeHigherFiresFromValueOn",
                   GameAction("x", GameActionType::GridElementCreatedWithMerge, "Food_Lv3_Pizza", 2, true),
                   {MergedPizza, MergedPizza, MergedPizza, MergedPizza},
                   "0111"},
        FiringCase{"ValueZeroFiresOnEveryNeedAndNoEvent",
                   GameAction("x", GameActionType::NeedCompleted, "", 0, false),
                   {Need, Need, Event, Need},
                   "1101"},
        FiringCase{"ValueZeroWithValueCanBeHigherFiresOnEveryAction",
                   GameAction("x", GameActionType::EventCompleted, "", 0, true),
                   {Event, Event, Event},
                   "111"},
        FiringCase{"EventsCountAndNeedsDoNot",
                   GameAction("x", GameActionType::EventCompleted, "", 3, false),
                   {Event, Need, Need, Event, Need, Event, Event},
                   "0000010"},
        FiringCase{"GeneralGeneratorActionCountsEveryItemTogether",
                   GameAction("x", GameActionType::GridElementCreatedWithGenerator, "", 5, false),
                   {{Act::Generated, Bread},
                    {Act::Generated, Beach},
                    {Act::Generated, Sheet},
                    {Act::Generated, Bread},
                    {Act::Generated, Pizza},
                    {Act::Generated, Bread}},
                   "000010"},
        FiringCase{"SpecificActionCountsOnlyItsItem",
                   GameAction("x", GameActionType::GridElementCreatedWithMerge, "Food_Lv3_Pizza", 2, false),
                   {MergedPizza, {Act::Merged, Sandwich}, {Act::Merged, Sandwich}, MergedPizza},
                   "0001"},
        FiringCase{"TypeFilterHoldsAMemberNameToo",
                   GameAction("x", GameActionType::GridElementCreatedWithMerge, "", 1, false, "Food_Lv3_Pizza"),
                   {{Act::Merged, Sandwich}, MergedPizza, MergedPizza},
                   "010"},
        FiringCase{"KindsAreCountedApart",
                   GameAction("x", GameActionType::GridElementCreatedWithMerge, "Food_Lv3_Pizza", 1, false),
                   {{Act::Generated, Pizza}, Event, MergedPizza},
                   "001"},
        FiringCase{"FilterComparesCaseIncluded",
                   GameAction("x", GameActionType::GridElementCreatedWithMerge, "food_lv3_pizza", 1, true),
                   {MergedPizza, MergedPizza},
                   "00"},
        FiringCase{"NumberThatIsNoMemberIsCheckedAsItsDecimalText",
                   GameAction("x", GameActionType::GridElementCreatedWithGenerator, "123", 1, false),
                   {{Act::Generated, static_cast<GridElementId>(123)}, {Act::Generated, Bread}},
                   "10"}),
    [](const auto& p) { return std::string(p.param.name); });

// One merged pizza makes four of the five actions due at once. The two with a filter come first,
// by id or by type alike, then the two general ones; inside each group the order of the
// configuration holds. The sandwich action stays silent.
TEST(GameActionsService, SpecificOnesFireBeforeGeneralOnesEachInConfigurationOrder) {
    TestConfigService config = ConfigWith({
        GameAction("general_1", GameActionType::GridElementCreatedWithMerge, "", 1, false),
        GameAction("pizza_by_id", GameActionType::GridElementCreatedWithMerge, "Food_Lv3_Pizza", 1, false),
        GameAction("general_2", GameActionType::GridElementCreatedWithMerge, "", 1, false),
        GameAction("pizza_by_type", GameActionType::GridElementCreatedWithMerge, "", 1, false, "Food_Lv3_Pizza"),
        GameAction("sandwich", GameActionType::GridElementCreatedWithMerge, "Food_Lv2_Sandwitch", 1, false),
    });
    GameActionsService service(config);
    FiredGameActions fired;
    Play(MergedPizza);
    EXPECT_EQ(fired.ids, (std::vector<std::string>{"pizza_by_id", "pizza_by_type", "general_1", "general_2"}));
    // Each event carries the configured record itself.
    ASSERT_EQ(fired.records.size(), 4u);
    // Compares addresses, not contents: the first to fire is the record at index 1, and the third,
    // a general one, is the record at index 0.
    EXPECT_EQ(fired.records[0], &config.ConfigData()->gameActionSettings[1]);
    EXPECT_EQ(fired.records[2], &config.ConfigData()->gameActionSettings[0]);
}

TEST(GameActionsService, TimesTriggeredHoldsEveryConfiguredActionAndCountsFirings) {
    TestConfigService config = ConfigWith({
        GameAction("every_need", GameActionType::NeedCompleted, "", 0, false),
        GameAction("never", GameActionType::EventCompleted, "", 99, false),
    });
    GameActionsService service(config);
    // Each configured id is in the map with 0 before anything has fired, so a reader can list them
    // all from the start.
    EXPECT_EQ(service.GameActionsTimesTriggered(),
              (GameActionsService::TimesTriggeredMap{{"every_need", 0}, {"never", 0}}));
    Play(Need);
    Play(Need);
    EXPECT_EQ(service.GameActionsTimesTriggered().at("every_need"), 2);
    EXPECT_TRUE(service.HasTriggered("every_need"));
    EXPECT_FALSE(service.HasTriggered("never"));
    // An id that is not configured answers 0 instead of failing.
    EXPECT_EQ(service.TimesTriggered("not_configured"), 0);
}

// Counting does not depend on a game action being there to use it. Two breads and a beach give 3
// for the kind, 2 for bread and 1 for beach, and the breads do not show up under merges.
TEST(GameActionsService, CountsActionsOfKindsThatNoGameActionWatches) {
    TestConfigService config = ConfigWith({});
    GameActionsService service(config);
    for (GridElementId item : {Bread, Bread, Beach}) Play({Act::Generated, item});
    Play(Need);
    EXPECT_EQ(service.TimesChecked(GameActionType::GridElementCreatedWithGenerator), 3);
    EXPECT_EQ(service.TimesChecked(GameActionType::GridElementCreatedWithGenerator, "Food_Lv1_Bread"), 2);
    EXPECT_EQ(service.TimesChecked(GameActionType::GridElementCreatedWithGenerator, "Active_Lv1_Beach"), 1);
    EXPECT_EQ(service.TimesChecked(GameActionType::NeedCompleted), 1);
    EXPECT_EQ(service.TimesChecked(GameActionType::EventCompleted), 0);
    EXPECT_EQ(service.TimesChecked(GameActionType::GridElementCreatedWithMerge, "Food_Lv1_Bread"), 0);
}

// The two records named "twice" watch different kinds, so the event fires one and the need the
// other, and the shared count reaches 2. Kind 42 matches no action played here, so its record
// stays silent even though value 0 with valueCanBeHigher would fire on any match.
TEST(GameActionsService, DuplicateNamesAndUnknownKindsRunWithoutFailing) {
    TestConfigService config = ConfigWith({
        GameAction("twice", GameActionType::EventCompleted, "", 1, false),
        GameAction("twice", GameActionType::NeedCompleted, "", 1, false),
        GameAction("odd_kind", static_cast<GameActionType>(42), "", 0, true),
    });
    GameActionsService service(config);
    FiredGameActions fired;
    Play(Event);
    Play(Need);
    Play({Act::Generated, Bread});
    EXPECT_EQ(fired.ids, (std::vector<std::string>{"twice", "twice"}));
    EXPECT_EQ(service.TimesTriggered("twice"), 2) << "the two records share one fired count";
    EXPECT_EQ(service.TimesTriggered("odd_kind"), 0);
}

TEST(GameActionsService, NoListeningAfterDestruction) {
    TestConfigService config = ConfigWith({GameAction("x", GameActionType::EventCompleted, "", 0, true)});
    FiredGameActions fired;
    { GameActionsService service(config); }
    // Sent after the service went out of scope. Its subscriptions must have ended with it, or the
    // bus would call into a destroyed object.
    Play(Event);
    EXPECT_TRUE(fired.ids.empty());
}

// Runs on the packaged configuration, so the ids, days and counts expected below change along with
// that file.
class ShippedGameActions : public ::testing::Test {
protected:
    void SetUp() override {
        auto shipped = testing::ShippedConfig();
        // Skipping in SetUp keeps the test body from running, so the bodies can use both pointers
        // without a check.
        if (!shipped) GTEST_SKIP() << "no packaged configuration";
        config = std::make_unique<TestConfigService>(std::move(shipped));
        service = std::make_unique<GameActionsService>(*config);
    }

    // The event number (from 1) at which each game action fired, over n completed events.
    std::map<std::string, std::vector<int>> FiringsOverEvents(int n) {
        // An action that fires more than once gets several numbers, so comparing the whole map
        // also catches repeats. The listener lives for one call, and numbering starts at 1 in each
        // call.
        std::map<std::string, std::vector<int>> at;
        FiredGameActions fired;
        for (int event = 1; event <= n; ++event) {
            Play(Event);
            for (const auto& id : fired.Take()) at[id].push_back(event);
        }
        return at;
    }

    // Declared before the service so that it outlives it.
    std::unique_ptr<TestConfigService> config;
    std::unique_ptr<GameActionsService> service;
};

TEST_F(ShippedGameActions, EventActionsOpenGeneratorsAndChangeLooksOnTheirDay) {
    std::vector<CharacterStage> stages;
    std::map<std::string, std::vector<int>> at;
    FiredGameActions fired;
    // Plays its own loop instead of calling FiringsOverEvents, because the character stage has to
    // be read after each event.
    for (int event = 1; event <= 30; ++event) {
        Play(Event);
        for (const auto& id : fired.Take()) at[id].push_back(event);
        stages.push_back(service->ReachedCharacterStage());
    }
    // Compares the whole map: any other action that fired during the 30 events, or one of these
    // firing twice, fails the test.
    EXPECT_EQ(at, (std::map<std::string, std::vector<int>>{
                      {"open_briefcase", {2}}, {"grow_up", {7}}, {"open_gift", {10}}, {"grow_older", {21}}}));
    // The list starts at index 0 and events at 1, so index 5 is the stage after the sixth event
    // and index 6 the stage after the seventh, when "grow_up" fires. In the same way index 20
    // belongs to event 21 and "grow_older".
    EXPECT_EQ(stages[5], CharacterStage::First);
    EXPECT_EQ(stages[6], CharacterStage::Second);
    EXPECT_EQ(stages[19], CharacterStage::Second);
    EXPECT_EQ(stages[20], CharacterStage::Third);
    EXPECT_EQ(stages[29], CharacterStage::Third);
}

TEST_F(ShippedGameActions, BusyHandsFiresOnTheTwoHundredthGeneratedItemOnly) {
    FiredGameActions fired;
    const GridElementId items[] = {Bread, Beach, Sheet, Sandwich};
    std::vector<int> firedAt;
    for (int i = 1; i <= 250; ++i) {
        // Cycles through four different items, so at the 200th each has been generated 50 times. A
        // firing at 200 therefore shows that the total is counted and not one item. The loop runs
        // on to 250 to catch a second firing.
        Play({Act::Generated, items[i % 4]});
        for (const auto& id : fired.Take()) {
            EXPECT_EQ(id, "busy_hands");
            firedAt.push_back(i);
        }
    }
    EXPECT_EQ(firedAt, std::vector<int>{200});
}

TEST_F(ShippedGameActions, ResetForNewRunCountsFromTheStartAgain) {
    // 25 events go past the last stage change at 21, so every count and the stage have something
    // to reset.
    FiringsOverEvents(25);
    Play(MergedPizza);
    ASSERT_EQ(service->TimesTriggered("first_pizza"), 1);
    ASSERT_EQ(service->ReachedCharacterStage(), CharacterStage::Third);

    service->ResetForNewRun();
    // The reset sets the counts to 0 but keeps the entries; the size check below fails if it
    // emptied the map instead.
    for (const auto& [id, count] : service->GameActionsTimesTriggered()) EXPECT_EQ(count, 0) << id;
    EXPECT_EQ(service->GameActionsTimesTriggered().size(), config->ConfigData()->gameActionSettings.size());
    EXPECT_EQ(service->TimesChecked(GameActionType::EventCompleted), 0);
    EXPECT_EQ(service->TimesChecked(GameActionType::GridElementCreatedWithMerge, "Food_Lv3_Pizza"), 0);
    EXPECT_EQ(service->ReachedCharacterStage(), CharacterStage::First);

    // The new run fires everything again, on the same days as the first.
    EXPECT_EQ(FiringsOverEvents(10), (std::map<std::string, std::vector<int>>{
                                         {"open_briefcase", {2}}, {"grow_up", {7}}, {"open_gift", {10}}}));
    // A new listener after the replayed events, so the list holds what the pizza alone fires. That
    // it fires again shows the merge count went back to 0 as well.
    FiredGameActions fired;
    Play(MergedPizza);
    EXPECT_EQ(fired.ids, std::vector<std::string>{"first_pizza"});
}

}  // namespace
}  // namespace game

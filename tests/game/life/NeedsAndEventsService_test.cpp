/*
 * Plays runs of the life simulation without a display and checks how events and needs advance,
 * when the end of the game is requested, how badges add up and which story they produce. LifeRun
 * builds the real services over a configuration and completes events in a fixed order of calls.
 * Badges and completions reach the services through the singleton event bus, and recorders
 * subscribed to the same bus catch what is sent back. Most tests use small JSON configurations;
 * the last ones play the packaged content and are skipped when it cannot be found.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LifeTestSupport.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/GameActionsService.h"
#include "game/life/LifeProgressedEvent.h"
#include "game/life/NeedsAndEventsService.h"

namespace game {
namespace {

using testing::PopupRequests;
using testing::ReadConfig;
using testing::TestConfigService;

// Enum values go in as integers. Choice A has no second stat on purpose: ForChoice must then
// report StatId::None and 0 for it, while choice B fills both.
nlohmann::json EventRecord(int number, int reward, BadgeId badgeA = BadgeId::None, float amountA = 0,
                           BadgeId badgeB = BadgeId::None, float amountB = 0) {
    return {{"id", "event_" + std::to_string(number)},
            {"eventId", number},
            {"currencyReward", reward},
            {"choiceARequiredGridElementId", static_cast<int>(GridElementId::Food_Lv1_Bread)},
            {"choiceABadge", static_cast<int>(badgeA)},
            {"choiceABadgePercentage", amountA},
            {"choiceAStatId1", static_cast<int>(StatId::Health)},
            {"choiceAStatId1Amount", 0.05},
            {"choiceBRequiredGridElementId", static_cast<int>(GridElementId::Active_Lv1_Beach)},
            {"choiceBBadge", static_cast<int>(badgeB)},
            {"choiceBBadgePercentage", amountB},
            {"choiceBStatId1", static_cast<int>(StatId::Mental)},
            {"choiceBStatId1Amount", -0.1},
            {"choiceBStatId2", static_cast<int>(StatId::Comfort)},
            {"choiceBStatId2Amount", 0.2}};
}

nlohmann::json Need(const std::string& id, GridElementId item) {
    return {{"id", id}, {"requiredGridElementId", static_cast<int>(item)}};
}

// An end-story record: its badge and the pieces it has (name → text).
nlohmann::json Piece(const std::string& id, BadgeId badge, std::map<std::string, std::string> parts) {
    // The keys of parts become field names as they stand, so a piece that is not listed is absent
    // from the record and reads as empty text.
    nlohmann::json record = {{"id", id}, {"badgeId", static_cast<int>(badge)}};
    for (const auto& [name, text] : parts) record[name] = text;
    return record;
}

// The services of a run over a small configuration, completing events as the event display does.
class LifeRun {
public:
    explicit LifeRun(nlohmann::json json)
        : config(ReadConfig(json)), gameActions(config), needsAndEvents(config, gameActions) {}
    explicit LifeRun(std::unique_ptr<ConfigData> data)
        : config(std::move(data)), gameActions(config), needsAndEvents(config, gameActions) {}

    /// Completes the event on screen with choice A (eventNum 1) or B (2).
    void Complete(int eventNum) {
        // Taken before NewEventShowed moves on, because afterwards GetCurrentEventSettings gives
        // the following event, whose reward is sent as the next one. Completing event 1 of
        // ThreeEvents thus sends 10 and 20. The pointer is dereferenced, so the configuration
        // needs at least one event.
        const EventsSettings completed = *needsAndEvents.GetCurrentEventSettings();
        needsAndEvents.NewEventShowed();
        auto& bus = qmodules::events::EventBus::singleton();
        bus.Send(LifeProgressedEvent(false));
        bus.Send(EventCompletedEvent::ForChoice(completed, eventNum,
                                                needsAndEvents.GetCurrentEventSettings()->currencyReward));
        // Must come after the completion is sent: the end request carries the finished story, and
        // the badge amount of this very event has to be counted in it.
        needsAndEvents.CheckEndOfGame();
    }

    // Feeds a badge through the bus alone, with no stats or rewards and without moving to another
    // event. Amounts add up over calls, and a negative one takes progress away.
    void AddBadge(BadgeId badge, float amount) {
        qmodules::events::EventBus::singleton().Send(
            EventCompletedEvent(EventId::event_1, 1, badge, amount, StatId::None, 0, StatId::None, 0, 0, 0));
    }

    // Members are initialised in the order they are declared: the configuration has to exist
    // before both services, and gameActions before needsAndEvents, which is constructed from it.
    TestConfigService config;
    GameActionsService gameActions;
    NeedsAndEventsService needsAndEvents;
};

// Dog gets 0.5 from choice A of events 1 and 3, so both are needed to pass the 0.9 that earns a
// badge; one alone leaves it unearned. Event 2 feeds no badge, and the three different rewards
// show which event a payment came from.
nlohmann::json ThreeEvents() {
    return {
        {"variant", "test"},
        {"eventsSettings",
         {EventRecord(1, 10, BadgeId::Dog, 0.5f, BadgeId::Cat, 0.5f), EventRecord(2, 20),
          EventRecord(3, 30, BadgeId::Dog, 0.5f)}},
        {"needsSettings", {Need("n1", GridElementId::Food_Lv1_Bread), Need("n2", GridElementId::Active_Lv1_Beach)}},
        {"endGameSettings",
         {Piece("opening", BadgeId::None, {{"part1", "Once. "}}), Piece("dog", BadgeId::Dog, {{"part2", "A dog."}})}}};
}

// The counter keeps growing past the list while the lookup stops at the last record. After 2
// completions both current and next are index 2, and after 4 the counter says 4 but the record is
// still index 2. Addresses are compared, so the service must hand out the configuration's own
// records, not copies.
TEST(NeedsAndEventsService, EventsAreWalkedInOrderAndTheLastRepeats) {
    LifeRun run(ThreeEvents());
    auto& service = run.needsAndEvents;
    const auto& events = service.GetEventsSettings();
    ASSERT_EQ(events.size(), 3u);
    // (current, next) after 0 … 4 completions.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {2, 2}, {2, 2}, {2, 2}};
    for (std::size_t done = 0; done < expected.size(); ++done) {
        EXPECT_EQ(service.CurrentEvent(), static_cast<int>(done));
        EXPECT_EQ(service.GetCurrentEventSettings(), &events[expected[done].first]) << done;
        EXPECT_EQ(service.GetNextEventSettings(), &events[expected[done].second]) << done;
        service.NewEventShowed();
    }
}

// The same rule for needs, with a counter of their own: two needs shown four times give the first
// once and the second three times, and the counter ends at 4.
TEST(NeedsAndEventsService, NeedsAreWalkedInOrderAndTheLastRepeats) {
    LifeRun run(ThreeEvents());
    auto& service = run.needsAndEvents;
    std::vector<GridElementId> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(service.GetCurrentNeedSettings()->requiredGridElementId);
        service.NewNeedShowed();
    }
    EXPECT_EQ(shown, (std::vector<GridElementId>{GridElementId::Food_Lv1_Bread, GridElementId::Active_Lv1_Beach,
                                                 GridElementId::Active_Lv1_Beach, GridElementId::Active_Lv1_Beach}));
    EXPECT_EQ(service.CurrentNeed(), 4);
    EXPECT_EQ(service.CurrentEvent(), 0) << "needs do not move the events";
}

// Empty lists must give nullptr and an empty story, so callers have to check the pointers before
// using them.
TEST(NeedsAndEventsService, AConfigurationWithoutEventsOrNeedsOffersNothing) {
    LifeRun run(nlohmann::json{{"variant", "test"}});
    EXPECT_EQ(run.needsAndEvents.GetCurrentEventSettings(), nullptr);
    EXPECT_EQ(run.needsAndEvents.GetNextEventSettings(), nullptr);
    EXPECT_EQ(run.needsAndEvents.GetCurrentNeedSettings(), nullptr);
    EXPECT_TRUE(run.needsAndEvents.GetEventsSettings().empty());
    EXPECT_EQ(run.needsAndEvents.GetEndGameText(), "");
}

TEST(NeedsAndEventsService, EndRequestOnTheLastCompletionAndEveryLaterOne) {
    LifeRun run(ThreeEvents());
    PopupRequests popups;
    std::vector<std::size_t> requestsAfter;
    for (int i = 0; i < 4; ++i) {
        // Only the first completion takes choice A. Choice B of event 3 has no badge, so Dog stays
        // at 0.5 to the end.
        run.Complete(i == 0 ? 1 : 2);
        requestsAfter.push_back(popups.requests.size());
    }
    // With three events, the first two completions ask for nothing and the third sends the first
    // request. The fourth repeats the last event and sends another, so the request is not limited
    // to once per run.
    EXPECT_EQ(requestsAfter, (std::vector<std::size_t>{0, 0, 1, 2}));
    for (const PopupRequest& request : popups.requests) {
        EXPECT_EQ(request.PopupType(), PopupType::EndGame);
        EXPECT_TRUE(request.Activate());
        ASSERT_TRUE(request.Metadata());
        EXPECT_EQ(request.Metadata()->size(), 2u);
        // Checks the stored type itself, apart from the value read through the helper below: the
        // entry has to be a bool.
        EXPECT_TRUE(request.Metadata()->at("EndImage").type() == typeid(bool));
        EXPECT_FALSE(MetadataBool(request.Metadata(), "EndImage"));
    }
    // Only event 1 (A) fed Dog, with 0.5: not earned, so the story is the opening alone.
    EXPECT_EQ(MetadataText(popups.requests[0].Metadata(), "EndText"), "Once. ");
    EXPECT_TRUE(run.needsAndEvents.IsEndOfGame());
}

TEST(NeedsAndEventsService, TheBadgeOfTheFinalEventCountsInTheStory) {
    LifeRun run(ThreeEvents());
    PopupRequests popups;
    for (int eventNum : {1, 2, 1}) run.Complete(eventNum);  // Dog 0.5 + 0.5 on the last event
    ASSERT_EQ(popups.requests.size(), 1u);
    EXPECT_EQ(MetadataText(popups.requests[0].Metadata(), "EndText"), "Once. A dog.");
}

TEST(NeedsAndEventsService, FinalCompletionPaysTheLastRewardAsTheNextOne) {
    auto json = ThreeEvents();
    LifeRun run(json);
    struct Rewards {
        // The callback is bound to this object's address, so it must stay where it is while
        // subscribed. Nothing is sent until the whole struct is constructed, seen included.
        qmodules::events::Subscription subscription =
            Bus().Subscribe(qmodules::events::MakeCallback<&Rewards::On>(this));
        static qmodules::events::EventBus& Bus() { return qmodules::events::EventBus::singleton(); }
        void On(const EventCompletedEvent& e) {
            seen.emplace_back(e.EventCurrencyRewardAmount(), e.NextEventCurrencyRewardAmount());
        }
        std::vector<std::pair<int, int>> seen;
    } rewards;
    // The fourth round goes one past the list. Rounds three and four both complete event 3, and
    // with no later event its own reward of 30 stands in as the next one.
    for (int i = 0; i < 4; ++i) run.Complete(1);
    EXPECT_EQ(rewards.seen, (std::vector<std::pair<int, int>>{{10, 20}, {20, 30}, {30, 30}, {30, 30}}));
}

TEST(EventCompletedEvent, ForChoiceTakesTheFieldsOfTheChosenSide) {
    auto config = ReadConfig(
        {{"variant", "t"}, {"eventsSettings", {EventRecord(7, 25, BadgeId::Dog, 0.5f, BadgeId::Cat, 0.35f)}}});
    const EventsSettings& e = config->eventsSettings[0];
    // Only 1 selects side A; 2, 0 and -1 all take side B's fields. The number itself is passed on
    // unchanged, as is the next reward of 40, which does not come from the record.
    for (int eventNum : {1, 2, 0, -1}) {
        const auto completed = EventCompletedEvent::ForChoice(e, eventNum, 40);
        const bool a = eventNum == 1;
        EXPECT_EQ(completed.EventId(), EventId::event_7);
        EXPECT_EQ(completed.EventNum(), eventNum);
        EXPECT_EQ(completed.BadgeId(), a ? BadgeId::Dog : BadgeId::Cat) << eventNum;
        EXPECT_FLOAT_EQ(completed.BadgeIncreaseAmount(), a ? 0.5f : 0.35f);
        EXPECT_EQ(completed.StatId1(), a ? StatId::Health : StatId::Mental);
        EXPECT_FLOAT_EQ(completed.StatIncreaseAmount1(), a ? 0.05f : -0.1f);
        EXPECT_EQ(completed.StatId2(), a ? StatId::None : StatId::Comfort);
        EXPECT_FLOAT_EQ(completed.StatIncreaseAmount2(), a ? 0.0f : 0.2f);
        EXPECT_EQ(completed.EventCurrencyRewardAmount(), 25);
        EXPECT_EQ(completed.NextEventCurrencyRewardAmount(), 40);
    }
}

// Badge amounts received, and whether the badge is then earned.
struct BadgeCase {
    const char* name;
    std::vector<float> amounts;
    bool earned;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const BadgeCase& c, std::ostream* out) { *out << c.name; }

class BadgeProgress : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(BadgeProgress, EarnedFromNineTenthsOn) {
    LifeRun run(ThreeEvents());
    // Added up in float and in the order of sending, so that the expected value goes through the
    // same rounding as the service's own sum.
    float sum = 0;
    for (float amount : GetParam().amounts) {
        run.AddBadge(BadgeId::Cat, amount);
        sum += amount;
    }
    EXPECT_FLOAT_EQ(run.needsAndEvents.BadgeProgress(BadgeId::Cat), sum) << "not clamped";
    EXPECT_EQ(run.needsAndEvents.IsBadgeEarned(BadgeId::Cat), GetParam().earned);
    // The list must agree with the single query: exactly Cat when it is earned, otherwise empty.
    // Dog, which got nothing, reads as 0 and not as an error.
    EXPECT_EQ(run.needsAndEvents.EarnedBadges(),
              GetParam().earned ? std::vector<BadgeId>{BadgeId::Cat} : std::vector<BadgeId>{});
    EXPECT_EQ(run.needsAndEvents.IsBadgeEarned(BadgeId::Dog), false);
    EXPECT_EQ(run.needsAndEvents.BadgeProgress(BadgeId::Dog), 0.0f);
}

// The threshold has a small leeway: 0.03 + 0.84 + 0.03 falls just under 0.9 in floats and still
// counts, while 0.89 does not. Three halves stay at 1.5, and 0.9 - 0.2 = 0.7 loses a badge that
// had been reached, so being earned follows the present sum.
INSTANTIATE_TEST_SUITE_P(Cases, BadgeProgress,
                         ::testing::Values(BadgeCase{"ExactlyNineTenths", {0.9f}, true},
                                           BadgeCase{"JustUnder", {0.89f}, false},
                                           BadgeCase{"TwoHalvesOfNineTenths", {0.45f, 0.45f}, true},
                                           // In floats this sum lands one rounding step under 0.9.
                                           BadgeCase{"SumThatRoundsUnder", {0.03f, 0.84f, 0.03f}, true},
                                           BadgeCase{"AboveFullIsKept", {0.5f, 0.5f, 0.5f}, true},
                                           BadgeCase{"TakenAwayAgain", {0.9f, -0.2f}, false},
                                           BadgeCase{"NoProgress", {}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NeedsAndEventsService, BeachPictureOnlyWithTheBeachBadgeEarned) {
    struct Case {
        BadgeId badge;
        float amount;
        bool beach;
    };
    for (const Case& c : {Case{BadgeId::Beach, 0.95f, true}, Case{BadgeId::Beach, 0.5f, false},
                          Case{BadgeId::City, 1.0f, false}, Case{BadgeId::None, 0.0f, false}}) {
        // A new run for each case, since amounts add up within a run: 0.5 on top of the first
        // case's 0.95 would leave Beach earned.
        LifeRun run(ThreeEvents());
        // The None case sends nothing and so stands for a run without badges.
        if (c.badge != BadgeId::None) run.AddBadge(c.badge, c.amount);
        EXPECT_EQ(run.needsAndEvents.IsEndImageBeach(), c.beach) << ToString(c.badge) << " " << c.amount;
    }
}

// End-story records, the badges earned, and the story they tell.
struct StoryCase {
    const char* name;
    std::vector<nlohmann::json> records;
    std::vector<BadgeId> earned;
    std::string story;
};

void PrintTo(const StoryCase& c, std::ostream* out) { *out << c.name; }

class EndStory : public ::testing::TestWithParam<StoryCase> {};

TEST_P(EndStory, PiecesComeFromTheFirstUsableRecord) {
    const StoryCase& c = GetParam();
    LifeRun run(nlohmann::json{{"variant", "test"}, {"endGameSettings", c.records}});
    // A full 1.0 is well over the threshold, so each badge listed in the case is earned before the
    // story is built.
    for (BadgeId badge : c.earned) run.AddBadge(badge, 1.0f);
    EXPECT_EQ(run.needsAndEvents.GetEndGameText(), c.story);
}

// With Cat earned, R1 gives a1 and R2 gives b2, which uses Cat up; c2 is then refused and R3
// supplies c3. Without Cat, R2 gives nothing and the story is a1c3.
const nlohmann::json R1 = Piece("r1", BadgeId::None, {{"part1", "a1"}});
const nlohmann::json R2 = Piece("r2", BadgeId::Cat, {{"part2", "b2"}, {"part3", "c2"}});
const nlohmann::json R3 = Piece("r3", BadgeId::None, {{"part3", "c3"}});

// Pieces are joined in number order with no separator, so the spaces in "1 5 9" belong to the
// texts. The first piece ignores whether its badge is earned but still uses it up: after d1, Dog's
// d2 is refused and n2 follows. For later pieces the first record in list order with a free,
// earned badge or with no badge wins, so a fallback has to stand after the badge records it backs
// up. Dog takes part3, which leaves part4 to Cat: "D C ".
INSTANTIATE_TEST_SUITE_P(
    Cases, EndStory,
    ::testing::Values(StoryCase{"EarnedBadgeGivesOnePieceOnly", {R1, R2, R3}, {BadgeId::Cat}, "a1b2c3"},
                      StoryCase{"UnearnedBadgeGivesNone", {R1, R2, R3}, {}, "a1c3"},
                      StoryCase{"FirstPieceTakesItsRecordWhateverTheBadgeAndUsesItUp",
                                {Piece("r1", BadgeId::Dog, {{"part1", "d1"}, {"part2", "d2"}}),
                                 Piece("r2", BadgeId::None, {{"part2", "n2"}})},
                                {BadgeId::Dog},
                                "d1n2"},
                      StoryCase{
                          "FirstPieceSkipsEmptyTexts",
                          {Piece("r1", BadgeId::None, {{"part1", ""}}), Piece("r2", BadgeId::Dog, {{"part1", "d1"}})},
                          {},
                          "d1"},
                      StoryCase{"RecordsWithoutBadgeGiveAnyNumber",
                                {Piece("r1", BadgeId::None, {{"part1", "1 "}, {"part5", "5 "}, {"part9", "9"}})},
                                {},
                                "1 5 9"},
                      StoryCase{"EarlierEarnedBadgeBeatsLaterFallback",
                                {Piece("dog", BadgeId::Dog, {{"part9", "dog"}}),
                                 Piece("fallback", BadgeId::None, {{"part9", "end"}})},
                                {BadgeId::Dog},
                                "dog"},
                      StoryCase{"FallbackWhenTheBadgeIsMissing",
                                {Piece("dog", BadgeId::Dog, {{"part9", "dog"}}),
                                 Piece("fallback", BadgeId::None, {{"part9", "end"}})},
                                {BadgeId::Cat},
                                "end"},
                      StoryCase{"EachEarnedBadgeTakesTheNextFreePiece",
                                {Piece("dog", BadgeId::Dog, {{"part3", "D "}, {"part4", "D "}}),
                                 Piece("cat", BadgeId::Cat, {{"part3", "C "}, {"part4", "C "}})},
                                {BadgeId::Dog, BadgeId::Cat},
                                "D C "},
                      StoryCase{"NoRecordsNoStory", {}, {BadgeId::Dog}, ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NeedsAndEventsService, PieceNamesThatAreNoTextFieldGiveNothing) {
    LifeRun run(nlohmann::json{{"variant", "test"}, {"endGameSettings", {R1, R2}}});
    run.AddBadge(BadgeId::Cat, 1.0f);
    const auto& records = run.config.ConfigData()->endGameSettings;
    // The first two are real fields of a record but not pieces; the others are numbers outside 1
    // to 9, a wrong capital and an empty name. A failed lookup must leave the used list alone, or
    // it would cost a badge its line.
    for (const char* name : {"badgeId", "id", "part10", "part0", "Part2", ""}) {
        std::vector<BadgeId> used;
        EXPECT_EQ(run.needsAndEvents.GetPartText(records, name, used), "") << name;
        EXPECT_TRUE(used.empty()) << name;
    }
    std::vector<BadgeId> used;
    // R1 has no part2 and is passed over for R2. Success adds the record's badge to the used list,
    // which blocks Cat from now on, while None stays usable however often it is asked for.
    EXPECT_EQ(run.needsAndEvents.GetPartText(records, "part2", used), "b2");
    EXPECT_EQ(used, std::vector<BadgeId>{BadgeId::Cat});
    EXPECT_FALSE(run.needsAndEvents.CanUseThisBadge(BadgeId::Cat, used));
    EXPECT_TRUE(run.needsAndEvents.CanUseThisBadge(BadgeId::None, used));
}

// A whole run of the shipped content, always taking the same side.
class ShippedRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        auto shipped = testing::ShippedConfig();
        // A skip in SetUp keeps the test body from running, so run is never null there.
        if (!shipped) GTEST_SKIP() << "no packaged configuration";
        run = std::make_unique<LifeRun>(std::move(shipped));
    }

    // Dereferences the lookup directly, so the id must exist in the packaged configuration.
    const EndGameSettings& Record(const std::string& id) { return *run->config.ConfigData()->GetEndGameSettings(id); }

    std::unique_ptr<LifeRun> run;
};

TEST_P(ShippedRun, EndsAfterThirtyEventsWithTheStoryOfItsBadges) {
    const bool sideA = GetParam() == 1;
    PopupRequests popups;
    for (int i = 0; i < 30; ++i) {
        // Checked before each completion, the 30th included, so the single request found after the
        // loop can only come from the last event.
        EXPECT_TRUE(popups.requests.empty()) << "no end before the last event";
        run->Complete(GetParam());
    }
    ASSERT_EQ(popups.requests.size(), 1u);
    const std::string story = MetadataText(popups.requests[0].Metadata(), "EndText");
    const auto& service = run->needsAndEvents;

    // One home and one pet, the sides' own; the beach picture goes with the Beach badge.
    EXPECT_EQ(service.IsBadgeEarned(BadgeId::City), sideA);
    EXPECT_EQ(service.IsBadgeEarned(BadgeId::Beach), !sideA);
    EXPECT_EQ(service.IsBadgeEarned(BadgeId::Dog), sideA);
    EXPECT_EQ(service.IsBadgeEarned(BadgeId::Cat), !sideA);
    EXPECT_EQ(MetadataBool(popups.requests[0].Metadata(), "EndImage"), !sideA);

    const std::string opening = Record("story_opening").part1;
    const std::string home = Record(sideA ? "story_City" : "story_Beach").part2;
    const std::string pet = Record(sideA ? "story_Dog" : "story_Cat").part9;
    ASSERT_FALSE(opening.empty());
    // A match at position 0 means the story starts with the opening. The home text must follow at
    // once, and the pet text must close the story.
    EXPECT_EQ(story.rfind(opening, 0), 0u) << story;
    EXPECT_EQ(story.substr(opening.size(), home.size()), home) << story;
    EXPECT_TRUE(story.ends_with(pet)) << story;
    EXPECT_EQ(story.find(Record(sideA ? "story_Beach" : "story_City").part2), std::string::npos);
    EXPECT_EQ(story.find(Record("story_fallbacks").part9), std::string::npos) << "a pet was earned";

    // Every earned personality badge tells its line, up to the six pieces there are for them.
    int told = 0;
    for (BadgeId badge : service.EarnedBadges()) {
        if (badge == BadgeId::City || badge == BadgeId::Beach || badge == BadgeId::Dog || badge == BadgeId::Cat)
            continue;
        const EndGameSettings& line = Record("story_" + ToString(badge));
        // A badge's line may land in any of the middle pieces but is searched for by its part3
        // text, so the count relies on the record repeating that text in its other pieces.
        if (story.find(line.part3) != std::string::npos) ++told;
    }
    // The 2 are the one home and one pet checked above. Pieces 1, 2 and 9 go to opening, home and
    // pet, which leaves 3 to 8, six in all; with 9 badges earned, 7 are personality badges and 6
    // of them are told.
    const int personality = static_cast<int>(service.EarnedBadges().size()) - 2;
    EXPECT_EQ(told, std::min(personality, 6));
}

// The values are the choice numbers handed to Complete, 1 for A and 2 for B.
INSTANTIATE_TEST_SUITE_P(Sides, ShippedRun, ::testing::Values(1, 2),
                         [](const auto& p) { return p.param == 1 ? "AlwaysA" : "AlwaysB"; });

TEST(NeedsAndEventsService, NewRunStartsFromTheFirstEventWithNoBadges) {
    auto shipped = testing::ShippedConfig();
    if (!shipped) GTEST_SKIP() << "no packaged configuration";
    LifeRun run(std::move(shipped));
    const std::string freshStory = run.needsAndEvents.GetEndGameText();
    // Alternates A and B and goes one past the 30 events, so the reset has to bring back a counter
    // that has already left the list.
    for (int i = 0; i < 31; ++i) run.Complete(i % 2 + 1);
    run.needsAndEvents.NewNeedShowed();
    ASSERT_TRUE(run.needsAndEvents.IsEndOfGame());

    run.needsAndEvents.ResetForNewRun();
    // Each service keeps its own progress, so a new run has to reset both.
    run.gameActions.ResetForNewRun();
    const auto& service = run.needsAndEvents;
    EXPECT_EQ(service.CurrentEvent(), 0);
    EXPECT_EQ(service.CurrentNeed(), 0);
    EXPECT_FALSE(service.IsEndOfGame());
    EXPECT_EQ(service.GetCurrentEventSettings(), &service.GetEventsSettings().front());
    EXPECT_EQ(service.GetCurrentNeedSettings(), &run.config.ConfigData()->needsSettings.front());
    EXPECT_TRUE(service.BadgesProgress().empty());
    EXPECT_EQ(service.GetEndGameText(), freshStory);

    // Subscribed only now, so the end requests of the first run are not among those recorded.
    PopupRequests popups;
    run.needsAndEvents.CheckEndOfGame();
    EXPECT_TRUE(popups.requests.empty()) << "a new run is not at its end";
    run.Complete(1);
    EXPECT_EQ(service.CurrentEvent(), 1);
    // The sum must equal the first event's amount alone; anything left over from the earlier run
    // would show up here.
    EXPECT_FLOAT_EQ(service.BadgeProgress(run.config.ConfigData()->eventsSettings[0].choiceABadge),
                    run.config.ConfigData()->eventsSettings[0].choiceABadgePercentage);
}

}  // namespace
}  // namespace game

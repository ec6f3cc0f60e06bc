/*
 * Drives the stat bars, the badge collection and the phone popup of a booted screen and checks
 * what they draw. Stats and badges are mostly changed by sending a completed event straight onto
 * the shared event bus, so no merges are played. The bars ease in real time, while the name
 * bubbles run on game time, which stands still under the phone. The fixture's helpers look
 * displays up in the running scene, so they need Boot() first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "game/life/EventCompletedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/GameLayout.h"
#include "game/settings/StatSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/badges/BadgeController.h"
#include "game/ui/badges/BadgeDisplay.h"
#include "game/ui/phone/DiaryDisplay.h"
#include "game/ui/popups/PhonePopup.h"
#include "game/ui/stats/StatsController.h"
#include "game/ui/stats/StatsDisplay.h"

namespace game::uitest {
namespace {

// The defaults leave the second stat and the badge out, so a caller names only what should change.
// A badge alone is sent with StatId::None and 0 for both stats.
void Complete(StatId stat1, float amount1, StatId stat2 = StatId::None, float amount2 = 0.0f,
              BadgeId badge = BadgeId::None, float badgeAmount = 0.0f) {
    qmodules::events::EventBus::singleton().Send(
        EventCompletedEvent(EventId::event_1, 1, badge, badgeAmount, stat1, amount1, stat2, amount2, 0, 0));
}

class StatsAndBadgesTest : public GameScreenTest {
protected:
    StatsDisplay& Stat(StatId id) { return *Find<StatsController>()->Find(id); }
    // The bar's width divided by its track's, so the result does not depend on the layout's sizes:
    // 0.35 is a bar over 35% of the track.
    float BarShare(StatsDisplay& display) {
        engine::SceneObject& object = display.Object();
        const float bar =
            object.FindChild("Track")->FindChild("Bar")->GetComponent<engine::ui::RectTransform>()->Size().x;
        const float track = object.FindChild("Track")->GetComponent<engine::ui::RectTransform>()->Size().x;
        return bar / track;
    }
    engine::Color BarColor(StatsDisplay& display) {
        return display.Object().FindChild("Track")->FindChild("Bar")->GetComponent<engine::ui::Image>()->GetColor();
    }
    // A reference has to be returned even when nothing matches: the failure is recorded and the
    // first display stands in, so the test goes on but cannot pass.
    BadgeDisplay& Badge(BadgeId id) {
        for (const auto& display : Find<BadgeController>()->BadgeDisplays()) {
            if (display->BadgeId() == id) return *display;
        }
        ADD_FAILURE() << "no display for " << ToString(id);
        return *Find<BadgeController>()->BadgeDisplays().front();
    }
    // The cover hides the picture, so it runs against the progress: 1 is nothing earned, a
    // progress of 0.3 leaves 0.7, and 0 shows the picture whole.
    float Cover(BadgeId id) {
        return Badge(id).Object().FindChild("Cover")->GetComponent<engine::ui::Image>()->FillAmount();
    }
};

TEST_F(StatsAndBadgesTest, AStatBarIsAsLongAsTheValueAndColouredByItsThresholds) {
    Boot();
    const GameLayout layout = GameLayout::Load();
    const engine::Color low = layout.GetColor("stat.low");
    const engine::Color mid = layout.GetColor("stat.mid");
    const engine::Color high = layout.GetColor("stat.high");
    for (const auto& display : Find<StatsController>()->StatsDisplays()) {
        EXPECT_FLOAT_EQ(display->CurrentFillAmount(), 0.35f);
        EXPECT_NEAR(BarShare(*display), 0.35f, 1e-4f);
        EXPECT_EQ(BarColor(*display), mid);
    }

    // `change` is what the event adds, `value` the stat's running total, which may leave the range
    // 0 to 1, and `share` the drawn length, which may not. Mental goes 0.35 + 0.95 = 1.3 with a
    // share of 1.0.
    struct Step {
        const char* name;
        StatId stat;
        float change;
        float value;
        float share;
        engine::Color color;
    };
    // The thresholds are the layout's (red at 0.2 and below, green above 0.66 as shipped).
    const float midValue = layout.Number("stat.midValue", 0.33f);
    const float highValue = layout.Number("stat.highValue", 0.66f);
    // The rows below take 0.35 as lying between the thresholds. Their fixed values lean on the
    // layout too: 0.15 must be low, 0.6 middle and 0.75 high, so a threshold moved past one of
    // them means new rows.
    ASSERT_LT(midValue, 0.35f) << "a stat starts above red";
    ASSERT_GT(highValue, 0.35f) << "a stat starts below green";
    // The rows run in order on one screen, and a row starts from where an earlier one left that
    // stat. With thresholds 0.2 and 0.66 Health goes 0.35 - 0.15 = 0.2, + 0.46 = 0.66, + 0.01 =
    // 0.67.
    const Step steps[] = {
        {"0.35 up 0.4", StatId::Happiness, 0.4f, 0.75f, 0.75f, high},
        {"down 0.6", StatId::Happiness, -0.6f, 0.15f, 0.15f, low},
        {"to the middle threshold: not above it", StatId::Health, midValue - 0.35f, midValue, midValue, low},
        {"to the high threshold: not above it", StatId::Health, highValue - midValue, highValue, highValue, mid},
        {"just above the high threshold", StatId::Health, 0.01f, highValue + 0.01f, highValue + 0.01f, high},
        {"1.3 draws a full bar", StatId::Mental, 0.95f, 1.3f, 1.0f, high},
        {"and needs -0.7 to reach 0.6", StatId::Mental, -0.7f, 0.6f, 0.6f, mid},
        {"below 0 the bar is empty", StatId::Comfort, -0.5f, -0.15f, 0.0f, low},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        StatsDisplay& display = Stat(step.stat);
        const float before = display.ShownFillAmount();
        Complete(step.stat, step.change);
        EXPECT_NEAR(display.CurrentFillAmount(), step.value, 1e-5f);
        // The bar eases to its new length.
        RunRealSeconds(StatsDisplay::EASE_SECONDS * 0.3);
        // Distances, not signed differences, let one pair of checks serve rising and falling bars:
        // after 30% of the easing time the bar has left its old length but not reached the new
        // one.
        const float midway = display.ShownFillAmount();
        EXPECT_GT(std::abs(midway - before), 0.0f);
        EXPECT_LT(std::abs(midway - before), std::abs(step.value - before));
        RunRealSeconds(StatsDisplay::EASE_SECONDS);
        EXPECT_NEAR(BarShare(display), step.share, 1e-4f);
        EXPECT_EQ(BarColor(display), step.color);
    }

    // A choice naming one stat twice adds both amounts.
    Complete(StatId::Comfort, 0.3f, StatId::Comfort, 0.2f);
    // The steps left Comfort at -0.15, so -0.15 + 0.3 + 0.2 = 0.35. Had the value been clamped at
    // 0 with its bar, this would be 0.5.
    EXPECT_NEAR(Stat(StatId::Comfort).CurrentFillAmount(), 0.35f, 1e-5f);
}

TEST_F(StatsAndBadgesTest, TappingAStatBarShowsItsNameForTwoGameSeconds) {
    Boot();
    CloseTutorial();
    StatsDisplay& health = Stat(StatId::Health);
    engine::SceneObject* bubble = health.Object().FindChild("NameBubble");
    ASSERT_TRUE(Tap(ToString(StatId::Health)));
    EXPECT_TRUE(Shown(bubble));
    EXPECT_EQ(bubble->FindChild("Text")->GetComponent<engine::ui::Text>()->GetText(), "Health");
    // 1.9 s is just short of the two seconds; with 0.15 more, 2.05 s have passed.
    RunGameSeconds(1.9);
    EXPECT_TRUE(Shown(bubble));
    RunGameSeconds(0.15);
    EXPECT_FALSE(Shown(bubble));
}

TEST_F(StatsAndBadgesTest, TheCollectionListsTheBadgesByNumberAndUncoversThemAsTheyAreEarned) {
    Boot();
    const auto& displays = Find<BadgeController>()->BadgeDisplays();
    ASSERT_EQ(displays.size(), 17u);
    EXPECT_EQ(displays.front()->BadgeId(), BadgeId::PartyLegend);
    EXPECT_EQ(displays[1]->BadgeId(), BadgeId::WorkLifeBalancer);
    EXPECT_EQ(displays.back()->BadgeId(), BadgeId::DiligentAchiever);
    const auto* badgeSettings = ServiceLocator::Get<LocalGameSettingsService>()->BadgeSettings();
    for (const auto& display : displays) {
        SCOPED_TRACE(ToString(display->BadgeId()));
        EXPECT_EQ(display->Object().FindChild("Picture")->GetComponent<engine::ui::Image>()->GetSprite(),
                  badgeSettings->GetBadgeSprite(display->BadgeId()));
        EXPECT_FLOAT_EQ(Cover(display->BadgeId()), 1.0f) << "nothing earned yet";
    }

    // Four events of 0.3 in all: the cover goes 0.7, 0.4, 0.1, and the fourth would make it -0.2,
    // which is drawn as 0.
    for (float expected : {0.7f, 0.4f, 0.1f}) {
        Complete(StatId::None, 0.0f, StatId::None, 0.0f, BadgeId::Cat, 0.3f);
        EXPECT_NEAR(Cover(BadgeId::Cat), expected, 1e-5f);
    }
    Complete(StatId::None, 0.0f, StatId::None, 0.0f, BadgeId::Cat, 0.3f);
    EXPECT_FLOAT_EQ(Cover(BadgeId::Cat), 0.0f) << "1.2 uncovers the whole picture";
    EXPECT_NEAR(Badge(BadgeId::Cat).CurrentFillAmount(), 1.2f, 1e-5f) << "the progress itself is not clamped";
    Complete(StatId::None, 0.0f, StatId::None, 0.0f, BadgeId::None, 0.5f);
    EXPECT_FLOAT_EQ(Cover(BadgeId::Dog), 1.0f) << "an event without a badge changes no display";
    EXPECT_NEAR(ServiceLocator::Get<NeedsAndEventsService>()->BadgeProgress(BadgeId::Cat), 1.2f, 1e-5f);
}

// "The first" is the first character, not the first capital: the P of "iPhone" is its only capital
// and still gets a blank. The function needs no scene, hence the plain TEST.
TEST(BadgeDisplayName, ABlankGoesBeforeEveryCapitalButTheFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"WorkLifeBalancer", "Work Life Balancer"}, {"Cat", "Cat"}, {"", ""}, {"ABC", "A B C"}, {"iPhone", "i Phone"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(BadgeDisplay::AddSpaceBeforeCapitals(input), expected);
}

TEST_F(StatsAndBadgesTest, ThePhoneOpensOnTheBadgesAndItsRightTabShowsTheStatsAndTheDiary) {
    debugControls = true;
    Boot();
    CloseTutorial();
    // A first choice, so the diary has a line.
    for (int i = 0; i < 3; ++i) Tap(*Object("ChoiceB")->FindChild("Badge")->FindChild("SkipButton"));
    const float comfort = Stat(StatId::Comfort).CurrentFillAmount();
    // If choice B left comfort at 0.35, the phone could show the start value and still pass.
    ASSERT_NE(comfort, 0.35f) << "the first event's choice B moves comfort";
    const std::string comfortShown = std::to_string(static_cast<int>(std::lround(comfort * 100.0f))) + "%";

    const GameLayout layout = GameLayout::Load();
    auto* phone = Find<PhonePopup>();
    // Background and label colour together. The two tabs use the same two colours swapped: light
    // behind dark for the chosen one, dark behind light for the other.
    auto tabLook = [&](std::string_view tab) {
        auto* object = Object(tab);
        return std::pair{object->GetComponent<engine::ui::Image>()->GetColor(),
                         object->FindChild("Label")->GetComponent<engine::ui::Text>()->GetColor()};
    };
    const auto light = layout.GetColor("phone.tabSelected");
    const auto dark = layout.GetColor("phone.tabOther");
    // The first visit ends on the right tab, so only the second one proves that opening goes back
    // to the left.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first visit" : "second visit");
        ASSERT_TRUE(Tap(screen_objects::PHONE_BUTTON));
        RunRealSeconds(0.5);
        EXPECT_TRUE(Popups().IsShown(PopupType::Phone));
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_TRUE(phone->IsLeftTabSelected()) << "the phone always opens on its left tab";
        EXPECT_TRUE(Shown(Object("TabLeftContent")));
        EXPECT_FALSE(Shown(Object("TabRightContent")));
        EXPECT_EQ(tabLook(screen_objects::PHONE_TAB_LEFT), std::pair(light, dark));
        EXPECT_EQ(tabLook(screen_objects::PHONE_TAB_RIGHT), std::pair(dark, light));

        ASSERT_TRUE(Tap(screen_objects::PHONE_TAB_RIGHT));
        EXPECT_FALSE(phone->IsLeftTabSelected());
        EXPECT_FALSE(Shown(Object("TabLeftContent")));
        EXPECT_TRUE(Shown(Object("TabRightContent")));
        EXPECT_EQ(tabLook(screen_objects::PHONE_TAB_RIGHT), std::pair(light, dark));
        EXPECT_EQ(Object("StatComfort")->FindChild("Value")->GetComponent<engine::ui::Text>()->GetText(), comfortShown);
        EXPECT_EQ(Object("StatHealth")->FindChild("Value")->GetComponent<engine::ui::Text>()->GetText(), "35%");
        const auto& events = ServiceLocator::Get<NeedsAndEventsService>()->GetEventsSettings();
        // The whole text is compared, so the one choice must have written exactly one line.
        EXPECT_EQ(Get<engine::ui::Text>("Diary")->GetText(),
                  "Day 1, " + events[0].eventDay + ": " + events[0].choiceBDescription);

        ASSERT_TRUE(Tap(screen_objects::PHONE_CLOSE_BUTTON));
        EXPECT_FALSE(Popups().IsShown(PopupType::Phone));
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(StatsAndBadgesTest, TappingABadgeShowsItsNameUntilThePhoneCloses) {
    Boot();
    CloseTutorial();
    ASSERT_TRUE(Tap(screen_objects::PHONE_BUTTON));
    RunRealSeconds(0.5);
    engine::SceneObject& badge = Badge(BadgeId::WorkLifeBalancer).Object();
    engine::SceneObject* bubble = badge.FindChild("NameBubble");
    Tap(badge);
    EXPECT_TRUE(Shown(bubble));
    EXPECT_EQ(bubble->FindChild("Text")->GetComponent<engine::ui::Text>()->GetText(), "Work Life Balancer");
    RunRealSeconds(3.0);
    EXPECT_TRUE(Shown(bubble)) << "game time stands still under the phone, and so does the bubble's timer";
    ASSERT_TRUE(Tap(screen_objects::PHONE_CLOSE_BUTTON));
    // The bubble's own flag is asked, because with the phone closed it would be out of sight even
    // if it were still switched on, and would show again at the next opening.
    EXPECT_FALSE(bubble->ActiveSelf()) << "hidden with the collection";
}

}  // namespace
}  // namespace game::uitest

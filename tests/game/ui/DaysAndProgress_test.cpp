/*
 * Moves the game forward by sending day events on the bus and checks what the top of the screen
 * makes of them: the week's day markers, the season with its picture and background, and the strip
 * of event icons. Expected pictures, colours and distances come from the same layout and settings
 * the game loads, so the tests follow changes in that data. Days add up within a test, because
 * nothing resets the count between steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "engine/ui/RectMask.h"
#include "game/life/LifeProgressedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/EventSettings.h"
#include "game/settings/GameLayout.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/bar/DayDisplay.h"
#include "game/ui/bar/DaysBarDisplay.h"
#include "game/ui/bar/ProgressBarDisplay.h"
#include "game/ui/bar/ProgressBarEventDisplay.h"

namespace game::uitest {
namespace {

class DaysAndProgressTest : public GameScreenTest {
protected:
    // Alternates the event's flag, true for even i and false for odd, so the days come from both
    // kinds of progress and the bars must count them alike.
    void LiveDays(int days) {
        for (int i = 0; i < days; ++i) qmodules::events::EventBus::singleton().Send(LifeProgressedEvent(i % 2 == 0));
    }
    // Takes an index from 0 while the scene names its objects from 1: Day(0) is "Day1". The result
    // is dereferenced unchecked, so the index must stay below the days in a week.
    DayDisplay& Day(int index) { return *Object("Day" + std::to_string(index + 1))->GetComponent<DayDisplay>(); }
};

TEST_F(DaysAndProgressTest, SevenDaysMakeASeasonAndSpringStaysAfterTheThird) {
    Boot();
    const GameLayout layout = GameLayout::Load();
    auto* bar = Find<DaysBarDisplay>();
    struct Step {
        int days;  // in all, from the start
        int day;
        const char* season;
        const char* picture;
        const char* background;  // nullptr: the scene's own summer background
    };
    // The day is the total modulo 7 and the season changes with each full week: 23 days are 3
    // weeks and 2 days, so day 2 in Spring. At 28 and 36 days a fourth and fifth week have passed
    // and the season no longer moves on.
    const Step steps[] = {
        {0, 0, "Summer", "season.summer", nullptr},
        {6, 6, "Summer", "season.summer", nullptr},
        {7, 0, "Autumn", "season.autumn", "background.autumn"},
        {14, 0, "Winter", "season.winter", "background.winter"},
        {21, 0, "Spring", "season.spring", "background.spring"},
        {23, 2, "Spring", "season.spring", "background.spring"},
        {28, 0, "Spring", "season.spring", "background.spring"},
        {36, 1, "Spring", "season.spring", "background.spring"},
    };
    // Read before any day passes, as the summer rows have no colour of their own in the layout to
    // compare with.
    const engine::Color summer = engine::Camera::Main()->BackgroundColor();
    int lived = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.days) + " days");
        // Step totals count from the start, so just the difference is sent: going from the 7 row
        // to the 14 row lives 7 more days. The rows must therefore stay in rising order.
        LiveDays(step.days - lived);
        lived = step.days;
        EXPECT_EQ(bar->CurrentDay(), step.day);
        for (int i = 0; i < DaysBarDisplay::DAYS_PER_WEEK; ++i)
            EXPECT_EQ(Day(i).IsCurrent(), i == step.day) << "day " << i;
        EXPECT_EQ(Get<engine::ui::Text>("SeasonName")->GetText(), step.season);
        EXPECT_EQ(Get<engine::ui::Image>("SeasonIcon")->GetSprite(), layout.Picture(step.picture));
        EXPECT_EQ(engine::Camera::Main()->BackgroundColor(),
                  step.background != nullptr ? layout.GetColor(step.background) : summer);
        // The character's face stands on the current day.
        const auto* indicator = Get<engine::ui::RectTransform>("CurrentDayIndicator");
        const auto* current = Day(step.day).GetComponent<engine::ui::RectTransform>();
        EXPECT_LT(engine::Vec2::Distance(indicator->CanvasPosition(), current->CanvasPosition()), 0.01f);
    }
}

TEST_F(DaysAndProgressTest, TheProgressBarShowsEveryEventAndSlidesADayAtATime) {
    Boot();
    const auto& events = ServiceLocator::Get<NeedsAndEventsService>()->GetEventsSettings();
    const auto* pictures = ServiceLocator::Get<LocalGameSettingsService>()->EventSettings();
    // Turns an index from 0 into a name counted from 1, and gives null when there is no such
    // object, which the check after the loop relies on.
    auto event = [&](std::size_t i) { return Object("Event" + std::to_string(i + 1)); };
    for (std::size_t i = 0; i < events.size(); ++i) {
        ASSERT_NE(event(i), nullptr);
        EXPECT_EQ(event(i)->FindChild("Icon")->GetComponent<engine::ui::Image>()->GetSprite(),
                  pictures->GetEventTypeSprite(events[i].eventId));
        EXPECT_FALSE(event(i)->GetComponent<ProgressBarEventDisplay>()->IsCompleted());
    }
    EXPECT_EQ(event(events.size()), nullptr) << "one icon per configured event";

    auto* strip = Get<engine::ui::RectTransform>("MovingLine");
    // The icons show through a window that stops short of the panel's round ends, so none pokes
    // out over its edge.
    const engine::SceneObject* window = strip->Object().Parent();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetComponent<engine::ui::RectMask>(), nullptr);
    const engine::RectF panel = Get<engine::ui::RectTransform>("ProgressBar")->ScreenRect();
    const engine::RectF clip = window->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    // Half the panel's height is the radius of its round ends. A panel at x 100 and 40 high needs
    // a window starting at 120 or later, with one unit allowed for rounding.
    EXPECT_GE(clip.x, panel.x + panel.h * 0.5f - 1.0f);
    EXPECT_LE(clip.x + clip.w, panel.x + panel.w - panel.h * 0.5f + 1.0f);
    // The window's edges fall between icons, whichever day it is: an icon shows whole or not at all.
    auto wholeOrHidden = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const engine::RectF icon = event(i)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
            // With a window of 100..500, an icon at 99.6..140 still counts as inside and one at
            // 499.7..540 as outside, thanks to the half unit of slack. One at 480..520 is neither
            // and fails.
            const bool inside = icon.x >= clip.x - 0.5f && icon.x + icon.w <= clip.x + clip.w + 0.5f;
            const bool outside = icon.x + icon.w <= clip.x + 0.5f || icon.x >= clip.x + clip.w - 0.5f;
            EXPECT_TRUE(inside || outside) << "event " << i + 1 << " is cut at the window's edge: " << icon.x << ".."
                                           << icon.x + icon.w << " in " << clip.x << ".." << clip.x + clip.w;
        }
    };
    wholeOrHidden("at the start");
    const float start = strip->AnchoredPosition().x;
    const float distance = GameLayout::Load().Number("ProgressBar/movingLineDistance", 0.0f);
    LiveDays(3);
    // Each day moves the strip left by one distance, and the move is complete as soon as the
    // events are sent: no frame runs in between.
    EXPECT_FLOAT_EQ(strip->AnchoredPosition().x, start - 3.0f * distance);
    wholeOrHidden("three days on");
    // Three days complete the first three icons; the fourth is looked at to show that completion
    // stops there, so the config needs at least four events.
    for (std::size_t i = 0; i < 4; ++i) {
        auto* display = event(i)->GetComponent<ProgressBarEventDisplay>();
        EXPECT_EQ(display->IsCompleted(), i < 3) << "event " << i + 1;
        EXPECT_EQ(Shown(event(i)->FindChild("Completed")), i < 3);
        EXPECT_EQ(Shown(event(i)->FindChild("NotCompleted")), i >= 3);
    }
    // More days than icons only slide the strip.
    LiveDays(static_cast<int>(events.size()) + 2);
    // The 3 days from before and the size + 2 just sent make size + 5. With 10 events that is 15
    // days, and the strip stands 15 distances from its start.
    EXPECT_FLOAT_EQ(strip->AnchoredPosition().x, start - static_cast<float>(events.size() + 5) * distance);
    EXPECT_EQ(Find<ProgressBarDisplay>()->ProgressedEvents(), static_cast<int>(events.size()) + 5);
}

}  // namespace
}  // namespace game::uitest

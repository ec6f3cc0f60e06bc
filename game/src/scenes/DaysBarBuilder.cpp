// The days bar: the season, the seven days and the character's face on the current one.

#include <string>
#include <vector>

#include "GameScreenParts.h"
#include "game/ui/bar/DayDisplay.h"
#include "game/ui/bar/DaysBarDisplay.h"

namespace game {
namespace {

// Cuts at each comma and keeps everything else, spaces included: "M,T,W" gives three entries and
// "M,,W" gives an empty one in the middle. Empty text gives one empty entry, so the result is
// never empty.
std::vector<std::string> SplitLetters(const std::string& text) {
    std::vector<std::string> letters;
    std::string current;
    for (char c : text) {
        if (c == ',') {
            letters.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last entry has no comma after it, so the loop leaves it in the buffer.
    letters.push_back(current);
    return letters;
}

}  // namespace

// Builds the bar with the first day marked and summer showing, then hands the parts to
// DaysBarDisplay. Only the image of the face is returned.
engine::Ref<engine::ui::Image> BuildDaysBar(const ScreenBuilder& b, engine::SceneObject& screen,
                                            engine::Ref<engine::Camera> camera) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& bar = b.Panel(screen, "DaysBar", "DaysBar", "panel").Object();
    auto& seasonIcon = b.Picture(bar, "SeasonIcon", "DaysBar/SeasonIcon", layout.Picture("season.summer"));
    auto& seasonName = b.Label(bar, "SeasonName", "DaysBar/SeasonName", "season");

    engine::SceneObject& days = b.Rect(bar, "Days", "DaysBar/Days").Object();
    const std::vector<std::string> letters = SplitLetters(layout.Text("days.letters"));
    const float step = layout.Number("DaysBar/dayStep", 100.0f);
    std::vector<engine::Ref<DayDisplay>> dayDisplays;
    engine::ui::RectTransform* monday = nullptr;
    for (int i = 0; i < DaysBarDisplay::DAYS_PER_WEEK; ++i) {
        auto& image = b.Panel(days, "Day" + std::to_string(i + 1), "DaysBar/Day", "day.other");
        auto* rect = image.GetRectTransform();
        // Each day starts from the same rectangle and moves right by its index: with the fallback
        // step of 100 the seventh day is shifted by 600.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2{step * static_cast<float>(i), 0.0f});
        if (i == 0) monday = rect;
        // A layout text with fewer than seven letters leaves the remaining days blank instead of
        // reading past the list.
        b.FillLabel(image.Object(), "Letter", "dayLetter", i < static_cast<int>(letters.size()) ? letters[i] : "");
        dayDisplays.emplace_back(&image.Object().AddComponent<DayDisplay>(
            DayDisplay::References{i == 0, layout.GetColor("day.current"), layout.GetColor("day.other"), &image}));
    }

    // Drawn after the days, so the face sits over them; it follows the current day.
    auto& indicator = b.Rect(days, "CurrentDayIndicator", "DaysBar/Day");
    // The face's holder starts on the first day, whose shift is 0, so the face is in place before
    // the display first moves it.
    if (monday != nullptr) indicator.SetAnchoredPosition(monday->AnchoredPosition());
    auto& face = b.Picture(indicator.Object(), "Face", "DaysBar/Face", layout.Picture("character.stage1"));

    DaysBarDisplay::References refs;
    refs.weekText = &seasonName;
    refs.stationImage = &seasonIcon;
    // Summer has no entry among these references: its picture is the one the season icon was built
    // with above.
    refs.springSprite = layout.Picture("season.spring");
    refs.autumnSprite = layout.Picture("season.autumn");
    refs.winterSprite = layout.Picture("season.winter");
    // The camera is moved out of the parameter, so it must not be used after this line.
    refs.backgroundCamera = std::move(camera);
    refs.springBackgroundColor = layout.GetColor("background.spring");
    refs.autumnBackgroundColor = layout.GetColor("background.autumn");
    refs.winterBackgroundColor = layout.GetColor("background.winter");
    refs.characterCurrentDayIndicator = &indicator;
    // The list is in weekday order, index 0 being the first day, and is moved, so nothing below
    // may read it.
    refs.dayDisplays = std::move(dayDisplays);
    bar.AddComponent<DaysBarDisplay>(std::move(refs));
    return &face;
}

}  // namespace game

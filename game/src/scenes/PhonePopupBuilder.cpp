// The phone popup: the badge collection on the left tab; the stats and the diary on the right.

#include <string>
#include <vector>

#include "GameScreenParts.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/config/BadgeId.h"
#include "game/config/StatId.h"
#include "game/scenes/GameScreen.h"
#include "game/settings/StatSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/badges/BadgeController.h"
#include "game/ui/badges/BadgeDisplay.h"
#include "game/ui/phone/DiaryDisplay.h"
#include "game/ui/phone/StatsSummaryDisplay.h"
#include "game/ui/popups/PhonePopup.h"
#include "game/ui/stats/StatsController.h"

namespace game {
namespace {

// Makes one cell per badge and returns the displays in cell order, which BuildPhonePopup later
// moves into the BadgeController. The layout group arranges the cells, so of the "Phone/BadgeCell"
// and "Phone/BadgeSpacing" rectangles it is given only the sizes.
std::vector<engine::Ref<BadgeDisplay>> BuildBadgeGrid(const ScreenBuilder& b, engine::SceneObject& tab) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& grid = b.Rect(tab, "BadgeGrid", "Phone/BadgeGrid").Object();
    auto& group = grid.AddComponent<engine::ui::GridLayoutGroup>();
    group.SetCellSize(layout.Rect("Phone/BadgeCell").size);
    group.SetSpacing(layout.Rect("Phone/BadgeSpacing").size);
    group.SetColumnCount(static_cast<int>(layout.Number("Phone/badgeColumns", 4)));
    group.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);

    std::vector<engine::Ref<BadgeDisplay>> displays;
    // The enum must keep exactly one None for this to hold. With ten members, for example, the
    // count is 9, i runs from 0 to 8 and the objects are named Badge1 to Badge9.
    const std::size_t badgeCount = EnumMembers<BadgeId>::members.size() - 1;  // all but None
    for (std::size_t i = 0; i < badgeCount; ++i) {
        auto& cell = b.Rect(grid, "Badge" + std::to_string(i + 1), "Phone/BadgeCell");
        auto& picture = b.Picture(cell.Object(), "Picture", "Phone/BadgePicture", {});
        // The cover uses the picture's own rectangle, so it hides the picture exactly. It is
        // filled vertically from the top: at half fill it still hides the upper half, and the
        // badge comes into view from the bottom.
        auto& cover = b.Panel(cell.Object(), "Cover", "Phone/BadgePicture", "badge.cover");
        cover.SetRaycastTarget(false);
        cover.SetFillMethod(engine::ui::FillMethod::Vertical);
        cover.SetFillOrigin(engine::ui::Image::ORIGIN_TOP);
        // The hit area takes the presses for the whole cell; the cover and the bubble have
        // raycasts off so that they do not get in its way.
        auto& button = b.HitArea(cell.Object(), "Button");
        auto& bubble = b.Panel(cell.Object(), "NameBubble", "Phone/BadgeNameBubble", "bubble");
        bubble.SetRaycastTarget(false);
        auto& text = b.FillLabel(bubble.Object(), "Text", "bubble");
        bubble.Object().SetActive(false);
        displays.emplace_back(&cell.Object().AddComponent<BadgeDisplay>(
            BadgeDisplay::References{&picture, &cover, &button, &bubble.Object(), &text}));
    }
    return displays;
}

void BuildLifeTab(const ScreenBuilder& b, engine::SceneObject& tab, StatsController& stats) {
    const GameLayout& layout = b.Layout();
    const auto* settings = b.Services().localGameSettings;
    // Either the service or its stat settings may be missing. The rows are built all the same,
    // with an empty icon, the enum's name as the label and MISSING_STAT_COLOR for the bar.
    const StatSettings* statSettings = settings != nullptr ? settings->StatSettings() : nullptr;

    b.Label(tab, "StatsTitle", "Phone/StatsTitle", "sectionTitle", layout.Text("phone.statsTitle"));
    const float step = layout.Number("Phone/statRowStep", 70.0f);
    std::vector<StatsSummaryDisplay::Row> rows;
    // Counts the rows placed, not the enum's members, so skipping None leaves no gap. With a step
    // of 70 the first three rows sit 0, 70 and 140 below the layout's place.
    int index = 0;
    for (const auto& [statId, name] : EnumMembers<StatId>::members) {
        if (statId == StatId::None) continue;
        auto& row = b.Rect(tab, "Stat" + std::string(name), "Phone/StatRow");
        row.SetAnchoredPosition(row.AnchoredPosition() - engine::Vec2{0.0f, step * static_cast<float>(index++)});
        b.Picture(row.Object(), "Icon", "Phone/StatIcon",
                  statSettings != nullptr ? statSettings->GetStatSprite(statId) : engine::Sprite{});
        // The enum's name also stands in when the settings exist but hold no description for this
        // stat.
        b.Label(row.Object(), "Name", "Phone/StatName", "statName",
                statSettings != nullptr ? statSettings->GetStatDescription(statId).value_or(std::string(name))
                                        : std::string(name));
        auto& track = b.Panel(row.Object(), "Track", "Phone/StatTrack", "stat.track");
        track.SetRaycastTarget(false);
        auto& bar = b.Panel(track.Object(), "Bar", "StatsBar/Bar", "stat.summary");
        bar.SetColor(statSettings != nullptr ? statSettings->GetStatColor(statId) : StatSettings::MISSING_STAT_COLOR);
        bar.SetRaycastTarget(false);
        auto& value = b.Label(row.Object(), "Value", "Phone/StatValue", "percent");
        // The bar is a child of the track, and the display gets both rectangles along with the
        // value label, so it can size the one against the other.
        rows.push_back({statId, &value, bar.GetRectTransform(), track.GetRectTransform()});
    }
    tab.AddComponent<StatsSummaryDisplay>(&stats, std::move(rows));

    b.Label(tab, "DiaryTitle", "Phone/DiaryTitle", "sectionTitle", layout.Text("phone.diaryTitle"));
    // BuildPhonePopup finds this label by the name "Diary" as a child of this tab; renaming or
    // nesting it here means changing that lookup too.
    b.Label(tab, "Diary", "Phone/Diary", "diary");
}

}  // namespace

// Builds the two tabs first and then wires them into PhonePopup. The returned BadgeController is
// passed by CreateGameScreen to the bottom buttons.
BadgeController& BuildPhonePopup(const ScreenBuilder& b, engine::SceneObject& popups, StatsController& stats) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject* root = nullptr;
    engine::SceneObject& content = BuildPopupFrame(b, popups, "PhonePopup", root, PopupType::Phone);
    engine::SceneObject& display = b.Panel(content, "PhoneScreen", "Phone/Screen", "phone.screen").Object();

    auto& tabLeft = b.TextButton(display, std::string(screen_objects::PHONE_TAB_LEFT), "Phone/TabLeft", "phone.tab",
                                 "tab", layout.Text("phone.tabLeft"));
    auto& tabRight = b.TextButton(display, std::string(screen_objects::PHONE_TAB_RIGHT), "Phone/TabRight", "phone.tab",
                                  "tab", layout.Text("phone.tabRight"));
    // Both contents take the same rectangle and would overlap if shown together. The right one is
    // switched off once it is built, so the phone starts on the badges.
    engine::SceneObject& left = b.Rect(display, "TabLeftContent", "Phone/TabContent").Object();
    engine::SceneObject& right = b.Rect(display, "TabRightContent", "Phone/TabContent").Object();
    std::vector<engine::Ref<BadgeDisplay>> badges = BuildBadgeGrid(b, left);
    BuildLifeTab(b, right, stats);
    right.SetActive(false);

    auto& close = b.TextButton(content, std::string(screen_objects::PHONE_CLOSE_BUTTON), "Phone/CloseButton", "accent",
                               "button", layout.Text("phone.close"));

    PhonePopup::References refs;
    refs.closeButton = &close;
    refs.timeScaleService = b.Services().timeScale;
    // The selected tab wears the first colour on its body and the second on its label, the other
    // tab the other way round: filled with the accent, the selected one reads as selected.
    refs.lightColor = layout.GetColor("phone.tabSelected");
    refs.darkColor = layout.GetColor("phone.tabOther");
    refs.tabLeftImage = tabLeft.GetComponent<engine::ui::Image>();
    refs.tabRightImage = tabRight.GetComponent<engine::ui::Image>();
    // The lookup relies on TextButton naming its text child "Label". The result is used without a
    // null test, so that name must hold for both tabs.
    refs.tabLeftText = tabLeft.Object().FindChild("Label")->GetComponent<engine::ui::Text>();
    refs.tabRightText = tabRight.Object().FindChild("Label")->GetComponent<engine::ui::Text>();
    refs.tabLeftButton = &tabLeft;
    refs.tabRightButton = &tabRight;
    refs.tabLeftContent = &left;
    refs.tabRightContent = &right;
    root->AddComponent<PhonePopup>(std::move(refs));

    // Both keep listening while the phone is closed, so they live on the always-active canvas.
    auto* diaryText = right.FindChild("Diary")->GetComponent<engine::ui::Text>();
    // The line count becomes an unsigned number, so the layout's value must not be negative; 12 is
    // used if it gives none.
    popups.AddComponent<DiaryDisplay>(diaryText, static_cast<std::size_t>(layout.Number("Phone/diaryLines", 12)),
                                      layout.Text("phone.diaryEmpty"));
    // The list is moved, so it is empty for any later use here; the badge cells themselves stay
    // under the left tab.
    return popups.AddComponent<BadgeController>(std::move(badges));
}

}  // namespace game

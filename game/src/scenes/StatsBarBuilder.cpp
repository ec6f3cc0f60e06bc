// The stat bars: picture, track and bar of each of the four stats, with a name bubble on tap.

#include <string>
#include <vector>

#include "GameScreenParts.h"
#include "game/config/StatId.h"
#include "game/settings/StatSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/stats/StatsController.h"
#include "game/ui/stats/StatsDisplay.h"

namespace game {

// Builds one StatsDisplay per stat, in the order of the enum's members, and gives them all to a
// single controller on the bar, which the caller gets back.
StatsController& BuildStatsBar(const ScreenBuilder& b, engine::SceneObject& screen) {
    const GameLayout& layout = b.Layout();
    const auto* settings = b.Services().localGameSettings;
    // Without settings the stats are still built, with empty icon sprites.
    const StatSettings* statSettings = settings != nullptr ? settings->StatSettings() : nullptr;

    engine::SceneObject& bar = b.Panel(screen, "StatsBar", "StatsBar", "panel").Object();
    const float step = layout.Number("StatsBar/statStep", 260.0f);
    std::vector<engine::Ref<StatsDisplay>> displays;
    int index = 0;
    for (const auto& [statId, name] : EnumMembers<StatId>::members) {
        // None is passed over before index goes up, so it leaves no gap in the row.
        if (statId == StatId::None) continue;
        auto& stat = b.Rect(bar, std::string(name), "StatsBar/Stat");
        // The offset is added to the position that all stats share in the layout. With the
        // fallback step of 260 the first three stand 0, 260 and 520 to the side of it.
        stat.SetAnchoredPosition(stat.AnchoredPosition() + engine::Vec2{step * static_cast<float>(index++), 0.0f});
        b.Picture(stat.Object(), "Icon", "StatsBar/Icon",
                  statSettings != nullptr ? statSettings->GetStatSprite(statId) : engine::Sprite{});
        auto& track = b.Panel(stat.Object(), "Track", "StatsBar/Track", "stat.track");
        // A child of the track, so its rectangle is laid out within the track's. StatsDisplay gets
        // both rectangles.
        auto& fill = b.Panel(track.Object(), "Bar", "StatsBar/Bar", "stat.mid");
        auto& button = b.HitArea(stat.Object(), "Button");
        auto& bubble = b.Panel(stat.Object(), "NameBubble", "StatsBar/NameBubble", "bubble");
        // The bubble belongs to the same stat as the button and must not catch the taps meant for
        // it.
        bubble.SetRaycastTarget(false);
        auto& bubbleText = b.FillLabel(bubble.Object(), "Text", "bubble");
        bubble.Object().SetActive(false);

        StatsDisplay::References refs;
        refs.statId = statId;
        refs.button = &button;
        refs.descriptionStatSceneObject = &bubble.Object();
        refs.descriptionStatText = &bubbleText;
        refs.barRectTransform = fill.GetRectTransform();
        refs.barImage = &fill;
        refs.backgroundBarRectTransform = track.GetRectTransform();
        // The fallback is the default already held in refs, so a missing entry leaves the
        // threshold unchanged. The colours below have no such fallback and turn white.
        refs.midStatValue = layout.Number("stat.midValue", refs.midStatValue);
        refs.highStatValue = layout.Number("stat.highValue", refs.highStatValue);
        refs.lowStatColor = layout.GetColor("stat.low");
        refs.midStatColor = layout.GetColor("stat.mid");
        refs.highStatColor = layout.GetColor("stat.high");
        displays.emplace_back(&stat.Object().AddComponent<StatsDisplay>(std::move(refs)));
    }
    return bar.AddComponent<StatsController>(std::move(displays));
}

}  // namespace game

// The progress bar: a masked window on a strip of event icons that slides a step per day.

#include <string>
#include <vector>

#include "GameScreenParts.h"
#include "engine/ui/RectMask.h"
#include "game/ui/bar/ProgressBarDisplay.h"
#include "game/ui/bar/ProgressBarEventDisplay.h"

namespace game {

void BuildProgressBar(const ScreenBuilder& b, engine::SceneObject& screen, std::size_t eventCount) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& bar = b.Panel(screen, "ProgressBar", "ProgressBar", "panel").Object();
    // The window stops short of the panel's round ends, so no icon pokes out over its edge.
    engine::SceneObject& window = b.Rect(bar, "ProgressWindow", "ProgressBar/Window").Object();
    window.AddComponent<engine::ui::RectMask>();

    const float distance =
        layout.Number("ProgressBar/movingLineDistance", ProgressBarDisplay::DEFAULT_MOVING_LINE_DISTANCE);
    auto& strip = b.Rect(window, "MovingLine", "ProgressBar/MovingLine");
    std::vector<engine::Ref<ProgressBarEventDisplay>> displays;
    for (std::size_t i = 0; i < eventCount; ++i) {
        auto& slot = b.Rect(strip.Object(), "Event" + std::to_string(i + 1), "ProgressBar/Event");
        slot.SetAnchoredPosition(slot.AnchoredPosition() + engine::Vec2{distance * static_cast<float>(i), 0.0f});
        auto& waiting = b.Panel(slot.Object(), "NotCompleted", "ProgressBar/EventBackground", "progress.waiting");
        auto& done = b.Panel(slot.Object(), "Completed", "ProgressBar/EventBackground", "progress.done");
        waiting.SetRaycastTarget(false);
        done.SetRaycastTarget(false);
        auto& icon = b.FillPicture(slot.Object(), "Icon", {}, layout.Number("ProgressBar/iconInset", 0.0f));
        displays.emplace_back(&slot.Object().AddComponent<ProgressBarEventDisplay>(
            ProgressBarEventDisplay::References{&done.Object(), &waiting.Object(), &icon}));
    }
    // Over the strip: the place of the event on screen.
    b.Panel(bar, "NowMarker", "ProgressBar/NowMarker", "accent").SetRaycastTarget(false);

    bar.AddComponent<ProgressBarDisplay>(ProgressBarDisplay::References{
        distance, &strip, std::move(displays), b.Services().needsAndEvents, b.Services().localGameSettings});
}

}  // namespace game

// The end popup: the story under its cover, the beach or the city, and the restart button.

#include <string>
#include <vector>
#include "GameScreenParts.h"
#include "game/scenes/GameScreen.h"

#include "engine/ui/RectMask.h"
#include "game/ui/popups/CoveredWindow.h"
#include "game/ui/popups/EarnedBadgesDisplay.h"
#include "game/ui/popups/EndPopup.h"

namespace game {

void BuildEndPopup(const ScreenBuilder& b, engine::SceneObject& popups) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject* root = nullptr;
    engine::SceneObject& content = BuildPopupFrame(b, popups, "EndPopup", root);
    b.Label(content, "Title", "EndPopup/Title", "title", layout.Text("end.title"));
    auto& beach = b.Picture(content, "BeachImage", "EndPopup/Picture", layout.Picture("end.beach"));
    auto& city = b.Picture(content, "CityImage", "EndPopup/Picture", layout.Picture("end.city"));
    engine::SceneObject& story = b.Rect(content, "Story", "EndPopup/Story").Object();
    // The cover shrinks from the top down; the story shows only through the window above it, so
    // no box of another colour stands over the text while it reveals.
    auto& cover = b.Rect(story, "StoryCover", "EndPopup/StoryCover");
    engine::SceneObject& window = b.Fill(story, "StoryWindow").Object();
    window.AddComponent<engine::ui::RectMask>();
    window.AddComponent<CoveredWindow>(&cover);
    auto& text = b.Label(window, "StoryText", "EndPopup/StoryText", "story");
    // Beside the text, the badges the life earned, uncovered with it.
    engine::SceneObject& badges = b.Rect(window, "EarnedBadges", "EndPopup/Badges").Object();
    std::vector<engine::Ref<engine::ui::Image>> slots;
    const float step = layout.Number("EndPopup/badgeStep", 124.0f);
    const auto slotCount = static_cast<int>(layout.Number("EndPopup/badgeSlots", 9.0f));
    for (int i = 0; i < slotCount; ++i) {
        auto& slot = b.Picture(badges, "EarnedBadge" + std::to_string(i + 1), "EndPopup/Badge", {});
        slot.GetRectTransform()->SetAnchoredPosition(slot.GetRectTransform()->AnchoredPosition() -
                                                     engine::Vec2{0.0f, step * static_cast<float>(i)});
        slots.emplace_back(&slot);
    }
    badges.AddComponent<EarnedBadgesDisplay>(
        EarnedBadgesDisplay::References{std::move(slots), b.Services().needsAndEvents, b.Services().localGameSettings});
    auto& restart = b.TextButton(content, std::string(screen_objects::RESTART_BUTTON), "EndPopup/RestartButton",
                                 "accent", "button", layout.Text("end.restart"));

    EndPopup::References refs;
    refs.button = &restart;
    refs.timeScaleService = b.Services().timeScale;
    refs.text = &text;
    refs.hideTextObjectRT = &cover;
    refs.speed = layout.Number("EndPopup/speed", EndPopup::DEFAULT_SPEED);
    refs.beachImage = &beach.Object();
    refs.cityImage = &city.Object();
    root->AddComponent<EndPopup>(std::move(refs));
}

}  // namespace game

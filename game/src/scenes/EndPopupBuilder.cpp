// The end popup: the story under its cover, the beach or the city, and the restart button.

#include "GameScreenParts.h"
#include "game/scenes/GameScreen.h"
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
    auto& text = b.FillLabel(story, "StoryText", "story");
    // The cover has the panel's colour and shrinks from the top down, uncovering the story.
    auto& cover = b.Panel(story, "StoryCover", "EndPopup/StoryCover", "popup.panel");
    cover.SetRaycastTarget(false);
    auto& restart = b.TextButton(content, std::string(screen_objects::RESTART_BUTTON), "EndPopup/RestartButton",
                                 "accent", "button", layout.Text("end.restart"));

    EndPopup::References refs;
    refs.button = &restart;
    refs.text = &text;
    refs.hideTextObjectRT = cover.GetRectTransform();
    refs.speed = layout.Number("EndPopup/speed", EndPopup::DEFAULT_SPEED);
    refs.beachImage = &beach.Object();
    refs.cityImage = &city.Object();
    root->AddComponent<EndPopup>(std::move(refs));
}

}  // namespace game

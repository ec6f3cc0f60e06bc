/*
 * Boots the game screen and checks two parts of it through the scene objects a player would see.
 * The character's look is driven by sending game action events on the bus and reading which stage
 * object is visible, together with the face picture in the day indicator. The needs panel is
 * driven through its controller and its button, while the needs service's index and a log of bus
 * messages show what happened behind the screen. The scene, the services and the bus are shared
 * state, so each test boots first and its steps build on one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/GameActionTriggeredEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/GameLayout.h"
#include "game/settings/GridElementsSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/ui/events/EventsAndNeedsController.h"
#include "game/ui/events/NeedDisplay.h"

namespace game::uitest {
namespace {

class CharacterAndNeedsTest : public GameScreenTest {
protected:
    void Fire(const std::string& id) {
        GameActionSettings settings;
        settings.id = id;
        qmodules::events::EventBus::singleton().Send(GameActionTriggeredEvent(GameActionTriggeredInfo(settings)));
    }
    // Joins the names of all visible stages, so one comparison proves both which stage shows and
    // that no other does: two visible at once would give "Stage1Stage2", none an empty string.
    std::string Look() {
        std::string shown;
        for (const char* stage : {"Stage1", "Stage2", "Stage3"}) {
            if (Shown(Object(stage))) shown += stage;
        }
        return shown;
    }
};

TEST_F(CharacterAndNeedsTest, TheCharacterStandsBesideTheEventsAndGrowsWithItsGameActions) {
    Boot();
    engine::SceneObject* character = Object("Character");
    const auto* visuals = character->FindChild("Visuals")->GetComponent<engine::ui::RectTransform>();
    const auto* left = character->FindChild("LeftAnchor")->GetComponent<engine::ui::RectTransform>();
    EXPECT_LT(engine::Vec2::Distance(visuals->CanvasPosition(), left->CanvasPosition()), 0.01f);
    const Settings& settings = *ServiceLocator::Get<IConfigService>()->ConfigData()->Settings();
    const GameLayout layout = GameLayout::Load();
    auto* face = Object("CurrentDayIndicator")->FindChild("Face")->GetComponent<engine::ui::Image>();
    struct Step {
        std::string action;
        const char* look;
        const char* face;
    };
    // Rows run in order on one character. Repeating an action changes nothing, and the last row
    // goes from the third look back to the second, so the look follows the latest matching action.
    const Step steps[] = {
        {"", "Stage1", "character.stage1"},
        {"some_other_action", "Stage1", "character.stage1"},
        {settings.characterSecondStage, "Stage2", "character.stage2"},
        {settings.characterSecondStage, "Stage2", "character.stage2"},
        {settings.characterThirdStage, "Stage3", "character.stage3"},
        {settings.characterSecondStage, "Stage2", "character.stage2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        // The empty action of the first row sends nothing and so checks the look right after boot.
        if (!step.action.empty()) Fire(step.action);
        EXPECT_EQ(Look(), step.look);
        EXPECT_EQ(face->GetSprite(), layout.Picture(step.face));
    }
}

TEST_F(CharacterAndNeedsTest, TheNeedsPanelTakesItsNeedWhenFirstShownAndFulfilsItWithItsButton) {
    Boot(OnlyGenerators);
    CloseTutorial();
    auto* service = ServiceLocator::Get<NeedsAndEventsService>();
    EXPECT_FALSE(Shown(Object("NeedsPanel")));
    EXPECT_EQ(service->CurrentNeed(), 0) << "a hidden need display has not taken a need";

    Find<EventsAndNeedsController>()->ShowNeeds();
    app.RunFrames(1);
    EXPECT_TRUE(Shown(Object("NeedsPanel")));
    EXPECT_FALSE(Shown(Object("EventsPanel")));
    const auto& needs = ServiceLocator::Get<IConfigService>()->ConfigData()->needsSettings;
    // Both needs[0] and needs[1] are read below, so a shorter config must stop the test here.
    ASSERT_GE(needs.size(), 2u);
    const auto* pictures = ServiceLocator::Get<LocalGameSettingsService>()->GridElementsSettings();
    auto* display = Find<NeedDisplay>();
    EXPECT_EQ(display->CurrentRequiredGridElementId(), needs[0].requiredGridElementId);
    EXPECT_EQ(Get<engine::ui::Image>("NeedItem")->GetSprite(),
              pictures->GetGridElementSprite(needs[0].requiredGridElementId));
    // The index already points past the need on display: needs[0] is shown while it reads 1, and
    // after fulfilment needs[1] is shown while it reads 2.
    EXPECT_EQ(service->CurrentNeed(), 1);
    EXPECT_FALSE(ButtonNamed("NeedButton")->Interactable());

    Put(needs[0].requiredGridElementId, 2, 2);
    EXPECT_TRUE(ButtonNamed("NeedButton")->Interactable());
    // Created after the bread-and-butter setup above, so the log holds just what the button press
    // sends.
    BusLog log;
    ASSERT_TRUE(Tap("NeedButton"));
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Consume " + ToString(needs[0].requiredGridElementId), "LifeProgressed need"}));
    EXPECT_EQ(display->CurrentRequiredGridElementId(), needs[1].requiredGridElementId);
    EXPECT_EQ(service->CurrentNeed(), 2);

    Find<EventsAndNeedsController>()->ShowEvents();
    EXPECT_TRUE(Shown(Object("EventsPanel")));
    EXPECT_FALSE(Shown(Object("NeedsPanel")));
}

}  // namespace
}  // namespace game::uitest

/*
 * Places the character at one of three anchors and changes its look when particular game actions
 * are triggered. Start sets the first position and then subscribes; from then on each action id is
 * compared with the two stage ids in the settings. A match switches both the character's visuals
 * and its picture in the day bar.
 */
#include "game/ui/character/CharacterPositionController.h"

#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/GameActionTriggeredEvent.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

CharacterPositionController::CharacterPositionController(References r)
    : _initialPosition(r.initialPosition),
      _characterVisuals(std::move(r.characterVisuals)),
      _characterPositionRightTransform(std::move(r.characterPositionRightTransform)),
      _characterPositionCenterTransform(std::move(r.characterPositionCenterTransform)),
      _characterPositionLeftTransform(std::move(r.characterPositionLeftTransform)),
      _firstCharacterStageVisuals(std::move(r.firstCharacterStageVisuals)),
      _secondCharacterStageVisuals(std::move(r.secondCharacterStageVisuals)),
      _thirdCharacterStageVisuals(std::move(r.thirdCharacterStageVisuals)),
      _dayOfTheWeekCharacterImage(std::move(r.dayOfTheWeekCharacterImage)),
      _secondDayOfTheWeekCharacterSprite(std::move(r.secondDayOfTheWeekCharacterSprite)),
      _thirdDayOfTheWeekCharacterSprite(std::move(r.thirdDayOfTheWeekCharacterSprite)),
      _configService(r.configService) {}

void CharacterPositionController::Start() {
    MoveCharacter(_initialPosition);
    _gameActionTriggered =
        EventBus::singleton().Subscribe(MakeCallback<&CharacterPositionController::OnGameActionTriggeredEvent>(this));
}

// Copies the anchor's canvas position once, so the character doesn't follow an anchor that moves
// later; call this again to realign it.
void CharacterPositionController::MoveCharacter(CharacterPosition characterPosition) {
    engine::ui::RectTransform* anchor = nullptr;
    switch (characterPosition) {
        case CharacterPosition::Right:
            anchor = _characterPositionRightTransform.Get();
            break;
        case CharacterPosition::Center:
            anchor = _characterPositionCenterTransform.Get();
            break;
        case CharacterPosition::Left:
            anchor = _characterPositionLeftTransform.Get();
            break;
    }
    engine::ui::RectTransform* visuals = _characterVisuals.Get();
    // With no matching anchor or no visuals, the character stays where it is.
    if (anchor == nullptr || visuals == nullptr) return;
    visuals->SetCanvasPosition(anchor->CanvasPosition());
}

// Leaves at most one stage active, since each object is compared with the same number: stage 2
// turns the first and third off and the second on. A null weekSprite keeps the current day
// picture.
void CharacterPositionController::ShowLook(int stage, const engine::Sprite* weekSprite) {
    if (auto* look = _firstCharacterStageVisuals.Get()) look->SetActive(stage == 1);
    if (auto* look = _secondCharacterStageVisuals.Get()) look->SetActive(stage == 2);
    if (auto* look = _thirdCharacterStageVisuals.Get()) look->SetActive(stage == 3);
    if (auto* image = _dayOfTheWeekCharacterImage.Get(); image != nullptr && weekSprite != nullptr) {
        image->SetSprite(*weekSprite);
    }
}

void CharacterPositionController::OnGameActionTriggeredEvent(const GameActionTriggeredEvent& e) {
    // The settings are looked up again for each event, so a config that becomes available after
    // Start is still used. Until then actions are ignored.
    const ConfigData* config = _configService != nullptr ? _configService->ConfigData() : nullptr;
    const Settings* settings = config != nullptr ? config->Settings() : nullptr;
    if (settings == nullptr) return;
    const std::string& id = e.GameActionTriggeredInfo().Id();
    if (settings->characterSecondStage == id) ShowLook(2, &_secondDayOfTheWeekCharacterSprite);
    // The two tests are independent: if both settings held the same id, stage 3 would be applied
    // last and stay. Neither branch leads back to stage 1, and nothing here requires stage 2 to
    // come before stage 3.
    if (settings->characterThirdStage == id) ShowLook(3, &_thirdDayOfTheWeekCharacterSprite);
}

}  // namespace game

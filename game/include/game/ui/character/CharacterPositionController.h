#pragma once
// The character on the game screen: where it stands, and which of its three looks it shows.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/character/CharacterPosition.h"
#include "qmodules/events/Subscription.h"

namespace game {

class GameActionTriggeredEvent;
class IConfigService;

/// Places the character's visuals at one of three anchors and switches its look when the game
/// actions named `characterSecondStage` and `characterThirdStage` fire; the week picture (the
/// face on the days bar) follows the look. A repeated firing shows the same look again.
class CharacterPositionController : public engine::Component {
public:
    struct References {
        CharacterPosition initialPosition = CharacterPosition::Left;
        engine::Ref<engine::ui::RectTransform> characterVisuals;
        engine::Ref<engine::ui::RectTransform> characterPositionRightTransform;
        engine::Ref<engine::ui::RectTransform> characterPositionCenterTransform;
        engine::Ref<engine::ui::RectTransform> characterPositionLeftTransform;
        engine::Ref<engine::SceneObject> firstCharacterStageVisuals;
        engine::Ref<engine::SceneObject> secondCharacterStageVisuals;
        engine::Ref<engine::SceneObject> thirdCharacterStageVisuals;
        engine::Ref<engine::ui::Image> dayOfTheWeekCharacterImage;
        engine::Sprite secondDayOfTheWeekCharacterSprite;
        engine::Sprite thirdDayOfTheWeekCharacterSprite;
        const IConfigService* configService = nullptr;
    };

    explicit CharacterPositionController(References references);

    /// Puts the visuals on the anchor of that position; any other value does nothing.
    void MoveCharacter(CharacterPosition characterPosition);
    void OnGameActionTriggeredEvent(const GameActionTriggeredEvent& e);

protected:
    void Start() override;

private:
    void ShowLook(int stage, const engine::Sprite* weekSprite);

    CharacterPosition _initialPosition;
    engine::Ref<engine::ui::RectTransform> _characterVisuals;
    engine::Ref<engine::ui::RectTransform> _characterPositionRightTransform;
    engine::Ref<engine::ui::RectTransform> _characterPositionCenterTransform;
    engine::Ref<engine::ui::RectTransform> _characterPositionLeftTransform;
    engine::Ref<engine::SceneObject> _firstCharacterStageVisuals;
    engine::Ref<engine::SceneObject> _secondCharacterStageVisuals;
    engine::Ref<engine::SceneObject> _thirdCharacterStageVisuals;
    engine::Ref<engine::ui::Image> _dayOfTheWeekCharacterImage;
    engine::Sprite _secondDayOfTheWeekCharacterSprite;
    engine::Sprite _thirdDayOfTheWeekCharacterSprite;
    const IConfigService* _configService = nullptr;
    qmodules::events::Subscription _gameActionTriggered;
};

}  // namespace game

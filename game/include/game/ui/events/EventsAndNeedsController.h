#pragma once
// Shows the events panel or the needs panel, and moves the character beside the one shown.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

class CharacterPositionController;
class IConfigService;

/// Starts with the events panel. Nothing in the game's flow switches to the needs panel, so the
/// needs stay off screen unless `ShowNeeds` is called.
class EventsAndNeedsController : public engine::Component {
public:
    struct References {
        engine::Ref<engine::SceneObject> needsContainer;
        engine::Ref<engine::SceneObject> eventsContainer;
        engine::Ref<CharacterPositionController> characterPositionController;
        const IConfigService* configService = nullptr;
    };

    explicit EventsAndNeedsController(References references);

    void ShowEvents();
    void ShowNeeds();

protected:
    void Start() override;

private:
    engine::Ref<engine::SceneObject> _needsContainer;
    engine::Ref<engine::SceneObject> _eventsContainer;
    engine::Ref<CharacterPositionController> _characterPositionController;
    const IConfigService* _configService = nullptr;
};

}  // namespace game

/*
 * Pairs two scene objects, one for each look, with an icon image that is set separately, so
 * picture and progress can change independently.
 */
#pragma once
// One life event's icon on the progress bar, in its completed or its waiting look.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Image.h"

namespace game {

class ProgressBarEventDisplay : public engine::Component {
public:
    struct References {
        engine::Ref<engine::SceneObject> completedVisuals;
        engine::Ref<engine::SceneObject> notCompletedVisuals;
        engine::Ref<engine::ui::Image> eventIcon;
    };

    explicit ProgressBarEventDisplay(References references)
        : _completedVisuals(std::move(references.completedVisuals)),
          _notCompletedVisuals(std::move(references.notCompletedVisuals)),
          _eventIcon(std::move(references.eventIcon)) {}

    void SetIcon(engine::Sprite sprite);
    void SetCompletedVisuals(bool active);
    bool IsCompleted() const { return _completed; }

protected:
    // Startup goes through the same setter as later changes, so a completed look requested before
    // this runs is replaced by the waiting one.
    void Start() override { SetCompletedVisuals(false); }

private:
    engine::Ref<engine::SceneObject> _completedVisuals;
    engine::Ref<engine::SceneObject> _notCompletedVisuals;
    engine::Ref<engine::ui::Image> _eventIcon;
    // Starts as false, matching what `Start` passes, so `IsCompleted` already answers false before
    // startup.
    bool _completed = false;
};

}  // namespace game

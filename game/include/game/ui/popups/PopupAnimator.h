#pragma once
// The entrance of a popup: its backdrop fades in while its content scales up.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/TweenSettings.h"

namespace game {

/// Each time its object becomes active it starts two animations: the alpha of the backdrop image
/// and the scale of the content. They run on real time when their settings say so (the popups'
/// do: game time stands still under a popup), and end when the popup is hidden.
class PopupAnimator : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Image> backgroundImage;
        engine::Ref<engine::ui::RectTransform> contentRectTransform;
        FloatTweenSettings alphaTweenSettings;
        Vec3TweenSettings scaleTweenSettings;
    };

    explicit PopupAnimator(References references);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ui::Image> m_backgroundImage;
    engine::Ref<engine::ui::RectTransform> m_contentRectTransform;
    FloatTweenSettings m_alphaTweenSettings;
    Vec3TweenSettings m_scaleTweenSettings;
};

}  // namespace game

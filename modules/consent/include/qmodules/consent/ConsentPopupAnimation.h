#pragma once
// The entrance of a consent popup, which plays backwards when the popup closes.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace qmodules::consent {

/// When its object becomes active the backdrop fades in to its own alpha and the content grows
/// from `startScale` to full size, on real time (game time stands still under a popup).
/// `PlayBackwards` runs the same from wherever it stands back to the start and then reports.
class ConsentPopupAnimation : public engine::Component {
public:
    struct References {
        engine::Ref<engine::ui::Graphic> backdrop;
        engine::Ref<engine::ui::RectTransform> content;
        float duration = 0.25f;
        float startScale = 0.85f;
    };

    explicit ConsentPopupAnimation(References references);

    /// Plays back to the start; `onEnd` runs once it is there (at once when nothing animates).
    void PlayBackwards(std::function<void()> onEnd);
    bool IsPlayingBackwards() const { return m_backwards; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(float toProgress, std::function<void()> onEnd);
    void Apply(float progress);
    void Finish();

    References m_references;
    float m_shownAlpha = 1.0f;
    float m_progress = 0.0f;
    bool m_backwards = false;
    std::function<void()> m_onEnd;
};

}  // namespace qmodules::consent

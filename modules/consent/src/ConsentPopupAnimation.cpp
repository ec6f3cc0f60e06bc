/*
 * Drives a consent popup's opening and closing from one progress value, where 0 is hidden and 1 is
 * fully shown. Enabling plays towards 1 and PlayBackwards towards 0, both through Play, which
 * tweens Apply and ends in Finish.
 */
#include "qmodules/consent/ConsentPopupAnimation.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace qmodules::consent {

ConsentPopupAnimation::ConsentPopupAnimation(References references) : m_references(std::move(references)) {}

void ConsentPopupAnimation::Awake() {
    // Must be read before OnEnable makes the backdrop transparent, or the authored alpha would be
    // lost.
    if (auto* backdrop = m_references.backdrop.Get()) m_shownAlpha = backdrop->GetColor().a;
}

void ConsentPopupAnimation::OnEnable() {
    m_backwards = false;
    Apply(0.0f);
    Play(1.0f, nullptr);
}

void ConsentPopupAnimation::OnDisable() { engine::tween::TweenManager::Instance().Kill(this, false); }

void ConsentPopupAnimation::PlayBackwards(std::function<void()> onEnd) {
    m_backwards = true;
    Play(0.0f, std::move(onEnd));
}

void ConsentPopupAnimation::Play(float toProgress, std::function<void()> onEnd) {
    // The old tween goes before m_onEnd is replaced, so its completion cannot run the new
    // callback.
    engine::tween::TweenManager::Instance().Kill(this, false);
    m_onEnd = std::move(onEnd);
    // The time left is the share of the way still to go, so a reversal midway takes as long as
    // the way back.
    const float duration = std::max(0.0f, m_references.duration) * std::abs(toProgress - m_progress);
    // Also taken when the progress is already at its target; onEnd then runs inside this call.
    if (duration <= 0.0f) {
        Apply(toProgress);
        Finish();
        return;
    }
    engine::tween::To<float>([this] { return m_progress; }, [this](float progress) { Apply(progress); }, toProgress,
                             duration)
        .SetUpdate(true)
        .SetEase(engine::tween::Ease::OutQuad)
        .SetTarget(this)
        .SetLink(LifeToken())
        .OnComplete([this] { Finish(); });
}

void ConsentPopupAnimation::Finish() {
    // Emptied before the call, so the callback runs once and may itself start another Play.
    if (auto onEnd = std::exchange(m_onEnd, nullptr)) onEnd();
}

void ConsentPopupAnimation::Apply(float progress) {
    m_progress = progress;
    if (auto* backdrop = m_references.backdrop.Get()) {
        backdrop->SetColor(backdrop->GetColor().WithAlpha(m_shownAlpha * progress));
    }
    if (auto* content = m_references.content.Get()) {
        // With startScale 0.8, progress 0.5 gives 0.8 + 0.2 * 0.5 = 0.9.
        const float scale = m_references.startScale + (1.0f - m_references.startScale) * progress;
        content->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace qmodules::consent

/*
 * Plays a popup's opening animation each time it is enabled: the background changes its alpha
 * while the content changes its scale. The two tweens are independent, each with its own timing,
 * and either is left out when its object is missing. All are registered with the animator as
 * target, which lets OnDisable end them with a single call.
 */
#include "game/ui/popups/PopupAnimator.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {
namespace {

// The link is the life token of the animated object. The tween's functions hold a raw pointer to
// that object, so the tween must not outlive it.
void ApplyTiming(engine::tween::TweenHandle& tween, const TweenTiming& timing, const void* target,
                 std::weak_ptr<const void> link) {
    tween.SetEase(timing.ease)
        .SetDelay(timing.startDelay)
        .SetLoops(timing.cycles, timing.cycleMode)
        .SetUpdate(timing.unscaledTime)
        .SetTarget(target)
        .SetLink(std::move(link));
}

// An end delay keeps the animation's end (and its completion) that much after the last change.
void Play(engine::tween::TweenHandle tween, const TweenTiming& timing, const void* target) {
    // Without an end delay the tween runs by itself and needs no sequence.
    if (timing.endDelay <= 0.0f) return;
    engine::tween::Sequence sequence = engine::tween::CreateSequence();
    // A tween that lasts 0.3 seconds with an end delay of 0.2 completes at 0.5.
    sequence.Append(tween).AppendInterval(timing.endDelay);
    // The sequence needs the same clock and target as its tween: the clock so that the delay also
    // passes while game time stands still, the target so that OnDisable finds it.
    sequence.SetUpdate(timing.unscaledTime).SetTarget(target);
}

}  // namespace

PopupAnimator::PopupAnimator(References references)
    : m_backgroundImage(std::move(references.backgroundImage)),
      m_contentRectTransform(std::move(references.contentRectTransform)),
      m_alphaTweenSettings(references.alphaTweenSettings),
      m_scaleTweenSettings(references.scaleTweenSettings) {}

void PopupAnimator::OnEnable() {
    if (engine::ui::Image* image = m_backgroundImage.Get()) {
        auto tween =
            engine::tween::To<float>([image] { return image->GetColor().a; },
                                     [image](float alpha) { image->SetColor(image->GetColor().WithAlpha(alpha)); },
                                     m_alphaTweenSettings.end, m_alphaTweenSettings.timing.duration);
        // Starts from the configured alpha; with fromCurrent set, the animation goes on from
        // whatever the image has now.
        if (!m_alphaTweenSettings.fromCurrent) tween.From(m_alphaTweenSettings.start);
        ApplyTiming(tween, m_alphaTweenSettings.timing, this, image->LifeToken());
        Play(tween, m_alphaTweenSettings.timing, this);
    }
    if (engine::ui::RectTransform* content = m_contentRectTransform.Get()) {
        engine::Transform* transform = &content->GetTransform();
        auto tween =
            engine::tween::To<engine::Vec3>([transform] { return transform->LocalScale(); },
                                            [transform](engine::Vec3 scale) { transform->SetLocalScale(scale); },
                                            m_scaleTweenSettings.end, m_scaleTweenSettings.timing.duration);
        // As with the alpha, the start scale is applied unless the content should grow from its
        // present size.
        if (!m_scaleTweenSettings.fromCurrent) tween.From(m_scaleTweenSettings.start);
        ApplyTiming(tween, m_scaleTweenSettings.timing, this, content->Object().LifeToken());
        Play(tween, m_scaleTweenSettings.timing, this);
    }
}

void PopupAnimator::OnDisable() {
    // A popup hidden while it animates ends at its shown look, ready for the next time.
    engine::tween::TweenManager::Instance().Kill(this, true);
}

}  // namespace game

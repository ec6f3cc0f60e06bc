/*
 * Draws a fade with an optional progress bar, steered by the transition hooks. Awake builds the
 * images and hides them; the hooks set m_targetOpacity and m_barFill, and Update moves m_opacity
 * towards its target frame by frame. Apply copies that state to the images, so each change of it
 * is followed by a call to Apply.
 */
#include "qmodules/sceneloader/FadeSceneTransition.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"

namespace qmodules::sceneloader {

namespace ui = engine::ui;

FadeSceneTransition& FadeSceneTransition::Create(FadeSceneTransitionSettings settings) {
    ui::Canvas& canvas = ui::Canvas::Create(OBJECT_NAME, settings.sortingOrder);
    // The canvas has to survive the scene changes that it covers.
    engine::DontDestroyOnLoad(canvas.Object());
    return canvas.Object().AddComponent<FadeSceneTransition>(settings);
}

void FadeSceneTransition::Awake() {
    ui::RectTransform& fade = ui::RectTransform::Create(FADE_NAME, Object());
    fade.StretchToParent();
    m_fadeImage = fade.Object().AddComponent<ui::Image>();
    fade.Object().AddComponent<ui::ModalBlocker>();
    m_fade = fade.Object();

    if (m_settings.showProgressBar) {
        ui::RectTransform& track = ui::RectTransform::Create("SceneTransitionBarTrack", fade.Object());
        track.SetAnchors({0.2f, 0.3f}, {0.8f, 0.3f});
        track.SetSizeDelta({0.0f, 24.0f});
        m_barTrack = track.Object().AddComponent<ui::Image>();
        m_barTrack->SetRaycastTarget(false);
        ui::RectTransform& fill = ui::RectTransform::Create(BAR_FILL_NAME, track.Object());
        fill.StretchToParent();
        m_barFillImage = fill.Object().AddComponent<ui::Image>();
        m_barFillImage->SetFillMethod(ui::FillMethod::Horizontal);
        m_barFillImage->SetRaycastTarget(false);
    }
    Apply();
    fade.Object().SetActive(false);
}

void FadeSceneTransition::ActivateTransition() {
    m_targetOpacity = 1.0f;
    m_barFill = 0.0f;
    if (m_fade) m_fade->SetActive(true);
    Apply();
}

// Progress arrives in percent, so 40 fills the bar to 0.4.
void FadeSceneTransition::OnTransitionProgress(float progress) {
    // A load followed by the unload of the others reports twice from 0: the bar never runs back.
    m_barFill = std::max(m_barFill, std::clamp(progress / 100.0f, 0.0f, 1.0f));
    Apply();
}

void FadeSceneTransition::DeactivateTransition() {
    m_targetOpacity = 0.0f;
    m_barFill = 1.0f;
    Apply();
}

void FadeSceneTransition::Update() {
    if (m_opacity == m_targetOpacity) return;
    const float step =
        m_settings.fadeSeconds > 0.0f ? engine::Time::UnscaledDeltaTime() / m_settings.fadeSeconds : 1.0f;
    m_opacity = m_targetOpacity > m_opacity ? std::min(m_targetOpacity, m_opacity + step)
                                            : std::max(m_targetOpacity, m_opacity - step);
    Apply();
    if (m_opacity == 0.0f && m_fade) m_fade->SetActive(false);
}

// Opacity scales the configured alpha: a colour with alpha 0.8 at opacity 0.5 is drawn with 0.4.
void FadeSceneTransition::Apply() {
    if (m_fadeImage) m_fadeImage->SetColor(m_settings.color.WithAlpha(m_settings.color.a * m_opacity));
    if (m_barTrack) m_barTrack->SetColor(m_settings.barTrackColor.WithAlpha(m_settings.barTrackColor.a * m_opacity));
    if (m_barFillImage) {
        m_barFillImage->SetColor(m_settings.barFillColor.WithAlpha(m_settings.barFillColor.a * m_opacity));
        m_barFillImage->SetFillAmount(m_barFill);
    }
}

}  // namespace qmodules::sceneloader

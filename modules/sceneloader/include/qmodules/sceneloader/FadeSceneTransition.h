#pragma once
// A loading screen that fades a colour over the whole screen, with a bar of the overall progress.

#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"
#include "qmodules/sceneloader/ASceneTransition.h"

namespace engine::ui {
class Image;
}

namespace qmodules::sceneloader {

struct FadeSceneTransitionSettings {
    /// What the screen fades to.
    engine::Color color = engine::Color::FromRgb(0xFFF4E6);
    engine::Color barTrackColor = engine::Color::FromRgb(0xE8D9C5);
    engine::Color barFillColor = engine::Color::FromRgb(0xF08A5D);
    /// Seconds of real time for a whole fade in or out (game time may stand still meanwhile).
    float fadeSeconds = 0.25f;
    /// Above every other canvas of the game.
    int sortingOrder = 1000;
    bool showProgressBar = true;
};

/// A screen-space canvas on a persistent object: a full-screen image of `color` that fades in when
/// a load starts and out when it is done, a progress bar across the lower third, and while shown
/// it keeps presses from reaching the scenes beneath.
///
///     FadeSceneTransition::Create();          // once, at start, beside SceneLoader::CreateInstance()
class FadeSceneTransition : public ASceneTransition {
public:
    /// Name of the object that carries the canvas and the component.
    static constexpr const char* OBJECT_NAME = "SceneTransition";
    /// Name of the full-screen image, active only while shown or fading.
    static constexpr const char* FADE_NAME = "SceneTransitionFade";
    static constexpr const char* BAR_FILL_NAME = "SceneTransitionBarFill";

    /// Builds the transition on a new persistent object.
    static FadeSceneTransition& Create(FadeSceneTransitionSettings settings = {});

    explicit FadeSceneTransition(FadeSceneTransitionSettings settings) : m_settings(settings) {}

    /// The fade's opacity now, 0 (gone) to 1 (covering the screen).
    float Opacity() const { return m_opacity; }
    /// The progress bar's fill, 0 to 1.
    float BarFill() const { return m_barFill; }

protected:
    void ActivateTransition() override;
    void OnTransitionProgress(float progress) override;
    void DeactivateTransition() override;
    void Awake() override;
    void Update() override;

private:
    void Apply();

    FadeSceneTransitionSettings m_settings;
    engine::Ref<engine::SceneObject> m_fade;
    engine::Ref<engine::ui::Image> m_fadeImage;
    engine::Ref<engine::ui::Image> m_barTrack;
    engine::Ref<engine::ui::Image> m_barFillImage;
    float m_opacity = 0.0f;
    float m_targetOpacity = 0.0f;
    float m_barFill = 0.0f;
};

}  // namespace qmodules::sceneloader

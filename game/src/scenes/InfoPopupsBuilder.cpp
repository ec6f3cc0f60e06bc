// The tutorial and the settings popups.

#include "GameScreenParts.h"
#include "engine/platform/Platform.h"
#include "game/consent/PersonalizedAdsButton.h"
#include "game/scenes/GameScreen.h"
#include "game/settings/LegalLinksSettings.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/popups/AudioSwitchButton.h"
#include "game/ui/popups/LinkButtons.h"
#include "game/ui/popups/SettingsPopup.h"
#include "game/ui/popups/TextAnimator.h"
#include "game/ui/popups/TutorialPopup.h"
#include "qmodules/events/EventBus.h"

namespace game {
namespace {

// A light button with the switch's name at its left and the knob's track at its right.
void BuildAudioSwitch(const ScreenBuilder& b, engine::SceneObject& content, AudioSwitch which) {
    const GameLayout& layout = b.Layout();
    // One flag picks everything that differs between the two switches: for Sound the name
    // SOUND_SWITCH, the rectangle "SettingsPopup/Sound" and the text "settings.sound". The label,
    // track and knob rectangles are shared, so a layout change to them affects both.
    const bool sound = which == AudioSwitch::Sound;
    auto& button = b.Button(content, std::string(sound ? screen_objects::SOUND_SWITCH : screen_objects::MUSIC_SWITCH),
                            sound ? "SettingsPopup/Sound" : "SettingsPopup/Music", "button.light");
    b.Label(button.Object(), "Label", "SettingsPopup/SwitchLabel", "switch",
            layout.Text(sound ? "settings.sound" : "settings.music"));
    auto& track = b.Panel(button.Object(), "SwitchTrack", "SettingsPopup/SwitchTrack", "switch.off");
    // The track and the knob lie on top of the button. With raycasts off they let a press through
    // to it, wherever on the switch it lands.
    track.SetRaycastTarget(false);
    auto& knob = b.Panel(track.Object(), "SwitchKnob", "SettingsPopup/SwitchKnob", "switch.knob");
    knob.SetRaycastTarget(false);
    // The knob's place is read from the layout again and not from the knob, so the component gets
    // the designed position whatever happens to the knob later. It also gets both track colours,
    // as the track itself is only built in the off style.
    button.Object().AddComponent<AudioSwitchButton>(
        which, AudioSwitchButton::References{&button, &track, knob.GetRectTransform(),
                                             layout.Rect("SettingsPopup/SwitchKnob").position,
                                             layout.GetColor("switch.on"), layout.GetColor("switch.off")});
}

}  // namespace

void BuildTutorialPopup(const ScreenBuilder& b, engine::SceneObject& popups) {
    const GameLayout& layout = b.Layout();
    // BuildPopupFrame sets this pointer through a reference. The popup's component goes on that
    // root, while the visible parts go under the returned content.
    engine::SceneObject* root = nullptr;
    engine::SceneObject& content = BuildPopupFrame(b, popups, "TutorialPopup", root, PopupType::Tutorial);
    b.Label(content, "Title", "TutorialPopup/Title", "title", layout.Text("tutorial.title"));
    b.Picture(content, "Pictures", "TutorialPopup/Pictures", layout.Picture("tutorial.pictures"));
    auto& body = b.Label(content, "Body", "TutorialPopup/Body", "body");
    // The label starts empty and the animator on it is given the pauses between letters and words;
    // the constants of TextAnimator apply when the layout has no such numbers. The texts
    // themselves go to TutorialPopup below.
    auto& animator = body.Object().AddComponent<TextAnimator>(
        &body, layout.Number("tutorial.letterPause", TextAnimator::DEFAULT_LETTER_PAUSE),
        layout.Number("tutorial.wordPause", TextAnimator::DEFAULT_WORD_PAUSE));
    auto& close = b.TextButton(content, std::string(screen_objects::TUTORIAL_CLOSE_BUTTON), "TutorialPopup/CloseButton",
                               "accent", "button", layout.Text("tutorial.close"));
    root->AddComponent<TutorialPopup>(TutorialPopup::References{
        &close, &animator, layout.Text("tutorial.body"), layout.Text("tutorial.welcome"), b.Services().timeScale});
}

void BuildSettingsPopup(const ScreenBuilder& b, engine::SceneObject& popups, const LegalLinksSettings& links) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject* root = nullptr;
    // The type names the popup that a tap on the backdrop closes, so it must be the one being
    // built here.
    engine::SceneObject& content = BuildPopupFrame(b, popups, "SettingsPopup", root, PopupType::Settings);
    b.Label(content, "Title", "SettingsPopup/Title", "title", layout.Text("settings.title"));
    // The whole how-to-play, for whoever wants to read it.
    auto& howToPlay = b.TextButton(content, std::string(screen_objects::HOW_TO_PLAY_BUTTON), "SettingsPopup/HowToPlay",
                                   "accent", "button", layout.Text("settings.howToPlay"));
    // The tutorial is looked up at each click, not at build time, so the order in which the popups
    // are built does not matter. The listener keeps a Ref to the popups' root and tests it for
    // null before the search. The argument true includes inactive objects, which is needed because
    // a closed popup's root is inactive.
    howToPlay.OnClick().AddListener(
        [popups = engine::Ref<engine::SceneObject>(&popups)] {
            engine::SceneObject* popupsRoot = popups.Get();
            auto* tutorial = popupsRoot != nullptr ? popupsRoot->GetComponentInChildren<TutorialPopup>(true) : nullptr;
            // Asked for before the requests go out, because it applies to the next showing of the
            // tutorial. If no tutorial is found, this step is skipped and the two requests are
            // still sent.
            if (tutorial != nullptr) tutorial->ShowFullTextNext();
            auto& bus = qmodules::events::EventBus::singleton();
            // Settings is told to close before the tutorial is told to open, so the two are not
            // requested to be open together.
            bus.Send(PopupRequest(PopupType::Settings, false));
            bus.Send(PopupRequest(PopupType::Tutorial, true));
        },
        &howToPlay);
    auto& privacy = b.TextButton(content, std::string(screen_objects::PRIVACY_POLICY_BUTTON), "SettingsPopup/Privacy",
                                 "button.light", "buttonDark", layout.Text("settings.privacy"));
    // The address comes from the loaded settings asset, or from a default LegalLinksSettings when
    // CreateGameScreen could not load it. The terms button below works from the same object.
    privacy.Object().AddComponent<PrivacyPolicyButton>(links.PrivacyPolicyURL, &privacy);
    auto& terms = b.TextButton(content, std::string(screen_objects::TERMS_OF_SERVICE_BUTTON), "SettingsPopup/Terms",
                               "button.light", "buttonDark", layout.Text("settings.terms"));
    terms.Object().AddComponent<TermsOfServiceButton>(links.TermsOfServiceURL, &terms);
    auto& ads = b.TextButton(content, std::string(screen_objects::PERSONALIZED_ADS_BUTTON), "SettingsPopup/Ads",
                             "button.light", "buttonDark", layout.Text("settings.ads"));
    ads.Object().AddComponent<PersonalizedAdsButton>(&ads);
    BuildAudioSwitch(b, content, AudioSwitch::Sound);
    BuildAudioSwitch(b, content, AudioSwitch::Music);
    // Put together once at build time as the product name, a space and the version; nothing here
    // updates it afterwards.
    b.Label(content, "Version", "SettingsPopup/Version", "caption",
            engine::Platform::ProductName() + " " + engine::Platform::ApplicationVersion());
    auto& close = b.TextButton(content, std::string(screen_objects::SETTINGS_CLOSE_BUTTON), "SettingsPopup/CloseButton",
                               "accent", "button", layout.Text("settings.close"));
    // The component goes on the root and not on the content, as in the other popups, and gets the
    // close button and the time scale service.
    root->AddComponent<SettingsPopup>(&close, b.Services().timeScale);
}

}  // namespace game

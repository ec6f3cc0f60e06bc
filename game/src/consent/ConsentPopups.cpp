/*
 * Registers the templates for the consent canvas and its two popups, and stops game time while the
 * canvas asks for it. Each popup builder loads the layout, builds the shared frame, adds texts and
 * buttons, attaches the popup component that receives those buttons, and applies the looks last.
 * Problems with layout, links or looks are logged and building goes on.
 */
#include "game/consent/ConsentPopups.h"

#include <string>

#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/settings/GameLayout.h"
#include "game/settings/LegalLinksSettings.h"
#include "game/startup/ServiceLocator.h"
#include "game/startup/TimeScaleService.h"
#include "game/style/UiLooks.h"
#include "game/ui/popups/LinkButtons.h"
#include "qmodules/consent/ConsentPopupAnimation.h"
#include "qmodules/consent/LegalTermsPopup.h"
#include "qmodules/consent/PersonalizedAdsPopup.h"

namespace game {

using qmodules::consent::ConsentPopupAnimation;

// Safe to call repeatedly: after the first success it returns at once, so one override is added
// per stop. If the time scale service is not there yet, _stopped stays false and a later call
// tries again.
void ConsentPopupTimeStop::TryStop() {
    if (_stopped) return;
    if (auto* timeScale = ServiceLocator::Get<TimeScaleService>()) {
        // The component's own address is the key of the override, and OnDisable must pass the same
        // one to remove it. A scale of 0 stands for stopped time.
        timeScale->AddTimeScaleOverride(this, 0.0f);
        _stopped = true;
    }
}

// Does nothing unless TryStop succeeded before. Clearing the flag lets the component stop time
// again after it has been disabled.
void ConsentPopupTimeStop::OnDisable() {
    if (!_stopped) return;
    _stopped = false;
    if (auto* timeScale = ServiceLocator::Get<TimeScaleService>()) timeScale->RemoveTimeScaleOverride(this);
}

namespace {

// What BuildFrame hands back to a popup builder: the panel that takes the texts and buttons, and
// the animation its popup component needs.
struct PopupParts {
    engine::SceneObject* content = nullptr;
    engine::Ref<ConsentPopupAnimation> animation;
};

// Returns a layout even when loading reports an error, so callers need no failure path of their
// own.
GameLayout LoadLayout() {
    std::string error;
    GameLayout layout = GameLayout::Load(&error);
    if (!error.empty()) engine::log::Error("consent popup: {}; it is built with default places", error);
    return layout;
}

// The frame every popup of the game has: a dimmed backdrop over the whole screen that takes
// every press, and the content panel.
PopupParts BuildFrame(const ScreenBuilder& b, engine::SceneObject& root, const std::string& name) {
    engine::ui::RectTransform::GetOrAdd(root).StretchToParent();
    auto& backdrop = b.Panel(root, "Backdrop", "Popup/Backdrop", "popup.backdrop");
    // The place key is built from the popup's name, for example "LegalTermsPopup/Content", so each
    // popup has its own panel place while the backdrop place is shared.
    auto& content = b.Panel(root, "Content", name + "/Content", "popup.panel");
    PopupParts parts;
    parts.content = &content.Object();
    ConsentPopupAnimation::References animation;
    animation.backdrop = &backdrop;
    animation.content = content.GetRectTransform();
    // 0.25 seconds applies when the layout gives no number for this key.
    animation.duration = b.Layout().Number("consent.animationSeconds", 0.25f);
    parts.animation = &root.AddComponent<ConsentPopupAnimation>(std::move(animation));
    return parts;
}

// Works on the tree below root, so it must run after all children have been added; a label or
// button created later would miss this pass.
void Style(engine::SceneObject& root) {
    std::vector<std::string> problems;
    const UiLooks looks = UiLooks::Load(&problems);
    for (const auto& problem : problems) engine::log::Warn("consent popup looks: {}", problem);
    looks.ApplyToHierarchy(root);
}

// Builds the popup with two link buttons and a single accept button. Only accept is handed to the
// popup component; the link buttons get components of their own that hold their addresses.
void BuildLegalTermsPopup(engine::SceneObject& root) {
    const GameLayout layout = LoadLayout();
    const ScreenBuilder b(layout);
    PopupParts parts = BuildFrame(b, root, "LegalTermsPopup");
    engine::SceneObject& content = *parts.content;
    b.Label(content, "Title", "LegalTermsPopup/Title", "title", layout.Text("legal.title"));
    b.Label(content, "Body", "LegalTermsPopup/Body", "body", layout.Text("legal.body"));

    auto links = engine::LoadSettingsAsset<LegalLinksSettings>(LegalLinksSettings::RESOURCE_PATH);
    if (!links) engine::log::Error("legal terms popup: {}; its links are switched off", links.Error());
    // When the asset cannot be loaded, default-constructed settings stand in, so the popup is
    // still built and can be accepted.
    const LegalLinksSettings legalLinks = links ? links.Value() : LegalLinksSettings{};
    auto& terms = b.TextButton(content, std::string(consent_objects::LEGAL_TERMS_TERMS_BUTTON), "LegalTermsPopup/Terms",
                               "button.light", "buttonDark", layout.Text("legal.terms"));
    terms.Object().AddComponent<TermsOfServiceButton>(legalLinks.TermsOfServiceURL, &terms);
    auto& privacy = b.TextButton(content, std::string(consent_objects::LEGAL_TERMS_PRIVACY_BUTTON),
                                 "LegalTermsPopup/Privacy", "button.light", "buttonDark", layout.Text("legal.privacy"));
    privacy.Object().AddComponent<PrivacyPolicyButton>(legalLinks.PrivacyPolicyURL, &privacy);
    auto& accept = b.TextButton(content, std::string(consent_objects::LEGAL_TERMS_ACCEPT_BUTTON),
                                "LegalTermsPopup/AcceptButton", "accent", "button", layout.Text("legal.accept"));
    root.AddComponent<qmodules::consent::LegalTermsPopup>(
        qmodules::consent::LegalTermsPopup::References{&accept, parts.animation});
    Style(root);
}

// Same sequence as the legal terms popup, but with three answers and no links.
void BuildPersonalizedAdsPopup(engine::SceneObject& root) {
    const GameLayout layout = LoadLayout();
    const ScreenBuilder b(layout);
    PopupParts parts = BuildFrame(b, root, "PersonalizedAdsPopup");
    engine::SceneObject& content = *parts.content;
    b.Label(content, "Title", "PersonalizedAdsPopup/Title", "title", layout.Text("ads.title"));
    b.Label(content, "Body", "PersonalizedAdsPopup/Body", "body", layout.Text("ads.body"));
    auto& accept = b.TextButton(content, std::string(consent_objects::PERSONALIZED_ADS_ACCEPT_BUTTON),
                                "PersonalizedAdsPopup/AcceptButton", "accent", "button", layout.Text("ads.accept"));
    auto& deny = b.TextButton(content, std::string(consent_objects::PERSONALIZED_ADS_DENY_BUTTON),
                              "PersonalizedAdsPopup/DenyButton", "button.light", "buttonDark", layout.Text("ads.deny"));
    auto& cancel =
        b.TextButton(content, std::string(consent_objects::PERSONALIZED_ADS_CANCEL_BUTTON),
                     "PersonalizedAdsPopup/CancelButton", "button.light", "buttonDark", layout.Text("ads.cancel"));
    // The buttons are passed by position as accept, deny, cancel. They all come from the same
    // TextButton call, so swapping two would still compile and mix up the answers.
    root.AddComponent<qmodules::consent::PersonalizedAdsPopup>(
        qmodules::consent::PersonalizedAdsPopup::References{&accept, &deny, &cancel, parts.animation});
    Style(root);
}

}  // namespace

// Must run before one of these template names is requested. Registering only stores the builders;
// layout and looks are loaded when a builder runs.
void RegisterConsentTemplates() {
    auto& templates = engine::TemplateRegistry::Instance();
    templates.Register("User Consent/Canvas", [](engine::SceneObject& root) {
        engine::ui::RectTransform::GetOrAdd(root);
        const GameLayout layout = LoadLayout();
        // Above the game's popups: the settings popup opens the personalised-ads popup over itself.
        root.AddComponent<engine::ui::Canvas>().SetSortingOrder(
            static_cast<int>(layout.Number("canvas.consentOrder", 20)));
        root.AddComponent<engine::ui::ModalBlocker>();
        root.AddComponent<ConsentPopupTimeStop>();
    });
    templates.Register("User Consent/LegalTermsPopup", BuildLegalTermsPopup);
    templates.Register("User Consent/PersonalizedAdsPopup", BuildPersonalizedAdsPopup);
}

}  // namespace game

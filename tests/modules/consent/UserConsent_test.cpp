/*
 * Drives the consent popups without a screen, from templates registered for each test, and checks
 * what an answer does to the stored settings, the tracked events and the user properties. A popup
 * test starts the task that shows the popup, presses a button through the popup's own handler,
 * then looks at the finished task. Modules made in one test share the process's default stored
 * settings, which is how a second module plays the next start of the app. The later tests cover
 * the advertising identifiers, with scripted clients and devices in place of the platform's
 * answers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/app/EngineState.h"
#include "engine/async/MainThread.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "qmodules/analytics/AScriptableTracker.h"
#include "qmodules/consent/GAID.h"
#include "qmodules/consent/IDFA.h"
#include "qmodules/consent/LegalTermsPopup.h"
#include "qmodules/consent/PersonalizedAdsPopup.h"
#include "qmodules/consent/UserConsentModule.h"
#include "qmodules/consent/UserConsentTracker.h"

namespace qmodules::consent {
namespace {

using analytics::AnalyticsDictionary;
using analytics::ETrackingEndpoint;

// Bare popups: a canvas, and a popup with its buttons and no animation.
void RegisterTestTemplates() {
    auto& templates = engine::TemplateRegistry::Instance();
    templates.Register("Test/Canvas", [](engine::SceneObject& root) {
        engine::ui::RectTransform::GetOrAdd(root);
        root.AddComponent<engine::ui::Canvas>();
    });
    // Hangs a named child under the popup's root and returns its button. The pointer stays valid
    // as long as that child object does, so the popup may refer to it but does not own it.
    const auto button = [](engine::SceneObject& root, const char* name) {
        auto& rect = engine::ui::RectTransform::Create(name, root);
        return &rect.Object().AddComponent<engine::ui::Button>();
    };
    // The button helper is captured by value because the template runs when a popup is opened,
    // long after this function has returned and its locals are gone.
    templates.Register("Test/Legal", [button](engine::SceneObject& root) {
        engine::ui::RectTransform::GetOrAdd(root);
        root.AddComponent<LegalTermsPopup>(LegalTermsPopup::References{button(root, "Accept"), nullptr});
    });
    templates.Register("Test/Ads", [button](engine::SceneObject& root) {
        engine::ui::RectTransform::GetOrAdd(root);
        root.AddComponent<PersonalizedAdsPopup>(PersonalizedAdsPopup::References{
            button(root, "Accept"), button(root, "Deny"), button(root, "Cancel"), nullptr});
    });
}

// The three names must match the ones given to the template registry in RegisterTestTemplates, or
// the module has no canvas or popup to build.
UserConsentSettings TestSettings() {
    UserConsentSettings settings;
    settings.m_canvas = "Test/Canvas";
    settings.m_legalTermsPopup = "Test/Legal";
    settings.m_personalizedAdsPopup = "Test/Ads";
    return settings;
}

// Records what the consent tracker reports, as "NAME key=value ...".
class TrackedEvents {
public:
    // Subscribes to a static event shared by the whole process. The handler keeps this object's
    // address, so the object has to stay where it was built until the destructor unsubscribes it.
    TrackedEvents() {
        m_handle = analytics::AScriptableTracker<>::onEventTracked.Add(
            [this](const std::string& name, const AnalyticsDictionary* data, ETrackingEndpoint) {
                std::string line = name;
                // An event without data becomes its bare name. With data, each pair adds "
                // key=value" in the dictionary's own order, which the expected lines rely on. Text
                // and 64-bit integers are written out; a value of another type leaves just "key=".
                if (data != nullptr) {
                    for (const auto& [key, value] : *data) {
                        line += " " + key + "=";
                        if (auto* text = std::get_if<std::string>(&value)) line += *text;
                        if (auto* number = std::get_if<std::int64_t>(&value)) line += std::to_string(*number);
                    }
                }
                lines.push_back(line);
            });
    }
    // Without this, an event tracked after the test case ended would append to a destroyed vector.
    ~TrackedEvents() { analytics::AScriptableTracker<>::onEventTracked.Remove(m_handle); }
    std::vector<std::string> lines;

private:
    analytics::AScriptableTracker<>::EventTracked::Handle m_handle;
};

class UserConsentTest : public engine::test::HeadlessAppTest {
protected:
    void SetUp() override { RegisterTestTemplates(); }

    std::unique_ptr<UserConsentModule> MakeModule() {
        return std::make_unique<UserConsentModule>(TestSettings(), std::make_unique<UnsupportedAdId>());
    }

    // Gives null when no popup canvas is up, which the tests use to see that a closed popup took
    // its canvas with it.
    static engine::SceneObject* Canvas() {
        return engine::SceneManager::Instance().PersistentScene().FindObject(AConsentArea::CANVAS_NAME);
    }
};

TEST_F(UserConsentTest, NothingStoredMeansAdsAllowedAndTermsNotAccepted) {
    auto module = MakeModule();
    EXPECT_TRUE(module->personalizedAds().consent());
    EXPECT_FALSE(module->legalTerms().consent());
}

TEST_F(UserConsentTest, LegalTermsAreAskedOnceAndTheAnswerIsStored) {
    auto module = MakeModule();
    auto shown = module->legalTerms().ShowPopupAsync();
    // The task runs on the spot up to the wait for an answer, so the popup can be inspected
    // without running a frame.
    shown.Start();
    ASSERT_TRUE(module->legalTerms().IsPopupShown());
    ASSERT_NE(Canvas(), nullptr) << "the popup's canvas outlives scene loads";
    auto* popup = dynamic_cast<LegalTermsPopup*>(module->legalTerms().ShownPopup());
    ASSERT_NE(popup, nullptr);
    popup->OnAcceptButtonClicked();
    EXPECT_TRUE(shown.IsDone());
    EXPECT_EQ(engine::StoredSettings::Default().GetInt("TOS_AND_PP_1_ACCEPTED"), 1);
    EXPECT_FALSE(engine::StoredSettings::Default().HasUnsavedChanges()) << "an answer is saved at once";
    // The task is done as soon as the button is pressed, but the canvas is checked after one more
    // frame, when the closed popup's objects are gone.
    app.RunFrames(1);
    EXPECT_EQ(Canvas(), nullptr);

    // The next start: a new module over the same stored settings shows nothing.
    auto next = MakeModule();
    auto again = next->legalTerms().ShowPopupAsync();
    again.Start();
    EXPECT_TRUE(again.IsDone());
    EXPECT_FALSE(next->legalTerms().IsPopupShown());
}

TEST_F(UserConsentTest, PersonalizedAdsAnswersAndWhatTheyReport) {
    struct Case {
        EConsent answer;
        bool storedAfter;
        const char* button;
    };
    // The second value is what consent() returns afterwards. Cancel stores nothing, so the default
    // of true remains and no key appears; deny and accept both write the key, with false and true.
    for (const Case& c : {Case{EConsent::CANCEL, true, "cancel"}, Case{EConsent::DENY, false, "deny"},
                          Case{EConsent::ACCEPT, true, "accept"}}) {
        SCOPED_TRACE(c.button);
        // Each case has to begin without an answer: the deny of the second case would otherwise
        // still be stored when the third begins.
        engine::StoredSettings::Default().DeleteAll();
        // Made before the popup opens so that the shown event is caught, and made anew for each
        // case so that the lines start empty.
        TrackedEvents events;
        auto module = MakeModule();
        auto shown = module->personalizedAds().ShowPopupAsync();
        shown.Start();
        auto* popup = dynamic_cast<PersonalizedAdsPopup*>(module->personalizedAds().ShownPopup());
        ASSERT_NE(popup, nullptr);
        popup->OnButtonClicked(c.answer);
        // If this press counted, the accept case would end with consent false and every case would
        // report a third line.
        popup->OnButtonClicked(EConsent::DENY);  // a second press while it closes changes nothing
        ASSERT_TRUE(shown.IsDone());
        EXPECT_EQ(module->personalizedAds().consent(), c.storedAfter);
        EXPECT_EQ(engine::StoredSettings::Default().HasKey("ALLOW_PERSONALIZED_ADS_1"), c.answer != EConsent::CANCEL);
        EXPECT_EQ(events.lines,
                  (std::vector<std::string>{
                      "POPUP_SCREEN_SHOWN name=personalized_ads screen_stage=0",
                      std::string("POPUP_SCREEN_CLICKED button=") + c.button + " name=personalized_ads screen_stage=0",
                  }));
        // Lets the closed popup leave the scene before the next case opens its own.
        app.RunFrames(1);
    }
}

TEST_F(UserConsentTest, APopupAlreadyShownIsNotOpenedTwice) {
    auto module = MakeModule();
    auto first = module->personalizedAds().ShowPopupAsync();
    first.Start();
    auto second = module->personalizedAds().ShowPopupAsync();
    second.Start();
    // The second call returns at once instead of waiting for the answer the first one is still
    // waiting for.
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(first.IsDone());
    // Counts the roots by name because a lookup by name returns one object and could not tell one
    // canvas from two.
    int canvases = 0;
    for (auto* root : engine::SceneManager::Instance().PersistentScene().RootObjects()) {
        if (root->Name() == AConsentArea::CANVAS_NAME) ++canvases;
    }
    EXPECT_EQ(canvases, 1);
}

TEST_F(UserConsentTest, APopupTornDownWithoutAnAnswerLetsTheFlowGoOn) {
    auto module = MakeModule();
    auto shown = module->legalTerms().ShowPopupAsync();
    shown.Start();
    // Destroys the popup with its scene while the task still waits. The task must end anyway, with
    // the terms left unaccepted, or whoever awaits it would hang.
    engine::SceneManager::Instance().Reset();
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FALSE(module->legalTerms().consent());
    EXPECT_FALSE(module->legalTerms().IsPopupShown());
}

TEST_F(UserConsentTest, UserPropertiesReportTheConsentsLive) {
    auto module = MakeModule();
    AnalyticsDictionary properties;
    module->tracker()->GetUserData().Populate(properties);
    // True although nobody has answered: with nothing stored, personalized ads count as allowed.
    EXPECT_EQ(properties.at("ads_personalized"), analytics::AnalyticsValue(true));
    EXPECT_EQ(properties.at("isLAT"), analytics::AnalyticsValue(false)) << "the desktop never allows tracking";
}

// ---- advertising identifiers ----

class FixedAdvertisingInfo : public IAdvertisingInfoClient {
public:
    // The scripted answer, changed between steps; an empty optional stands for a platform that
    // gives no information.
    std::optional<AdvertisingInfo> info;
    std::optional<AdvertisingInfo> GetAdvertisingInfo() override { return info; }
};

// Loops without a limit and runs no frames, so it suits tasks that finish through work queued for
// the main thread. A task waiting for something else would hang the test here.
template <typename T>
T RunToEnd(engine::Task<T> task) {
    task.Start();
    while (!task.IsDone()) engine::MainThread::Drain();
    if constexpr (std::is_void_v<T>) {
        task.Result();
    } else {
        return task.Result();
    }
}

TEST_F(UserConsentTest, AStoredIdentifierIsKeptOnceValidAndAllZerosIsAskedAgain) {
    auto& stored = engine::StoredSettings::Default();
    // Seeds the all-zeros identifier. It counts as invalid, so the first GAID has to ask the
    // client instead of returning it.
    stored.SetString(AAdvertisingIdentifier::STORED_SETTINGS_KEY, AAdvertisingIdentifier::INVALID);
    FixedAdvertisingInfo client;
    client.info = AdvertisingInfo{"38400000-8cf0-11bd-b23e-10b96e40000d", false};
    GAID first(client);
    EXPECT_EQ(RunToEnd(first.GetAsync()), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(first.isTrackingAllowed());

    // Both the identifier and the limit flag change. The stored identifier still wins, while the
    // permission follows the client's new flag: the two come from different sources.
    client.info = AdvertisingInfo{"11111111-2222-3333-4444-555555555555", true};
    GAID changed(client);
    EXPECT_EQ(RunToEnd(changed.GetAsync()), "38400000-8cf0-11bd-b23e-10b96e40000d") << "the cached identifier stays";
    EXPECT_FALSE(changed.isTrackingAllowed());

    // Neither the client nor the settings have an identifier now, so the result is empty text, not
    // the all-zeros value that the desktop returns below.
    client.info.reset();
    stored.DeleteKey(AAdvertisingIdentifier::STORED_SETTINGS_KEY);
    GAID unreadable(client);
    EXPECT_EQ(RunToEnd(unreadable.GetAsync()), "");
    EXPECT_FALSE(unreadable.isTrackingAllowed()) << "without an answer tracking counts as limited";

    UnsupportedAdId desktop;
    EXPECT_EQ(RunToEnd(desktop.GetAsync()), AAdvertisingIdentifier::INVALID);
    EXPECT_EQ(stored.GetString(AAdvertisingIdentifier::STORED_SETTINGS_KEY), AAdvertisingIdentifier::INVALID);
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid("   "));
    EXPECT_FALSE(AAdvertisingIdentifier::IsValid(AAdvertisingIdentifier::INVALID));
}

// Plays both roles the IDFA needs, device information and the permission dialog, so one object is
// passed for both arguments and a test changes both through plain fields.
class TestIosDevice : public IosDevice::IProvider, public ITrackingAuthorization {
public:
    std::string version = "14.5";
    bool trackingSwitch = false;
    std::string identifier;
    std::int32_t status = 0;
    int requests = 0;
    // What the status becomes when the player answers.
    std::int32_t answer = 3;

    std::string systemVersion() const override { return version; }
    bool advertisingTrackingEnabled() const override { return trackingSwitch; }
    std::string advertisingIdentifier() const override { return identifier; }
    std::int32_t GetTrackingAuthorizationStatusExtern() override { return status; }
    // Sets the new status before replying, and replies before returning, so by default a request
    // finishes without waiting for frames.
    void RequestTrackingAuthorizationExtern(std::function<void()> reply) override {
        ++requests;
        status = answer;
        reply();
    }
};

TEST_F(UserConsentTest, IosAsksForTrackingOnlyFrom14Point5WhileUndetermined) {
    struct Case {
        const char* version;
        std::int32_t status;
        const char* identifier;
        int requests;
    };
    // Version 14.4 does not ask and 14.5 does, so the limit is inclusive, and "17.2.1" shows that
    // a third part does no harm. The last two cases would be new enough, but one has a status
    // other than 0 and the other already has an identifier, so neither asks.
    for (const Case& c :
         {Case{"14.0", 0, "", 0}, Case{"14.4", 0, "", 0}, Case{"14.5", 0, "", 1}, Case{"17.2.1", 0, "", 1},
          Case{"15.0", 2, "", 0}, Case{"15.0", 0, "6D92078A-8246-4BA4-AE5B-76104861E7DC", 0}}) {
        SCOPED_TRACE(std::string(c.version) + " status " + std::to_string(c.status));
        TestIosDevice device;
        device.version = c.version;
        device.status = c.status;
        device.identifier = c.identifier;
        IDFA idfa(device, device);
        RunToEnd(idfa.RequestTrackingAuthorizationAsync());
        EXPECT_EQ(device.requests, c.requests);
    }
}

TEST_F(UserConsentTest, IosTrackingPermissionBeforeAndFrom14) {
    TestIosDevice device;
    IDFA idfa(device, device);
    device.version = "13.7";
    device.trackingSwitch = true;
    EXPECT_TRUE(idfa.isTrackingAllowed()) << "below 14 the device's switch decides";
    // The device changes after the IDFA was built, so the version and status have to be read at
    // each call. The switch stays on from the step before, which leaves the status of 2 as the
    // reason for the refusal.
    device.version = "14.0";
    device.status = 2;
    EXPECT_FALSE(idfa.isTrackingAllowed()) << "from 14 only an authorisation allows it";
    device.status = 3;
    EXPECT_TRUE(idfa.isTrackingAllowed());
    EXPECT_EQ(SystemVersion::Parse("14.5"), (SystemVersion{14, 5}));
    // Text that cannot be parsed becomes 0.0, which ranks below 14.
    EXPECT_EQ(SystemVersion::Parse("not a version"), (SystemVersion{0, 0}));
}

TEST_F(UserConsentTest, IosWaitsForTheStatusToChangeAfterTheReply) {
    TestIosDevice device;
    device.answer = 0;  // the system replies before the status has moved on
    IDFA idfa(device, device);
    auto request = idfa.RequestTrackingAuthorizationAsync();
    request.Start();
    // The reply has already come, yet the task keeps waiting while the status is 0. Frames are run
    // by hand because RunToEnd would never return in this state.
    app.RunFrames(3);
    EXPECT_FALSE(request.IsDone());
    device.status = 3;
    app.RunFrames(2);
    EXPECT_TRUE(request.IsDone());
}

}  // namespace
}  // namespace qmodules::consent

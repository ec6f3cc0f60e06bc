/*
 * Boots the whole game and taps through its consent popups, checking three things at each step:
 * the popups listed in the state dump, the answers in the stored settings, and whether game time
 * runs. The last test follows the same path into the analytics file, which must stay absent until
 * the legal terms are accepted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../ui/GameScreenFixture.h"
#include "devtools/script/GameStateDump.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "game/consent/ConsentPopups.h"
#include "game/consent/UserConsentService.h"
#include "game/life/EnergyService.h"
#include "game/ui/events/EventDisplay.h"

namespace game::uitest {
namespace {

class ConsentFlowTest : public GameScreenTest {
protected:
    // Sets a flag and does not boot. Each test calls Boot itself, so it can first accept the terms
    // or switch on the debug controls.
    void SetUp() override { _freshInstall = true; }

    // The consent popups live in the persistent scene, so they are looked up there and not in the
    // game's own scene.
    engine::SceneObject* ConsentObject(std::string_view name) {
        return engine::SceneManager::Instance().PersistentScene().FindObject(name);
    }
    // False when the object is missing or inactive, so ASSERT_TRUE around it also proves that the
    // popup was up. It waits in real seconds because game time may stand at 0 while a popup is
    // open.
    bool TapConsent(std::string_view name) {
        engine::SceneObject* object = ConsentObject(name);
        if (object == nullptr || !object->ActiveInHierarchy()) return false;
        Tap(*object);
        // The popup plays its entrance backwards before it closes.
        RunRealSeconds(0.5);
        return true;
    }
    nlohmann::json Dumped() { return nlohmann::json::parse(DumpGameState(FindActiveMergeGrid()).dump()); }
    // The default of -1 tells an answer that was never stored from a stored refusal, which is 0.
    static int Stored(std::string_view key) { return engine::StoredSettings::Default().GetInt(key, -1); }
};

TEST_F(ConsentFlowTest, AFreshStartAsksForTheLegalTermsBeforeTheTutorialAndStopsGameTime) {
    Boot();
    EXPECT_EQ(Dumped()["popups"], nlohmann::json::array({"LegalTerms"}));
    EXPECT_FALSE(Popups().IsShown(PopupType::Tutorial)) << "the tutorial waits for the legal terms";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // A press on the board under the popup does nothing: the popup takes it.
    const std::int32_t energy = ServiceLocator::Get<EnergyService>()->EnergyAmount();
    // Compares the energy before and after, since a press that reached the board could have spent
    // some.
    TapAt(CellOnScreen(3, 4));
    EXPECT_EQ(ServiceLocator::Get<EnergyService>()->EnergyAmount(), energy);

    ASSERT_TRUE(TapConsent(consent_objects::LEGAL_TERMS_ACCEPT_BUTTON));
    EXPECT_EQ(Stored("TOS_AND_PP_1_ACCEPTED"), 1);
    // The canvas itself has to be gone, not just hidden, once the popup has closed.
    EXPECT_EQ(ConsentObject(qmodules::consent::AConsentArea::CANVAS_NAME), nullptr);
    EXPECT_EQ(Dumped()["popups"], nlohmann::json::array({"Tutorial"}));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "now the tutorial holds game time";

    // A second start of the game shows no legal popup.
    Reboot();
    EXPECT_EQ(Dumped()["popups"], nlohmann::json::array({"Tutorial"}));
    EXPECT_EQ(ConsentObject(qmodules::consent::AConsentArea::CANVAS_NAME), nullptr);
}

TEST_F(ConsentFlowTest, TheSettingsChangeThePersonalisedAdsChoice) {
    // Done before Boot, so the legal popup does not come up in front of the tutorial.
    AcceptLegalTerms();
    Boot();
    CloseTutorial();
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_BUTTON));
    ASSERT_TRUE(Tap(screen_objects::PERSONALIZED_ADS_BUTTON));
    EXPECT_EQ(Dumped()["popups"], nlohmann::json::array({"Settings", "PersonalizedAds"}));

    // The settings' close button lies under the consent popup: it cannot be reached.
    Tap(screen_objects::SETTINGS_CLOSE_BUTTON);
    // The tap's own result is ignored; what counts is that the settings are still open after it.
    EXPECT_TRUE(Popups().IsShown(PopupType::Settings));

    ASSERT_TRUE(TapConsent(consent_objects::PERSONALIZED_ADS_DENY_BUTTON));
    EXPECT_EQ(Stored("ALLOW_PERSONALIZED_ADS_1"), 0);
    EXPECT_EQ(Dumped()["popups"], nlohmann::json::array({"Settings"}));

    ASSERT_TRUE(Tap(screen_objects::PERSONALIZED_ADS_BUTTON));
    ASSERT_TRUE(TapConsent(consent_objects::PERSONALIZED_ADS_CANCEL_BUTTON));
    // The answer before was a refusal, so a cancel that stored acceptance, or cleared the key to
    // -1, would show here.
    EXPECT_EQ(Stored("ALLOW_PERSONALIZED_ADS_1"), 0) << "cancel keeps the stored answer";

    ASSERT_TRUE(Tap(screen_objects::PERSONALIZED_ADS_BUTTON));
    ASSERT_TRUE(TapConsent(consent_objects::PERSONALIZED_ADS_ACCEPT_BUTTON));
    EXPECT_EQ(Stored("ALLOW_PERSONALIZED_ADS_1"), 1);

    ASSERT_TRUE(Tap(screen_objects::SETTINGS_CLOSE_BUTTON));
    // Game time runs again only once the last popup is closed.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ConsentFlowTest, AfterTheLegalTermsTheJsonLinesFillWithTheLaunchAndGameplayEventsInOrder) {
    debugControls = true;
    Boot();
    const auto folder = app.DataDir() / "analytics";
    RunRealSeconds(12.0);  // past the wait for the install parameters
    EXPECT_FALSE(std::filesystem::exists(folder / "amplitude.jsonl")) << "nothing is delivered before the terms";

    ASSERT_TRUE(TapConsent(consent_objects::LEGAL_TERMS_ACCEPT_BUTTON));
    CloseTutorial();
    engine::SceneObject* skip = Object("ChoiceB");
    // Walks from ChoiceB to Badge to SkipButton. A missing step leaves null for the rest of the
    // walk, so the one assertion below covers all three.
    for (const char* part : {"Badge", "SkipButton"}) skip = skip != nullptr ? skip->FindChild(part) : nullptr;
    ASSERT_NE(skip, nullptr);
    for (int i = 0; i < EventDisplay::CHEAT_CLICKS_TO_SKIP; ++i) Tap(*skip);
    RunRealSeconds(1.0);  // the queue drains one event a frame

    std::vector<std::string> names;
    std::ifstream lines(folder / "amplitude.jsonl");
    for (std::string line; std::getline(lines, line);) {
        const auto event = nlohmann::json::parse(line);
        const std::string name = event["event_type"].get<std::string>();
        // Its place in the order is not fixed, so it is left out of the comparison.
        if (name == "INSTALL_PARAMETERS_RECEIVED") continue;  // whenever the attribution arrives
        names.push_back(name);
        if (name == "GAMEPLAY_EVENT_COMPLETED") {
            EXPECT_EQ(event["event_properties"]["choice"], "B");
        }
        EXPECT_TRUE(event["user_properties"].contains("uuid"));
        EXPECT_TRUE(event.contains("insert_id"));
    }
    // Compares the whole list, so a missing, repeated or swapped event fails. If the file was
    // never written the list is empty and fails too.
    EXPECT_EQ(names, (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED", "GAMEPLAY_RUN_STARTED",
                                               "GAMEPLAY_EVENT_COMPLETED"}));
}

}  // namespace
}  // namespace game::uitest

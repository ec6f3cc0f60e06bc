/*
 * Boots the whole game headless and checks that the two life services stand in the right place in
 * the startup order and react to the event bus. The order is read from the GlobalObjects component
 * on the persistent scene's first root, the services themselves from the ServiceLocator, which is
 * emptied after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HeadlessApp.h"
#include "engine/scene/SceneManager.h"
#include "game/GameApp.h"
#include "game/life/GameActionsService.h"
#include "game/life/LifeProgressedEvent.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/startup/GlobalObjects.h"
#include "game/startup/ServiceLocator.h"
#include "qmodules/events/EventBus.h"

namespace game {
namespace {

class LifeStartup : public engine::test::HeadlessAppTest {
protected:
    void TearDown() override {
        // The base class tears down first, while the locator still has its entries; clearing comes
        // last so that the next test cannot look up a service of this boot.
        engine::test::HeadlessAppTest::TearDown();
        ServiceLocator::Clear();
    }
};

TEST_F(LifeStartup, BothServicesJoinStartupInTheirPlaceAndListen) {
    GameOptions options;
    options.dataDir = app.DataDir();
    options.seed = 1;
    ASSERT_TRUE(GameApp::Boot(options));

    auto& persistent = engine::SceneManager::Instance().PersistentScene();
    ASSERT_GT(persistent.RootCount(), 0u);
    const auto* globals = persistent.RootAt(0).GetComponent<GlobalObjects>();
    ASSERT_NE(globals, nullptr);
    const auto& names = globals->RegisteredServices();
    // An absent name gives names.size(), so the size check on the last service, together with the
    // two less-than checks after it, also proves that the earlier two are registered.
    auto position = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    ASSERT_LT(position("NeedsAndEventsService"), static_cast<long>(names.size()));
    EXPECT_LT(position("LocalGameSettingsService"), position("GameActionsService"));
    EXPECT_LT(position("GameActionsService"), position("NeedsAndEventsService"));
    if (position("MergeGridService") < static_cast<long>(names.size())) {
        EXPECT_LT(position("GameActionsService"), position("MergeGridService"));
        EXPECT_LT(position("MergeGridService"), position("NeedsAndEventsService"));
    }

    auto* gameActions = ServiceLocator::Get<GameActionsService>();
    auto* needsAndEvents = ServiceLocator::Get<NeedsAndEventsService>();
    ASSERT_NE(gameActions, nullptr);
    ASSERT_NE(needsAndEvents, nullptr);
    ASSERT_NE(needsAndEvents->GetCurrentEventSettings(), nullptr);
    EXPECT_EQ(needsAndEvents->GetCurrentEventSettings(), &needsAndEvents->GetEventsSettings().front());

    for (int i = 0; i < 2; ++i) qmodules::events::EventBus::singleton().Send(LifeProgressedEvent(false));
    EXPECT_EQ(gameActions->TimesTriggered("open_briefcase"), 1) << "the registered service counts the bus's events";
    app.RunFrames(2);
}

}  // namespace
}  // namespace game

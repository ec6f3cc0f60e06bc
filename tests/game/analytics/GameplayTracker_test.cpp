// The gameplay tracker holds its scene-load connection: a tracker that outlives the engine it
// started in (a renewed context, as a fresh run has) touches nothing of the new one when it ends.

#include "game/analytics/GameplayTracker.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Context.h"
#include "engine/app/EngineState.h"
#include "engine/scene/SceneManager.h"

namespace game {
namespace {

struct StartedTracker : GameplayTracker {
    StartedTracker() { Initialize(); }
};

TEST(GameplayTracker, OneThatOutlivesARenewedEngineLeavesTheNewSceneListenersAlone) {
    engine::Context own;
    engine::Context::Scope current(own);
    auto tracker = std::make_unique<StartedTracker>();
    EXPECT_EQ(engine::SceneManager::Instance().SceneLoaded().Count(), 1u);

    engine::ResetEngineState();
    int loads = 0;
    auto listener = engine::SceneManager::Instance().SceneLoaded().Subscribe(
        [&loads](engine::Scene&, engine::LoadSceneMode) { ++loads; });
    tracker.reset();
    EXPECT_EQ(engine::SceneManager::Instance().SceneLoaded().Count(), 1u) << "the new listener is still there";
}

}  // namespace
}  // namespace game

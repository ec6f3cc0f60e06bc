/*
 * Boots the whole game screen and checks its scenery: the key-driven animation switch is there
 * only when debug controls are on, and the backdrop's tile follows the season while the pattern
 * drifts.
 */
#include <gtest/gtest.h>

#include "../ui/GameScreenFixture.h"
#include "engine/scene/TiledSpriteRenderer.h"
#include "game/ui/character/CharacterAnimator.h"
#include "game/ui/character/CharacterColdAnimController.h"
#include "game/vfx/ScrollingBackground.h"

namespace game::uitest {
namespace {

using SceneryTest = GameScreenTest;

TEST_F(SceneryTest, TheAnimationSwitchExistsOnlyWithDebugControls) {
    Boot();
    ASSERT_NE(Find<CharacterAnimator>(), nullptr);
    EXPECT_EQ(Find<CharacterColdAnimController>(), nullptr);

    debugControls = true;
    // The flag takes effect when the screen is built, so changing it needs a new boot.
    Reboot();
    ASSERT_NE(Find<CharacterColdAnimController>(), nullptr);
    engine::Input::FeedKey(engine::Key::V);
    app.RunFrames(1);
    EXPECT_EQ(Find<CharacterAnimator>()->GetInteger(CharacterAnimator::ANIMATION_NUM), 1);
}

TEST_F(SceneryTest, TheBackdropShowsTheSeasonOfTheDaysBarAndDrifts) {
    Boot();
    CloseTutorial();
    auto* tiles = Find<engine::TiledSpriteRenderer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->Tile(), engine::Sprite::Emoji("🌼"));
    const float offset = Find<ScrollingBackground>()->Offset().x;
    // Seven days are enough to leave the first season: the flower tile must have become the autumn
    // one.
    for (int day = 0; day < 7; ++day) qmodules::events::EventBus::singleton().Send(LifeProgressedEvent(false));
    app.RunFrames(30);
    EXPECT_EQ(tiles->Tile(), engine::Sprite::Emoji("🍂")) << "autumn";
    EXPECT_NE(Find<ScrollingBackground>()->Offset().x, offset);
}

}  // namespace
}  // namespace game::uitest

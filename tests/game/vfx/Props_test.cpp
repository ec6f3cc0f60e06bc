/*
 * Checks small scene components on a bare headless app, without the game's screen: a scrolling
 * background, a swinging rotator, a colour flash and the keys that choose a character's animation.
 * A test adds the component to one object, lets frames of 1/60 s pass and reads the result back.
 * Most expected values follow from elapsed game time, so the number of frames matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessApp.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TiledSpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/ui/character/CharacterAnimator.h"
#include "game/ui/character/CharacterColdAnimController.h"
#include "game/vfx/MeshRendererColorFlasher.h"
#include "game/vfx/ScrollingBackground.h"
#include "game/vfx/SinRotator.h"

namespace game {
namespace {

constexpr int FRAMES_PER_SECOND = 60;

class PropsTest : public engine::test::HeadlessAppTest {
protected:
    // Rounded, so that float error cannot cost a frame: 0.3 s is 18 frames.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND))); }
    engine::SceneObject& Prop() { return engine::SceneObject::Create("Prop"); }
};

TEST_F(PropsTest, TheBackgroundScrollsHalfATilePerSecondOfGameTimeAndStaysInOneTile) {
    engine::SceneObject& prop = Prop();
    auto& tiles = prop.AddComponent<engine::TiledSpriteRenderer>(engine::Sprite::Emoji("🌼"), engine::Vec2{4, 4},
                                                                 engine::Vec2{1, 1});
    auto& background = prop.AddComponent<ScrollingBackground>(&tiles);
    app.RunFrames(1);  // Start
    const float start = background.Offset().x;
    // The difference is taken without wrapping, so it holds only while the offset does not pass 1
    // in this second.
    RunSeconds(1.0f);
    EXPECT_NEAR(background.Offset().x - start, 0.5f, 1e-3f);
    EXPECT_EQ(tiles.Offset(), background.Offset());

    engine::Time::SetTimeScale(0.0f);
    const float held = background.Offset().x;
    RunSeconds(1.0f);
    EXPECT_EQ(background.Offset().x, held) << "a popup holds the time, and the pattern with it";
    // The scale is global: left at 0, the loop below would pass on a pattern that does not move.
    engine::Time::SetTimeScale(1.0f);

    // 37.3 tiles a second is about 0.62 of a tile a frame, so the offset passes the tile's edge
    // again and again over the 600 frames and must wrap to stay at 0 or more and below 1.
    background.scrollSpeed = 37.3f;
    for (int i = 0; i < 600; ++i) {
        app.RunFrames(1);
        ASSERT_GE(background.Offset().x, 0.0f);
        ASSERT_LT(background.Offset().x, 1.0f);
    }
}

TEST_F(PropsTest, TheRotatorSwingsBySineOfItsBoundedTime) {
    engine::SceneObject& prop = Prop();
    auto& rotator = prop.AddComponent<SinRotator>(engine::Vec3{0, 0, 20}, 10.0f);
    RunSeconds(0.1f);
    // The rotator's time runs at 10 per second, so 0.1 s gives 1.0 and an angle of 20 * sin(1),
    // about 16.8.
    EXPECT_NEAR(prop.GetTransform().LocalAngle(), 20.0f * std::sin(rotator.Time()), 1e-3f);
    EXPECT_NEAR(rotator.Time(), 1.0f, 1e-3f);
    RunSeconds(30.0f);
    EXPECT_LT(rotator.Time(), 2.0f * 3.1416f) << "kept within one period";
    EXPECT_LE(std::abs(prop.GetTransform().LocalAngle()), 20.0f);

    prop.SetActive(false);
    prop.SetActive(true);
    EXPECT_EQ(rotator.Time(), 0.0f) << "starts its swing again when enabled";
}

TEST_F(PropsTest, AFlashReachesItsColourHalfwayAndReturnsAndASecondFlashCompletesTheFirst) {
    engine::SceneObject& prop = Prop();
    auto& renderer = prop.AddComponent<engine::SpriteRenderer>(engine::Sprite::Emoji("🍞"));
    auto& flasher = prop.AddComponent<MeshRendererColorFlasher>(&renderer);
    const engine::Color red{1, 0, 0, 1};
    flasher.Flash(engine::Color::White(), red, 1.0f);
    app.RunFrames(1);
    RunSeconds(0.5f);
    // Green alone tells how far the flash is: white has 1 and red 0, so it goes 1, 0, 1.
    EXPECT_NEAR(renderer.GetColor().g, 0.0f, 0.05f);
    RunSeconds(0.5f);
    EXPECT_NEAR(renderer.GetColor().g, 1.0f, 0.05f);
    EXPECT_FALSE(flasher.IsFlashing());

    flasher.Flash(engine::Color::White(), red, 1.0f);
    RunSeconds(0.3f);
    const engine::Color blue{0, 0, 1, 1};
    flasher.Flash(blue, engine::Color::White(), 1.0f);
    EXPECT_EQ(renderer.GetColor(), blue) << "the first flash ended at its start colour, the new one began";
}

TEST_F(PropsTest, KeysCVAndBPickTheCharactersAnimation) {
    engine::SceneObject& prop = Prop();
    auto& animator = prop.AddComponent<CharacterAnimator>(&prop.GetTransform());
    prop.AddComponent<CharacterColdAnimController>(&animator);
    struct Press {
        engine::Key key;
        int animation;
    };
    // C comes after V and B so that its 0 is a change, not the start value. X chooses nothing, and
    // the 0 stays.
    for (const Press& press :
         {Press{engine::Key::V, 1}, Press{engine::Key::B, 2}, Press{engine::Key::C, 0}, Press{engine::Key::X, 0}}) {
        engine::Input::FeedKey(press.key);
        app.RunFrames(1);
        engine::Input::FeedKey(press.key, false);
        app.RunFrames(1);
        EXPECT_EQ(animator.GetInteger(CharacterAnimator::ANIMATION_NUM), press.animation);
    }
}

}  // namespace
}  // namespace game

#include "game/style/SafeAreaFit.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScreen.h"

namespace game {
namespace {

using engine::Platform;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::RectTransform;

// The screen's column with a bar hanging from its top edge and buttons standing on its bottom.
class SafeAreaFitTest : public engine::test::HeadlessAppTest {
protected:
    void SetUp() override {
        Platform::SetScreenSize({1080, 2340});
        Platform::SetSafeArea(engine::PixelRect{0, 63, 1080, 2187});
        column.SetAnchors({0.5f, 0}, {0.5f, 1});
        column.SetSizeDelta({1080, 0});
        topBar.SetAnchors({0, 1}, {1, 1});
        topBar.SetPivot({0.5f, 1});
        topBar.SetSizeDelta({0, 160});
        bottom.SetAnchors({0, 0}, {1, 0});
        bottom.SetPivot({0.5f, 0});
        bottom.SetSizeDelta({0, 180});
    }

    Canvas& canvas = Canvas::Create("GameScreen");
    RectTransform& column = RectTransform::Create("Screen", canvas.Object());
    RectTransform& topBar = RectTransform::Create(std::string(screen_objects::TOP_BAR), column.Object());
    RectTransform& bottom = RectTransform::Create(std::string(screen_objects::BOTTOM_BUTTONS), column.Object());
};

TEST_F(SafeAreaFitTest, TheTopBarHangsBelowTheNotchAndTheButtonsStandAboveTheGestureBar) {
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(topBar.CanvasRect().Max().y, 2340);
    ASSERT_TRUE(FitGameScreenToSafeArea(*engine::SceneManager::Instance().ActiveScene()));
    app.RunFrames(1);

    // Both sit in the column, and the column in the container.
    EXPECT_EQ(topBar.Object().Parent(), &column.Object());
    EXPECT_EQ(column.Object().Parent()->Name(), "SafeArea (bottom, top)");
    EXPECT_FLOAT_EQ(topBar.CanvasRect().Max().y, 2340 - 90);
    EXPECT_FLOAT_EQ(topBar.CanvasRect().height, 160);
    EXPECT_FLOAT_EQ(bottom.CanvasRect().y, 63);
    EXPECT_FLOAT_EQ(bottom.CanvasRect().width, 1080);

    // Turned: no notch above, the gesture bar below, the notch at the left, far from the column.
    Platform::SetScreenSize({2340, 1080});
    Platform::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Platform::SetSafeArea(engine::PixelRect{90, 63, 2250, 1017});
    app.RunFrames(1);
    const float units = 1.0f / canvas.ScaleFactor();
    EXPECT_NEAR(topBar.CanvasRect().Max().y, canvas.Size().y, 1e-2f);
    EXPECT_NEAR(bottom.CanvasRect().y, 63 * units, 1e-2f);
    // The column stays in the middle, over the board.
    EXPECT_NEAR(column.CanvasRect().Center().x, canvas.Size().x / 2, 1e-2f);
}

TEST_F(SafeAreaFitTest, AScreenWithoutTheAreasIsLeftAsItIs) {
    bottom.Object().SetName("AndAnother");
    EXPECT_FALSE(FitGameScreenToSafeArea(*engine::SceneManager::Instance().ActiveScene()));
    EXPECT_EQ(column.Object().Parent(), &canvas.Object());

    // Areas in different columns: nothing to wrap as one.
    bottom.Object().SetName(std::string(screen_objects::BOTTOM_BUTTONS));
    bottom.Object().SetParent(&canvas.Object(), false);
    EXPECT_FALSE(FitGameScreenToSafeArea(*engine::SceneManager::Instance().ActiveScene()));
    EXPECT_EQ(column.Object().Parent(), &canvas.Object());
}

}  // namespace
}  // namespace game

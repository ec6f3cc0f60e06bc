/*
 * Checks that a container insets its rectangle by the screen's safe area, converted to canvas
 * units. Tests set the screen, orientation and safe area on the global Platform and run frames; a
 * detector on the canvas notices the change, and the containers listening to it lay themselves
 * out. Each side can be switched on separately and can have a minimum and an added margin.
 */
#include "qmodules/safearea/SafeAreaContainer.h"

#include <gtest/gtest.h>

#include <limits>

#include "HeadlessApp.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "qmodules/safearea/CanvasChangeDetector.h"
#include "qmodules/safearea/Utils.h"

namespace qmodules::safearea {
namespace {

using engine::Platform;
using engine::ScreenOrientation;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::RectTransform;

// A phone with a notch and a gesture bar: 63 pixels at the bottom, 90 at the top.
constexpr engine::Vec2Int PHONE{1080, 2340};
// Position first, then size, with y counted from the bottom: 63 + 2187 = 2250, which leaves 2340 -
// 2250 = 90 pixels at the top.
constexpr engine::PixelRect PHONE_SAFE{0, 63, 1080, 2187};

class SafeAreaContainerTest : public engine::test::HeadlessAppTest {
protected:
    // Runs after the canvas member is made, so the canvas takes on the phone's size from here.
    // Tests that want another screen set it themselves.
    void SetUp() override {
        Platform::SetScreenSize(PHONE);
        Platform::SetSafeArea(PHONE_SAFE);
    }

    Canvas& canvas = Canvas::Create("Canvas");

    // Only sides switched on are inset. The result is laid out when a frame runs, so tests call
    // RunFrames before reading the offset.
    SafeAreaContainer& AddContainer(engine::SceneObject& parent, bool left, bool right, bool bottom, bool top) {
        auto& rect = RectTransform::Create(Utils::GenerateName("SafeArea", left, right, bottom, top), parent);
        auto& container = rect.Object().AddComponent<SafeAreaContainer>();
        container.SetSide(Side::Left, left);
        container.SetSide(Side::Right, right);
        container.SetSide(Side::Bottom, bottom);
        container.SetSide(Side::Top, top);
        return container;
    }
    static RectTransform& RectOf(SafeAreaContainer& container) { return *container.GetComponent<RectTransform>(); }
};

TEST_F(SafeAreaContainerTest, InsetsAreTheScreensInCanvasUnits) {
    // A reference half the phone's size makes the canvas scale factor 2.
    canvas.SetReferenceResolution({540, 1170});
    // Fatal, because every expected number below rests on this factor.
    ASSERT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    SafeAreaContainer& container = AddContainer(canvas.Object(), true, true, true, true);
    app.RunFrames(1);

    // Pixels divided by the factor: 63 / 2 = 31.5 at the bottom and 90 / 2 = 45 at the top.
    EXPECT_EQ(container.offset(), (SafeAreaOffsets{0, 0, 31.5f, 45}));
    RectTransform& rect = RectOf(container);
    EXPECT_EQ(rect.AnchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(rect.OffsetMin(), (Vec2{0, 31.5f}));
    // The upper offset is counted from the top right anchor, so an inset to the inside is
    // negative.
    EXPECT_EQ(rect.OffsetMax(), (Vec2{0, -45}));
    // On screen the container is exactly the safe area.
    const engine::ui::Rect onScreen = Utils::GetScreenRect(rect);
    // Back in pixels: 31.5 units times 2 gives the 63 of the safe area again.
    EXPECT_FLOAT_EQ(onScreen.y, 63);
    EXPECT_FLOAT_EQ(onScreen.height, 2187);
    // The container claims these properties as its own, because its layout overwrites them.
    EXPECT_TRUE(HasAll(container.tracker().Properties(),
                       DrivenProperties::AnchorMin | DrivenProperties::AnchorMax | DrivenProperties::SizeDelta |
                           DrivenProperties::Pivot | DrivenProperties::AnchoredPosition | DrivenProperties::Rotation));

    // A scale between the canvas and the container shrinks the insets in the container's units.
    RectOf(container).Object().GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    container.SetDirty();
    app.RunFrames(1);
    // Half of the earlier insets: 31.5 * 0.5 = 15.75 and 45 * 0.5 = 22.5.
    EXPECT_EQ(container.offset(), (SafeAreaOffsets{0, 0, 15.75f, 22.5f}));
}

// The larger of inset and minimum counts, then the margin is added: max(0, 20) + 10 = 30 without a
// notch, and max(2340 - 2295, 20) + 10 = 55 with one. A side that is off gives 0.
TEST_F(SafeAreaContainerTest, MarginsAndSwitchedOffSides) {
    struct Case {
        const char* name;
        engine::PixelRect safe;
        bool top;
        float minTop;
        float addTop;
        float expectedTop;
    };
    // The canvas scale is 1 on this phone, so pixels are units.
    const Case cases[] = {
        {"no notch: the minimum, plus the margin", {0, 0, 1080, 2340}, true, 20, 10, 30},
        {"a 45-unit notch beats the minimum", {0, 0, 1080, 2295}, true, 20, 10, 55},
        {"switched off: nothing, whatever the notch", {0, 0, 1080, 2295}, false, 20, 10, 0},
    };
    for (const Case& c : cases) {
        Platform::SetSafeArea(c.safe);
        SafeAreaContainer& container = AddContainer(canvas.Object(), false, false, false, false);
        container.SetSide(Side::Top, c.top, c.minTop, c.addTop);
        // Off, yet with a minimum and a margin of 40: neither may leak into the left offset, which
        // is expected to be 0.
        container.SetSide(Side::Left, false, 40, 40);
        app.RunFrames(1);
        EXPECT_EQ(container.offset(), (SafeAreaOffsets{0, 0, 0, c.expectedTop}))
            << c.name << ": " << container.offset().ToString();
    }
}

TEST_F(SafeAreaContainerTest, RotatingLaysEveryContainerOutAgainBeforeTheFrameIsDrawn) {
    SafeAreaContainer& bar = AddContainer(canvas.Object(), true, true, false, true);
    SafeAreaContainer& buttons = AddContainer(canvas.Object(), true, true, true, false);
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(bar.offset().top, 90);
    EXPECT_FLOAT_EQ(buttons.offset().bottom, 63);

    // The same phone turned: the notch is on the left, the gesture bar along the bottom.
    Platform::SetScreenSize({2340, 1080});
    Platform::SetOrientation(ScreenOrientation::LandscapeLeft);
    // 90 + 2160 = 2250 leaves 90 of 2340 on the right, and 42 + 1038 = 1080 leaves nothing at the
    // top.
    Platform::SetSafeArea(engine::PixelRect{90, 42, 2160, 1038});
    // One frame has to be enough: the change is noticed and both containers are laid out again
    // within it.
    app.RunFrames(1);
    // Read after the turn, since the scale factor depends on the screen size. The products are
    // rounded, hence the tolerance below.
    const float unitsPerPixel = 1.0f / canvas.ScaleFactor();
    EXPECT_NEAR(bar.offset().left, 90 * unitsPerPixel, 1e-3f);
    EXPECT_NEAR(bar.offset().right, 90 * unitsPerPixel, 1e-3f);
    EXPECT_FLOAT_EQ(bar.offset().top, 0);
    EXPECT_NEAR(buttons.offset().bottom, 42 * unitsPerPixel, 1e-3f);

    // Only the orientation changes (a half turn): that alone is a change too.
    Platform::SetSafeArea(engine::PixelRect{90, 42, 2160, 1000});
    Platform::SetOrientation(ScreenOrientation::LandscapeRight);
    app.RunFrames(1);
    // 1080 - 42 - 1000 = 38 pixels at the top. Had the turn gone unnoticed, the offset would still
    // be 0.
    EXPECT_NEAR(bar.offset().top, 38 * unitsPerPixel, 1e-3f);
}

TEST_F(SafeAreaContainerTest, TheDetectorSeesItsFirstFrameAndChangesOfOneUnitOrMore) {
    // Scale factor 2, so one pixel is half a canvas unit.
    Platform::SetScreenSize({2160, 3840});
    // Makes the detector on the first call and finds the same one later, so all containers of a
    // canvas share it.
    CanvasChangeDetector& detector = CanvasChangeDetector::GetDetector(canvas);
    EXPECT_EQ(&CanvasChangeDetector::GetDetector(canvas), &detector);
    int changes = 0;
    detector.OnChanged().Connect([&] { ++changes; });
    // Two frames but one change: the first frame has nothing to compare with and counts, the
    // second sees the same size.
    app.RunFrames(2);
    EXPECT_EQ(changes, 1);

    Platform::SetScreenSize({2160, 3841});  // half a unit taller
    app.RunFrames(1);
    EXPECT_EQ(changes, 1);
    // The comparison is with the last size reported, 3840, not with the previous frame. 3842 is 2
    // pixels or one unit away; counted frame by frame, a slow drift of half units would never be
    // reported.
    Platform::SetScreenSize({2160, 3842});  // one unit taller than first seen
    app.RunFrames(1);
    EXPECT_EQ(changes, 2);

    // A container does not lay out again for the small change: a new safe area waits for it.
    SafeAreaContainer& container = AddContainer(canvas.Object(), false, false, false, true);
    app.RunFrames(1);
    const float before = container.offset().top;
    Platform::SetSafeArea(engine::PixelRect{0, 0, 2160, 3842 - 200});
    // From 3842 to 3843 is half a unit, too little to report, so the container keeps its old
    // offset although the safe area is new.
    Platform::SetScreenSize({2160, 3843});
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(container.offset().top, before);
    container.SetDirty();
    app.RunFrames(1);
    // SetDirty forces the layout: 3843 - 3642 = 201 pixels at the top, divided by the factor 2.
    EXPECT_FLOAT_EQ(container.offset().top, 201.0f / 2.0f);
}

TEST_F(SafeAreaContainerTest, UnderNoCanvasItWaitsUntilPlacedUnderOne) {
    // An object in the scene with no canvas above it.
    auto& looseRoot = engine::SceneManager::Instance().ActiveScene()->CreateObject("Loose");
    RectTransform::GetOrAdd(looseRoot);
    SafeAreaContainer& container = AddContainer(looseRoot, false, false, true, true);
    app.RunFrames(2);
    EXPECT_EQ(container.rootCanvas(), nullptr);
    EXPECT_EQ(container.offset(), SafeAreaOffsets{});
    // The anchors are still in the centre: without a canvas there is no scale to work with, so the
    // rectangle is left alone.
    EXPECT_EQ(RectOf(container).AnchorMin(), (Vec2{0.5f, 0.5f}));

    // No SetDirty follows: being moved under a canvas must be enough for the container to find it
    // and lay itself out.
    looseRoot.SetParent(&canvas.Object());
    app.RunFrames(1);
    EXPECT_EQ(container.rootCanvas(), &canvas);
    EXPECT_NE(container.changeDetector(), nullptr);
    EXPECT_EQ(container.offset(), (SafeAreaOffsets{0, 0, 63, 90}));
    EXPECT_EQ(RectOf(container).AnchorMax(), (Vec2{1, 1}));
}

TEST_F(SafeAreaContainerTest, ANaNInsetKeepsThePreviousOnes) {
    SafeAreaContainer& container = AddContainer(canvas.Object(), true, true, true, true);
    app.RunFrames(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The bad value would reach both the bottom and the top inset, as both are worked out from y.
    Platform::SetSafeArea(engine::PixelRect{0, nan, 1080, 2187});
    container.SetDirty();
    app.RunFrames(1);
    // The 63 and 90 of the first frame stay. A NaN let through would spread into the rectangle's
    // offsets.
    EXPECT_EQ(container.offset(), (SafeAreaOffsets{0, 0, 63, 90}));
}

TEST_F(SafeAreaContainerTest, ADisabledContainerStopsListeningAndReleasesItsRectangle) {
    SafeAreaContainer& container = AddContainer(canvas.Object(), false, false, true, true);
    app.RunFrames(1);
    CanvasChangeDetector* detector = container.changeDetector();
    ASSERT_NE(detector, nullptr);
    // Compared with the count afterwards, so the test does not depend on who else listens to the
    // detector.
    const std::size_t listeners = detector->OnChanged().Count();
    container.SetEnabled(false);
    // Checked without running a frame: the container disconnects during SetEnabled itself.
    EXPECT_EQ(detector->OnChanged().Count(), listeners - 1);
    EXPECT_EQ(container.tracker().Properties(), DrivenProperties::None);

    // A disabled container does not follow the screen.
    Platform::SetSafeArea(engine::PixelRect{0, 0, 1080, 2340});
    // The orientation gives the detector something to report; a container still connected would
    // take over the new, inset-free area.
    Platform::SetOrientation(ScreenOrientation::PortraitUpsideDown);
    app.RunFrames(1);
    EXPECT_EQ(container.offset(), (SafeAreaOffsets{0, 0, 63, 90}));
    container.SetEnabled(true);
    // Again no frame in between: enabling lays out at once, and a safe area as large as the screen
    // gives zero on each side.
    EXPECT_EQ(container.offset(), SafeAreaOffsets{});
}

}  // namespace
}  // namespace qmodules::safearea

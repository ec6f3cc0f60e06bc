/*
 * Drives the safe area helpers through the headless platform: a test sets a screen size and safe
 * rectangle, then reads back insets or the lines drawn from them. The platform values are shared
 * state, so tests that change them call Reset, which also brings back a screen with no insets.
 * Name building and segment crossing need no platform state.
 */
#include "qmodules/safearea/Utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessApp.h"
#include "engine/platform/Platform.h"

namespace qmodules::safearea {
namespace {

using engine::Platform;
using engine::Vec2;

TEST(SafeAreaUtils, ScreenInsetsAreTheSafeAreasDistanceFromEachEdge) {
    struct Case {
        engine::Vec2Int screen;
        engine::PixelRect safe;
        SafeAreaOffsets expected;
    };
    // Rectangles are x, y, width, height with y counted from the bottom. In the first case the
    // safe area ends at 63 + 2187 = 2250, which leaves 2340 - 2250 = 90 at the top.
    const Case cases[] = {
        {{1080, 2340}, {0, 63, 1080, 2187}, {0, 0, 63, 90}},
        {{2340, 1080}, {90, 0, 2187, 1080}, {90, 63, 0, 0}},
        // A safe area reaching past the screen gives no negative inset.
        {{1080, 1920}, {0, 0, 1100, 2000}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Platform::SetScreenSize(c.screen);
        Platform::SetSafeArea(c.safe);
        EXPECT_EQ(Utils::GetSafeAreaOffsets(), c.expected) << Utils::GetSafeAreaOffsets().ToString();
    }
    Platform::Reset();
    EXPECT_EQ(Utils::GetSafeAreaOffsets(), SafeAreaOffsets{});
}

TEST(SafeAreaUtils, GenerateNameListsTheSetSidesInOrder) {
    EXPECT_EQ(Utils::GenerateName("SafeArea", false, false, false, false), "SafeArea");
    EXPECT_EQ(Utils::GenerateName("SafeArea", true, false, false, true), "SafeArea (left, top)");
    EXPECT_EQ(Utils::GenerateName("Bar", true, true, true, true), "Bar (left, right, bottom, top)");
    // An empty base name still gets the space before the bracket.
    EXPECT_EQ(Utils::GenerateName("", false, false, true, false), " (bottom)");
}

TEST(SafeAreaUtils, LineCollisionFindsCrossingsOfSegmentsOnly) {
    Vec2 at;
    ASSERT_TRUE(Utils::LineCollision({0, 0}, {10, 10}, {0, 10}, {10, 0}, at));
    EXPECT_FLOAT_EQ(at.x, 5);
    EXPECT_FLOAT_EQ(at.y, 5);
    EXPECT_TRUE(Utils::LineCollision({0, 0}, {10, 0}, {10, -5}, {10, 5}, at));  // touching an end
    EXPECT_FALSE(Utils::LineCollision({0, 0}, {10, 0}, {0, 1}, {10, 1}, at));   // parallel
    // The endless lines would meet at (5, 5), but the first segment stops at (4, 4).
    EXPECT_FALSE(Utils::LineCollision({0, 0}, {4, 4}, {0, 10}, {10, 0}, at));   // would cross further on
}

TEST(SafeAreaUtils, TheHatchCoversOnlyTheUnsafeBorder) {
    Platform::SetScreenSize({1080, 2340});
    Platform::SetSafeArea(engine::PixelRect{0, 63, 1080, 2187});
    std::vector<Line> lines;
    Utils::DrawSafeAreaGrid(lines, 30.0f);
    ASSERT_FALSE(lines.empty());
    for (const Line& line : lines) {
        const Vec2 middle = (line.from + line.to) * 0.5f;
        // The unsafe strips are y below 63 and y above 2250. Half a unit of slack absorbs rounding
        // at their edges.
        EXPECT_TRUE(middle.y <= 63.5f || middle.y >= 2249.5f) << middle.x << ", " << middle.y;
    }
    std::vector<Line> borders;
    Utils::DrawSafeAreaWithBorders(borders);
    // Four screen edges come first, then four safe area edges, so indexes 0 and 4 are the first
    // line of each group.
    ASSERT_EQ(borders.size(), 8u);
    EXPECT_EQ(borders[0].color, Utils::SCREEN_COLOR);
    EXPECT_EQ(borders[4].color, Utils::SAFE_AREA_COLOR);

    // Nothing is unsafe on a desktop screen.
    Platform::Reset();
    // Emptied first, so that the check below judges only the second call.
    lines.clear();
    Utils::DrawSafeAreaGrid(lines, 30.0f);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace qmodules::safearea

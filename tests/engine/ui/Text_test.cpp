/*
 * Checks text measuring, wrapping and the draw item a text produces. The fixture swaps in a
 * measurer with round numbers before each test and removes it afterwards, so line counts and sizes
 * can be worked out by hand. The built-in estimate is tested on its own, without an app.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Every character half the size wide, lines one size apart: round numbers to check against.
class HalfWidthMeasurer final : public ITextMeasurer {
public:
    float LineWidth(FontFace, float size, std::string_view text) override {
        // Counts bytes, which equals characters only for plain ASCII, as in the texts measured
        // here.
        return 0.5f * size * static_cast<float>(text.size());
    }
    float LineHeight(FontFace, float size) override { return size; }
};

class TextTest : public engine::test::HeadlessAppTest {
protected:
    void SetUp() override { SetTextMeasurer(&measurer); }
    void TearDown() override {
        // The measurer is a member of the fixture and is about to be destroyed, so the toolkit
        // must let go of it first.
        SetTextMeasurer(nullptr);
        HeadlessAppTest::TearDown();
    }

    HalfWidthMeasurer measurer;
    Canvas& canvas = Canvas::Create("Canvas");
    Text& text = test::Place(canvas.Object(), "Description", {0, 0}, {200, 100}).Object().AddComponent<Text>();
};

TEST_F(TextTest, PreferredSizeFollowsWrappingInTheRectangleWidth) {
    text.SetFontSize(20);  // 10 units per character: 20 characters per line
    text.SetText("Cook a fancy dinner for two");
    // "Cook a fancy dinner" takes 19 of the 20 characters; adding " for" would make 23, so the
    // line breaks there.
    EXPECT_EQ(text.LineCount(), 2);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 40.0f);
    // The preferred width ignores wrapping: 27 characters * 10.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 270.0f);

    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text.LineCount(), 1);
    text.SetText("Summer\nAutumn");
    text.SetLineSpacing(1.5f);
    // Two lines of 20 * 1.5 each. The width below is that of the longest line, 6 characters * 10.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 60.0f);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 60.0f);

    text.SetText("");
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 0.0f);
}

TEST_F(TextTest, TheDrawItemCarriesTheTextScaledToPixels) {
    Platform::SetScreenSize({540, 960});
    text.SetText("+ $25");
    text.SetFont(FontFace::Display);
    text.SetFontSize(48);
    text.SetAlignment(TextAnchor::MiddleRight);
    text.SetColor(Color::FromRgb(0x5A3E2B));
    app.RunFrames(1);
    const DrawItem* item = UiSystem::GetDrawList().Find(text);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Text);
    EXPECT_EQ(item->text, "+ $25");
    EXPECT_EQ(item->font, FontFace::Display);
    // The screen is half the reference size, so font size and rectangle are halved as well.
    EXPECT_FLOAT_EQ(item->fontSize, 24.0f);
    EXPECT_EQ(item->alignment, TextAnchor::MiddleRight);
    EXPECT_TRUE(item->wrap);
    EXPECT_EQ(item->rect, (RectF{220, 455, 100, 50}));
    // Truncated text is cut above and below its rectangle only.
    ASSERT_TRUE(item->clipped);
    EXPECT_FLOAT_EQ(item->clip.y, 455.0f);
    EXPECT_FLOAT_EQ(item->clip.h, 50.0f);
    // The clip starts left of the screen, so long lines are not cut sideways.
    EXPECT_LT(item->clip.x, 0.0f);

    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    app.RunFrames(1);
    EXPECT_FALSE(UiSystem::GetDrawList().Find(text)->clipped);
}

TEST_F(TextTest, ATextTakesNoPressesUnlessAskedTo) {
    EXPECT_FALSE(text.RaycastTarget());
    EXPECT_FLOAT_EQ(Text().FontSize(), Text::DEFAULT_FONT_SIZE);
    // A size of 0 is raised to 1.
    text.SetFontSize(0);
    EXPECT_FLOAT_EQ(text.FontSize(), 1.0f);
}

TEST(EstimatedTextMeasurer, WideCharactersTakeAFullSize) {
    EstimatedTextMeasurer estimate;
    // Narrow characters count 0.55 of the size: 4 * 0.55 * 40 = 88.
    EXPECT_FLOAT_EQ(estimate.LineWidth(FontFace::Body, 40, "abcd"), 88.0f);
    // An emoji with its presentation selector counts once, at full width.
    EXPECT_FLOAT_EQ(estimate.LineWidth(FontFace::Body, 40, "\u2764\uFE0F"), 40.0f);
    EXPECT_FLOAT_EQ(estimate.LineWidth(FontFace::Body, 40, "\U0001FA99 12"), 40.0f + 3 * 22.0f);
    EXPECT_FLOAT_EQ(estimate.LineHeight(FontFace::Display, 40), 50.0f);
}

}  // namespace
}  // namespace engine::ui

/*
 * Checks the list of draw items that the interface produces from its canvases: order, colours,
 * rectangles, clipping and reuse of memory. The tests build a small hierarchy, run frames of the
 * headless app and look items up by their graphic. A change to a graphic or button shows in the
 * list only after another frame, so a frame has to run between a change and the check that expects
 * it. Expected rectangles are in screen pixels, with the canvas centre at (540, 960).
 */
#include "engine/ui/DrawList.h"

#include <vector>

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "UiTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

using test::PlaceButton;
using test::PlaceImage;

constexpr Color ACCENT = Color::FromRgb(0xF08A5D);
constexpr Color CREAM = Color::FromRgb(0xFFF6E5);

class DrawListTest : public engine::test::HeadlessAppTest {
protected:
    // Fetched anew on each use, because reading the list after a frame is what gets it built.
    const DrawList& List() const { return UiSystem::GetDrawList(); }
    // Keeps the list's own order, so one comparison checks both which graphics are drawn and in
    // what sequence.
    std::vector<const Graphic*> DrawnGraphics() const {
        std::vector<const Graphic*> drawn;
        for (const auto& item : List().Items()) drawn.push_back(item.graphic);
        return drawn;
    }
};

TEST_F(DrawListTest, ItemsComeInCanvasOrderThenHierarchyOrder) {
    // Created first but sorted at 10, so creation order alone would put its popup in the wrong
    // place.
    Canvas& top = Canvas::Create("Top", 10);
    Canvas& game = Canvas::Create("Game", 0);
    Image& background = PlaceImage(game.Object(), "Background", {0, 0}, {1080, 1920}, CREAM);
    Image& card = PlaceImage(background.Object(), "Card", {0, 0}, {400, 400});
    Image& cardIcon = PlaceImage(card.Object(), "Icon", {0, 0}, {100, 100});
    Image& footer = PlaceImage(game.Object(), "Footer", {0, -800}, {1080, 200});
    Image& popup = PlaceImage(top.Object(), "Popup", {0, 0}, {600, 600});
    Image& hiddenPanel = PlaceImage(game.Object(), "Hidden", {0, 0}, {10, 10});
    hiddenPanel.Object().SetActive(false);
    Image& blocker = PlaceImage(game.Object(), "Blocker", {0, 0}, {10, 10}, Color::Clear());
    app.RunFrames(1);

    // Within a canvas a parent comes before its children and a whole subtree before the next
    // sibling: card and icon precede the footer. The inactive panel and the fully transparent
    // blocker get no item.
    EXPECT_EQ(DrawnGraphics(), (std::vector<const Graphic*>{&background, &card, &cardIcon, &footer, &popup}));
    EXPECT_EQ(List().Find(hiddenPanel), nullptr);
    EXPECT_EQ(List().Find(blocker), nullptr);
    const DrawItem* item = List().Find(card);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawKind::Rect);
    // The centre (540, 960) less half of 400 on both axes gives the corner (340, 760).
    EXPECT_EQ(item->rect, (RectF{340, 760, 400, 400}));
    EXPECT_EQ(item->sortingOrder, 0);
    EXPECT_EQ(List().Find(popup)->sortingOrder, 10);
}

// Without a window nothing draws the list, so a frame leaves it to its first reader; once read it
// holds that frame's picture until the next frame.
TEST_F(DrawListTest, AHeadlessFrameBuildsTheListWhenItIsFirstRead) {
    Canvas& canvas = Canvas::Create("Canvas");
    Image& image = PlaceImage(canvas.Object(), "Image", {0, 0}, {10, 10}, ACCENT);
    app.RunFrames(1);
    ASSERT_NE(List().Find(image), nullptr);
    EXPECT_EQ(List().Find(image)->color, ACCENT);

    image.SetColor(CREAM);
    // The list was already read for this frame, so it keeps the old colour although the image has
    // changed.
    EXPECT_EQ(List().Find(image)->color, ACCENT);
    app.RunFrames(1);
    EXPECT_EQ(List().Find(image)->color, CREAM);
}

TEST_F(DrawListTest, AButtonShowsItsAccentGreysWhenUnpressableAndShrinksWhileHeld) {
    Canvas& canvas = Canvas::Create("Canvas");
    Button& go = PlaceButton(canvas.Object(), "Go", {0, 0}, {300, 120}, ACCENT);
    auto& goImage = *go.GetComponent<Image>();
    auto& label = test::Place(go.Object(), "Label", {0, 0}, {300, 120}).Object().AddComponent<Text>("Go!");
    app.RunFrames(1);
    EXPECT_EQ(List().Find(goImage)->color, ACCENT);

    go.SetInteractable(false);
    app.RunFrames(1);
    const Color grey = go.Look().disabledColor;
    EXPECT_EQ(List().Find(goImage)->color, grey);
    EXPECT_EQ(List().Find(label)->color, Text::DEFAULT_COLOR);
    // The grey exists only in the draw item. The image keeps its own colour, which is how the
    // accent can come back once the button is interactable again.
    EXPECT_EQ(goImage.GetColor(), ACCENT);

    go.SetInteractable(true);
    test::PressAt(app, {540, 960});
    const DrawItem* held = List().Find(goImage);
    const Color tint = go.Look().pressedTint;
    // The pressed tint multiplies the image's colour, and the scale works about the centre: the
    // width changes while the middle stays at x 540. The label shrinks along with its button, seen
    // here in its font size.
    EXPECT_FLOAT_EQ(held->color.r, ACCENT.r * tint.r);
    EXPECT_FLOAT_EQ(held->rect.w, 300 * go.Look().pressedScale);
    EXPECT_FLOAT_EQ(held->rect.Center().x, 540.0f);
    EXPECT_LT(List().Find(label)->fontSize, Text::DEFAULT_FONT_SIZE);

    test::ReleaseAt(app, {540, 960});
    EXPECT_EQ(List().Find(goImage)->color, ACCENT);
    EXPECT_FLOAT_EQ(List().Find(goImage)->rect.w, 300.0f);
}

// The button is added while its object has no image yet, so the look must also reach an image that
// arrives later; one looked up only on creation would stay in the accent colour.
TEST_F(DrawListTest, AButtonBuiltBeforeItsImageStillShowsItsLook) {
    Canvas& canvas = Canvas::Create("Canvas");
    auto& rect = test::Place(canvas.Object(), "Refill", {0, 0}, {200, 200});
    Button& refill = rect.Object().AddComponent<Button>();
    refill.SetInteractable(false);
    Image& image = rect.Object().AddComponent<Image>();
    image.SetColor(ACCENT);
    app.RunFrames(1);
    EXPECT_EQ(List().Find(image)->color, refill.Look().disabledColor);
}

TEST_F(DrawListTest, AMaskClipsItsDescendants) {
    Canvas& canvas = Canvas::Create("Canvas");
    auto& window = test::Place(canvas.Object(), "Window", {0, 0}, {200, 200});
    window.Object().AddComponent<RectMask>();
    Image& inside = PlaceImage(window.Object(), "Inside", {0, 0}, {600, 100});
    Image& away = PlaceImage(window.Object(), "Away", {500, 0}, {100, 100});
    app.RunFrames(1);
    // The 200 pixel window covers x 440 to 640. The 600 wide image sticks out on both sides, so it
    // is kept with the window as its clip. The other image spans 990 to 1090, wholly outside, and
    // gets no item.
    const DrawItem* item = List().Find(inside);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->clipped);
    EXPECT_EQ(item->clip, (RectF{440, 860, 200, 200}));
    EXPECT_EQ(List().Find(away), nullptr);
}

TEST_F(DrawListTest, ASteadyScreenReusesTheListsStorage) {
    Canvas& canvas = Canvas::Create("Canvas");
    for (int i = 0; i < 50; ++i) {
        Image& image = PlaceImage(canvas.Object(), "Tile", {static_cast<float>(i), 0}, {50, 50});
        // A partly filled circle sweep is not a plain rectangle, which gives the tiles vertices
        // whose storage can be compared as well.
        image.SetFillMethod(FillMethod::Radial360);
        image.SetFillAmount(0.6f);
    }
    app.RunFrames(2);
    // Raw addresses are kept on purpose: finding them unchanged after more frames shows that the
    // list was refilled in the same buffers.
    const DrawItem* items = List().Items().data();
    const Vertex* vertices = List().Vertices(List().Items()[0]).data();
    app.RunFrames(5);
    EXPECT_EQ(List().Size(), 50u);
    EXPECT_EQ(List().Items().data(), items);
    EXPECT_EQ(List().Vertices(List().Items()[0]).data(), vertices);
}

// With no canvas above it there is nothing to scale or place against, so the graphic is left out
// of the list and its screen rectangle is empty.
TEST_F(DrawListTest, NothingUnderNoCanvasIsDrawn) {
    SceneObject& loose = SceneObject::Create("Loose");
    loose.AddComponent<RectTransform>();
    loose.AddComponent<Image>();
    app.RunFrames(1);
    EXPECT_TRUE(List().Empty());
    EXPECT_EQ(loose.GetComponent<RectTransform>()->ScreenRect(), RectF{});
}

}  // namespace
}  // namespace engine::ui

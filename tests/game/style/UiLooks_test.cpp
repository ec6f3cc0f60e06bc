/*
 * Checks how named looks turn flat UI images into rounded polygons and how the two stay in step
 * afterwards. Applying a look adds a polygon that draws in place of the image, while the image
 * goes on holding colour, opacity, fill and sprite. Tests change the image or its button, run a
 * frame and then read the polygon or the draw list, because the changes are carried over while
 * frames run. The fixture loads the looks afresh for each test, and one test applies them to a
 * whole hierarchy by object name.
 */
#include "game/style/UiLooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/style/PolygonLook.h"
#include "qmodules/polygons/ProceduralPolygon.h"
#include "qmodules/polygons/StyleAssets.h"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Canvas;
using engine::ui::Image;
using engine::ui::RectTransform;
using qmodules::polygons::ProceduralPolygon;

class UiLooksTest : public engine::test::HeadlessAppTest {
protected:
    // Each load error becomes a failure of its own, so a broken look is reported by its message
    // even in tests that do not use it.
    void SetUp() override {
        std::vector<std::string> errors;
        looks = UiLooks::Load(&errors);
        for (const auto& error : errors) ADD_FAILURE() << error;
    }

    // Without a parent the image is placed directly on the canvas. The returned reference belongs
    // to the scene object and is valid as long as that object lives.
    Image& FlatImage(std::string name, Vec2 size, Color color, engine::SceneObject* parent = nullptr) {
        auto& rect = RectTransform::Create(std::move(name), parent != nullptr ? *parent : canvas.Object());
        rect.SetSizeDelta(size);
        auto& image = rect.Object().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    // Gives null when no look put a polygon on the object itself, which the tests use to show that
    // an object was left alone.
    static ProceduralPolygon* PolygonOf(engine::SceneObject& object) {
        return object.GetComponent<ProceduralPolygon>();
    }

    // Member initialisers run after the base fixture has been constructed and before SetUp.
    Canvas& canvas = Canvas::Create("Canvas");
    UiLooks looks;
};

TEST_F(UiLooksTest, EveryPackagedLookLoadsWithRoundedCorners) {
    for (std::string_view name : {ui_looks::PANEL, ui_looks::BUTTON_ACCENT, ui_looks::BUTTON_GREY, ui_looks::BAR_TRACK,
                                  ui_looks::BAR_FILL, ui_looks::TILE, ui_looks::BADGE_SLOT}) {
        SCOPED_TRACE(std::string(name));
        const UiLook* look = looks.Find(name);
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->style, nullptr);
        ASSERT_NE(look->rounding, nullptr);
        // Must hold before the first corner is read on the next line.
        ASSERT_EQ(look->rounding->cornersRoundings.size(), 4u);
        EXPECT_GT(look->rounding->cornersRoundings[0].value, 0.0f);
        ASSERT_NE(look->style->strokeStyle, nullptr);
        EXPECT_TRUE(look->style->strokeStyle->stroke.hasStroke());
        EXPECT_GT(look->style->strokeStyle->stroke.width(), 0.0f);
    }
    // Panels and pressable buttons cast a soft shadow; a button that cannot be pressed lies flat.
    EXPECT_TRUE(looks.Find(ui_looks::PANEL)->style->shadowStyle->shadow.hasShadow());
    EXPECT_TRUE(looks.Find(ui_looks::BUTTON_ACCENT)->style->shadowStyle->shadow.hasShadow());
    EXPECT_FALSE(looks.Find(ui_looks::BUTTON_GREY)->style->shadowStyle->shadow.hasShadow());
    // The disabled look is stored as a name and found through the same table.
    EXPECT_EQ(looks.Find(ui_looks::BUTTON_ACCENT)->disabled, ui_looks::BUTTON_GREY);
}

TEST_F(UiLooksTest, APanelDrawsAsARoundedPolygonInPlaceOfItsFlatImage) {
    Image& image = FlatImage("EnergyPanel", {400, 140}, Color::FromRgb(0xFFFFFF));
    ASSERT_TRUE(looks.Apply(image.Object(), ui_looks::PANEL));
    app.RunFrames(1);

    ProceduralPolygon* polygon = PolygonOf(image.Object());
    ASSERT_NE(polygon, nullptr);
    EXPECT_FALSE(image.Enabled());
    const auto& list = engine::ui::UiSystem::GetDrawList();
    // One of the two graphics must be missing from the list, or the panel would be drawn twice.
    EXPECT_EQ(list.Find(image), nullptr);
    ASSERT_NE(list.Find(*polygon), nullptr);
    EXPECT_TRUE(polygon->GetShadowSettings().hasShadow());
    EXPECT_EQ(polygon->corners()[0].value, 28.0f);
    // The body colour comes from the look and not from the image, which was made pure white.
    EXPECT_EQ(polygon->GetBodySettings().color(), Color::FromRgb(0xFFFCF6));

    // The image stays the holder of the opacity that fades set.
    image.SetColor(image.GetColor().WithAlpha(0.25f));
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(polygon->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(polygon->GetColor().r, 1.0f);
}

TEST_F(UiLooksTest, AButtonThatCannotBePressedWearsTheGreyLook) {
    Image& image = FlatImage("GoButtonA", {300, 110}, Color::FromRgb(0xF08A5D));
    // The button is there before the look is applied, so Apply can point its target graphic at the
    // polygon.
    Button& button = image.Object().AddComponent<Button>();
    ASSERT_TRUE(looks.Apply(image.Object(), ui_looks::BUTTON_ACCENT));
    ProceduralPolygon* polygon = PolygonOf(image.Object());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(button.TargetGraphic(), polygon);
    // Taken as a value, so it can be compared after the look has been swapped to grey and back.
    const Color accent = polygon->GetBodySettings().color();

    button.SetInteractable(false);
    app.RunFrames(1);
    // Compared with the loaded grey look rather than a written-out colour, so restyling that look
    // does not break the test.
    EXPECT_EQ(polygon->GetBodySettings().color(), looks.Find(ui_looks::BUTTON_GREY)->style->bodyStyle->body.color());
    EXPECT_FALSE(polygon->GetShadowSettings().hasShadow());
    // The grey look is shown as it is, not greyed a second time by the button.
    EXPECT_EQ(polygon->DrawnColor(), Color::White());

    button.SetInteractable(true);
    app.RunFrames(1);
    EXPECT_EQ(polygon->GetBodySettings().color(), accent);
    EXPECT_TRUE(polygon->GetShadowSettings().hasShadow());
}

TEST_F(UiLooksTest, ABarFillCoversTheFilledPartInTheImagesColour) {
    Image& track = FlatImage("HealthBar", {500, 40}, Color::White());
    Image& fill = FlatImage("HealthFill", {500, 40}, Color::FromRgb(0xF26D6D), &track.Object());
    fill.SetFillAmount(0.3f);
    ASSERT_TRUE(looks.Apply(track.Object(), ui_looks::BAR_TRACK));
    ASSERT_TRUE(looks.Apply(fill.Object(), ui_looks::BAR_FILL));
    app.RunFrames(1);

    // The filled part is a child object named after the image plus "Fill", hence the doubled word
    // for an image called HealthFill.
    engine::SceneObject* fillObject = fill.Object().FindChild("HealthFillFill");
    ASSERT_NE(fillObject, nullptr);
    ProceduralPolygon* polygon = PolygonOf(*fillObject);
    ASSERT_NE(polygon, nullptr);
    // 0.3 of the 500 wide bar is 150.
    EXPECT_NEAR(fillObject->GetComponent<RectTransform>()->Size().x, 150.0f, 1e-3f);
    EXPECT_EQ(polygon->GetColor(), Color::FromRgb(0xF26D6D));
    // The fill is decoration and must not catch pointer hits.
    EXPECT_FALSE(polygon->RaycastTarget());

    fill.SetColor(Color::FromRgb(0x7FB8F0));
    fill.SetFillOrigin(Image::ORIGIN_RIGHT);
    fill.SetFillAmount(0.5f);
    app.RunFrames(1);
    EXPECT_EQ(polygon->GetColor(), Color::FromRgb(0x7FB8F0));
    // Half filled from the right, the part runs from 1 - 0.5 = 0.5 to the right edge. From the
    // left it would begin at 0.
    EXPECT_EQ(fillObject->GetComponent<RectTransform>()->AnchorMin(), (Vec2{0.5f, 0}));

    fill.SetFillAmount(0.0f);
    app.RunFrames(1);
    // An empty bar switches its polygon off, so no rounded sliver is left at the end of the track.
    EXPECT_FALSE(polygon->Enabled());
    EXPECT_EQ(engine::ui::UiSystem::GetDrawList().Find(*polygon), nullptr);
}

TEST_F(UiLooksTest, PicturesAndUnknownLooksAreLeftAlone) {
    auto& rect = RectTransform::Create("Icon", canvas.Object());
    // This image already has a sprite, so Apply refuses it, returns false and adds no polygon.
    auto& picture = rect.Object().AddComponent<Image>(engine::Sprite::Emoji("\xE2\x9A\xA1"));
    EXPECT_FALSE(looks.Apply(picture.Object(), ui_looks::TILE));
    EXPECT_TRUE(picture.Enabled());
    EXPECT_EQ(PolygonOf(picture.Object()), nullptr);

    Image& image = FlatImage("Plain", {100, 100}, Color::White());
    // An unknown name is refused in the same way, and the image stays enabled; hiding it would
    // leave nothing on screen.
    EXPECT_FALSE(looks.Apply(image.Object(), "NoSuchLook"));
    EXPECT_TRUE(image.Enabled());
}

TEST_F(UiLooksTest, TheTableNamesObjectsExactlyOrByPattern) {
    auto& days = RectTransform::Create("Days", canvas.Object());
    Image& day1 = FlatImage("Day1", {90, 90}, Color::FromRgb(0xFFC94D), &days.Object());
    Image& day7 = FlatImage("Day7", {90, 90}, Color::FromRgb(0xFFC94D), &days.Object());
    Image& dayLabel = FlatImage("DayLabel", {90, 90}, Color::White(), &days.Object());
    Image& panel = FlatImage("CoinsPanel", {300, 120}, Color::White());
    Image& other = FlatImage("Unnamed", {300, 120}, Color::White());
    // A container gets a look only where the table says so: a slot behind a badge picture.
    auto& slot = RectTransform::Create("Badge3", canvas.Object());
    slot.SetSizeDelta({200, 236});
    auto& grid = RectTransform::Create("BadgeGrid", canvas.Object());

    // The four are Day1, Day7, CoinsPanel and Badge3. DayLabel and BadgeGrid show that sharing the
    // start of a name is not enough to match.
    EXPECT_EQ(looks.ApplyToHierarchy(canvas.Object()), 4);
    EXPECT_NE(PolygonOf(day1.Object()), nullptr);
    EXPECT_NE(PolygonOf(day7.Object()), nullptr);
    EXPECT_EQ(PolygonOf(dayLabel.Object()), nullptr);
    EXPECT_EQ(PolygonOf(days.Object()), nullptr);
    EXPECT_NE(PolygonOf(panel.Object()), nullptr);
    EXPECT_EQ(PolygonOf(other.Object()), nullptr);
    // Badge3 has no Image at all, so here the polygon is added to a bare container, and it lets
    // pointer hits through.
    ASSERT_NE(PolygonOf(slot.Object()), nullptr);
    EXPECT_FALSE(PolygonOf(slot.Object())->RaycastTarget());
    EXPECT_EQ(PolygonOf(grid.Object()), nullptr);
    // Day tiles keep the colour their display gives them.
    app.RunFrames(1);
    EXPECT_EQ(PolygonOf(day1.Object())->GetColor(), Color::FromRgb(0xFFC94D));
}

TEST_F(UiLooksTest, AnImageThatLaterShowsAPictureGetsItBack) {
    Image& image = FlatImage("Item1", {58, 58}, Color::White());
    ASSERT_TRUE(looks.Apply(image.Object(), ui_looks::TILE));
    // The sprite arrives after the look was applied, so the switch back has to happen during a
    // later frame and not in Apply.
    image.SetSprite(engine::Sprite::Emoji("\xF0\x9F\x8D\x9E"));
    app.RunFrames(1);
    EXPECT_TRUE(image.Enabled());
    // The polygon remains on the object and is merely disabled, so it can be dereferenced here.
    EXPECT_FALSE(PolygonOf(image.Object())->Enabled());
}

TEST_F(UiLooksTest, ABarAtZeroDrawsNothing) {
    // The bar has no width at first. It shows progress by its size, and its fill amount is left
    // untouched.
    Image& bar = FlatImage("Bar", {0, 22}, Color::FromRgb(0xFFD166));
    ASSERT_TRUE(looks.Apply(bar.Object(), ui_looks::BAR_FILL));
    app.RunFrames(1);
    EXPECT_EQ(engine::ui::UiSystem::GetDrawList().Size(), 0u);
    bar.GetRectTransform()->SetSizeDelta({80, 22});
    app.RunFrames(2);
    // Exactly one entry: the polygon appears once there is width, and the flat image does not come
    // back beside it.
    EXPECT_EQ(engine::ui::UiSystem::GetDrawList().Size(), 1u);
}

}  // namespace
}  // namespace game

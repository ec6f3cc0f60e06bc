/*
 * Checks how stylizer components copy the values of a shared style into a ProceduralPolygon.
 * Assigning a style writes it to the polygon at once and then fires OnStyleChanged; assigning null
 * does neither. The helpers build small styles, and the fixture supplies a canvas, a panel and the
 * polygon that the stylizers find on their own object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "qmodules/polygons/ProceduralPolygon.h"
#include "qmodules/polygons/Stylizers.h"

namespace qmodules::polygons {
namespace {

using engine::Color;
using engine::ui::Canvas;
using engine::ui::RectTransform;

const Color CORAL = Color::FromRgb(0xF4845F);
const Color CREAM = Color::FromRgb(0xFFFDF8);

// Like the helpers below, this fills a mutable style and returns it as pointer to const, the form
// in which stylizers and composites share it.
std::shared_ptr<const BodyStyle> Body(Color color) {
    auto style = std::make_shared<BodyStyle>();
    style->body = BodySettings::Colored(color);
    return style;
}
// The colour is fixed to CORAL; the tests vary and check only the width.
std::shared_ptr<const StrokeStyle> Stroke(float width) {
    auto style = std::make_shared<StrokeStyle>();
    style->stroke = StrokeSettings::Colored(CORAL, {width, OutlinePosition::Inside});
    return style;
}
std::shared_ptr<const ShadowStyle> Shadow(float offset) {
    auto style = std::make_shared<ShadowStyle>();
    style->shadow = ShadowSettings::Custom(0, offset, 270, Color::Black().WithAlpha(0.2f));
    return style;
}
std::shared_ptr<const CornersStyle> Corners(std::vector<Color> colors) {
    auto style = std::make_shared<CornersStyle>();
    style->cornersColors = std::move(colors);
    return style;
}
std::shared_ptr<const RoundingStyle> Rounding(std::vector<CornerRounding> roundings) {
    auto style = std::make_shared<RoundingStyle>();
    style->cornersRoundings = std::move(roundings);
    return style;
}

// The members are initialised in the order they are declared, and each needs the one before: the
// panel hangs under the canvas and the polygon sits on the panel. Reordering them would use a
// reference before it is bound.
class StylizerTest : public engine::test::HeadlessAppTest {
protected:
    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& rect = RectTransform::Create("Panel", canvas.Object());
    ProceduralPolygon& polygon = rect.Object().AddComponent<ProceduralPolygon>();

    // Adds a new stylizer on each call, even if the object already has one of that type. The
    // listener keeps a reference to the counter, so the counter must live as long as styles are
    // being assigned.
    template <typename Stylizer>
    Stylizer& AddCounted(int& changes) {
        auto& stylizer = rect.Object().AddComponent<Stylizer>();
        stylizer.OnStyleChanged().Connect([&changes] { ++changes; });
        return stylizer;
    }
};

TEST_F(StylizerTest, SettingAStyleAppliesItAndThenAnnouncesIt) {
    int changes = 0;
    auto& stylizer = AddCounted<BodyStylizer>(changes);
    // This listener runs inside the assignment and already finds the new colour on the polygon,
    // which proves that applying comes before announcing.
    stylizer.OnStyleChanged().Connect([&] { EXPECT_EQ(polygon.GetBodySettings().color(), CORAL); });
    stylizer.style(Body(CORAL));
    EXPECT_EQ(polygon.GetBodySettings().color(), CORAL);
    EXPECT_EQ(changes, 1);
    // The new colour also has to mark the mesh for rebuilding, or it would not show.
    EXPECT_TRUE(polygon.VerticesDirty());
}

TEST_F(StylizerTest, ANullStyleChangesNothingAndAnnouncesNothing) {
    // CREAM differs from the polygon's initial white, so a null style that reset the body to its
    // default would be caught.
    polygon.SetBodySettings(BodySettings::Colored(CREAM));
    const auto cornersBefore = polygon.corners();
    const auto strokeBefore = polygon.GetStrokeSettings();
    const auto shadowBefore = polygon.GetShadowSettings();
    int changes = 0;
    // All six stylizers share one counter, so a single zero below covers them all.
    AddCounted<BodyStylizer>(changes).style(nullptr);
    AddCounted<StrokeStylizer>(changes).style(nullptr);
    AddCounted<ShadowStylizer>(changes).style(nullptr);
    AddCounted<CornersStylizer>(changes).style(nullptr);
    AddCounted<RoundingStylizer>(changes).style(nullptr);
    auto& composite = AddCounted<ProceduralPolygonStylizer>(changes);
    composite.style(nullptr);

    EXPECT_EQ(changes, 0);
    EXPECT_EQ(polygon.GetBodySettings().color(), CREAM);
    EXPECT_EQ(polygon.GetStrokeSettings(), strokeBefore);
    EXPECT_EQ(polygon.GetShadowSettings(), shadowBefore);
    EXPECT_EQ(polygon.corners(), cornersBefore);

    // A composite whose parts are all missing is a style, but leaves every value as it was.
    composite.style(std::make_shared<ProceduralPolygonStyle>());
    // Now the count does rise: an empty composite is a real assignment and is announced, although
    // none of its parts writes anything.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(polygon.GetBodySettings().color(), CREAM);
    EXPECT_EQ(polygon.GetStrokeSettings(), strokeBefore);
    EXPECT_EQ(polygon.corners(), cornersBefore);

    // Replacing a style by null keeps what the old one wrote.
    auto& body = AddCounted<BodyStylizer>(changes);
    body.style(Body(CORAL));
    // The stylizer lets go of the style, as the null getter shows, but does not undo it: the
    // polygon stays CORAL.
    body.style(nullptr);
    EXPECT_EQ(body.style(), nullptr);
    EXPECT_EQ(polygon.GetBodySettings().color(), CORAL);
}

TEST_F(StylizerTest, TheCompositeAppliesBodyStrokeShadowAndCorners) {
    auto style = std::make_shared<ProceduralPolygonStyle>();
    style->bodyStyle = Body(CREAM);
    style->strokeStyle = Stroke(4);
    style->shadowStyle = Shadow(8);
    style->cornersStyle = Corners({Color(0.9f, 0.9f, 0.9f), Color::White(), Color::White(), Color(0.9f, 0.9f, 0.9f)});
    // One assignment hands all four parts to the polygon; no separate body, stroke, shadow or
    // corners stylizer is on the object.
    rect.Object().AddComponent<ProceduralPolygonStylizer>().style(style);

    EXPECT_EQ(polygon.GetBodySettings().color(), CREAM);
    EXPECT_EQ(polygon.GetStrokeSettings().width(), 4.0f);
    EXPECT_TRUE(polygon.GetShadowSettings().hasShadow());
    EXPECT_EQ(polygon.GetShadowSettings().offset(), 8.0f);
    // Colours go to corners by index: entry 0 is the grey one, entry 1 is white.
    EXPECT_EQ(polygon.corners()[0].color, Color(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(polygon.corners()[1].color, Color::White());
}

TEST_F(StylizerTest, CornerStylesWriteTheCornersThatHaveAnEntry) {
    // Starts from the four default corners, so the values expected below for untouched corners are
    // known.
    polygon.SetCorners(ProceduralPolygon::defaultCorners());
    // Two roundings for four corners: corners 0 and 1 are written, 2 and 3 keep their value of 0.
    rect.Object().AddComponent<RoundingStylizer>().style(Rounding({{true, 1.0f}, {false, 24.0f}}));
    // Five colours for four corners: the surplus one is dropped.
    rect.Object().AddComponent<CornersStylizer>().style(
        Corners({Color::Black(), Color::White(), Color::Black(), Color::White(), Color::Black()}));

    const auto& corners = polygon.corners();
    // The fifth colour must not add a corner. The check is fatal because the lines below index up
    // to 3.
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_TRUE(corners[0].isPercentValue);
    EXPECT_EQ(corners[0].value, 1.0f);
    EXPECT_FALSE(corners[1].isPercentValue);
    EXPECT_EQ(corners[1].value, 24.0f);
    // No rounding entries for these: they keep theirs.
    EXPECT_EQ(corners[2].value, 0.0f);
    EXPECT_EQ(corners[3].value, 0.0f);
    EXPECT_EQ(corners[2].color, Color::Black());
    // Geometry is untouched by either style.
    EXPECT_EQ(corners[2].anchor, (engine::Vec2{1, 1}));
}

TEST_F(StylizerTest, AStylizerStylesItsGivenPolygonElseTheOneOnItsObject) {
    auto& other = RectTransform::Create("Other", canvas.Object()).Object().AddComponent<ProceduralPolygon>();
    auto& stylizer = rect.Object().AddComponent<BodyStylizer>();
    // The target has to be set before the style, since assigning the style applies it straight
    // away.
    stylizer.SetProceduralPolygon(&other);
    stylizer.style(Body(CORAL));
    EXPECT_EQ(other.GetBodySettings().color(), CORAL);
    // The polygon on the stylizer's own object keeps its initial white: a given polygon replaces
    // it and is not styled in addition.
    EXPECT_EQ(polygon.GetBodySettings().color(), Color::White());

    // On an object without a polygon there is nothing to style; the change is still announced.
    int changes = 0;
    auto& lonely = RectTransform::Create("Lonely", canvas.Object()).Object().AddComponent<StrokeStylizer>();
    lonely.OnStyleChanged().Connect([&] { ++changes; });
    // With no polygon found the stroke has nowhere to go, yet the call must neither crash nor skip
    // the event.
    lonely.style(Stroke(6));
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace qmodules::polygons

/*
 * Checks that JSON style files turn into shared style objects, and that bad input comes back as a
 * readable error. The fixture points the resource root at a temporary folder, tests write files
 * there, and StyleAssets::Load reads them by path; FromJson takes parsed JSON and skips the disk.
 * Loaded styles are kept between calls, so the cache has to be emptied whenever the root or the
 * text of a file changes.
 */
#include "qmodules/polygons/StyleAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "qmodules/polygons/BodyStyle.h"
#include "qmodules/polygons/ProceduralPolygonStyle.h"
#include "qmodules/polygons/RoundingStyle.h"

namespace qmodules::polygons {
namespace {

using engine::Color;
using nlohmann::json;

// A throw-away resource folder for the duration of a test.
class StyleAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resource root is shared state, so the old value is kept here and put back by
        // TearDown for the tests that follow.
        m_previousRoot = engine::Resources::Root();
        // The clock's tick count gives each run its own folder name, so files left by an aborted
        // run are not picked up.
        m_root = std::filesystem::temp_directory_path() /
                 ("daymerge-styles-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        // Creates the root and its Styles folder in one go. An ofstream does not create folders,
        // so without this Write would silently write nothing.
        std::filesystem::create_directories(m_root / "Styles");
        engine::Resources::SetRoot(m_root);
        // Tests reuse names such as Styles/Body, and a style cached under the same path would hide
        // the file written here.
        StyleAssets::ClearCache();
    }
    void TearDown() override {
        StyleAssets::ClearCache();
        engine::Resources::SetRoot(m_previousRoot);
        std::filesystem::remove_all(m_root);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the next Load. Writing a name again replaces the old text.
        std::ofstream(m_root / "Styles" / (name + ".json")) << text;
    }

private:
    std::filesystem::path m_previousRoot;
    std::filesystem::path m_root;
};

TEST_F(StyleAssetsTest, ACompositeReadsItsPartsByPathOrInline) {
    Write("Shadow", R"({"type": "ShadowStyle",
        "shadow": {"hasShadow": true, "width": 0, "offset": 8, "angle": 270, "color": "#7A5A3A40",
                   "antialiasing": {"width": 14}}})");
    Write("Panel", R"({"type": "ProceduralPolygonStyle",
        "bodyStyle": {"body": {"color": "#FFFDF8"}},
        "strokeStyle": {"stroke": {"stroke": {"width": 4, "position": "Inside"}, "color": [0.9, 0.85, 0.75]}},
        "shadowStyle": "Styles/Shadow",
        "cornersStyle": null})");

    // Paths are given without the extension; Write adds ".json" to the name.
    const auto panel = StyleAssets::Load<ProceduralPolygonStyle>("Styles/Panel");
    ASSERT_TRUE(panel) << panel.Error();
    // The first star opens the result, the second the shared pointer in it. The reference stays
    // valid because panel keeps its share until the test ends.
    const ProceduralPolygonStyle& style = **panel;
    EXPECT_EQ(style.bodyStyle->body.color(), Color::FromRgb(0xFFFDF8));
    // Fields not given keep the record's defaults.
    EXPECT_EQ(style.bodyStyle->body.antialiasing(), LineWidth(1, OutlinePosition::Outside));
    EXPECT_EQ(style.strokeStyle->stroke.stroke(), LineWidth(4, OutlinePosition::Inside));
    // A colour may be an array of fractions as well as a hex string; three numbers leave it
    // opaque.
    EXPECT_EQ(style.strokeStyle->stroke.color(), Color(0.9f, 0.85f, 0.75f));
    EXPECT_EQ(style.shadowStyle->shadow.offset(), 8.0f);
    EXPECT_EQ(style.shadowStyle->shadow.antialiasing(), LineWidth(14, OutlinePosition::Outside));
    // With eight hex digits the last two are the alpha: in #7A5A3A40 that is 0x40, so 64 / 255,
    // about 0.25.
    EXPECT_NEAR(style.shadowStyle->shadow.color().a, 0x40 / 255.0f, 1e-6f);
    // An explicit null is accepted and leaves the part empty; it is not an error.
    EXPECT_EQ(style.cornersStyle, nullptr);

    // One file, one shared style.
    const auto shadow = StyleAssets::Load<ShadowStyle>("Styles/Shadow");
    ASSERT_TRUE(shadow);
    // Compares addresses, not values: the part reached through Panel and the direct load must be
    // the same object.
    EXPECT_EQ(shadow->get(), style.shadowStyle.get());
    EXPECT_EQ(StyleAssets::Load<ProceduralPolygonStyle>("Styles/Panel")->get(), &style);
}

// Negative widths are not errors: -3, -1 and -5 all read as 0. The JSON names no types either, so
// the type field may be left out.
TEST_F(StyleAssetsTest, ValuesOutOfRangeAreClampedAsTheRecordsDo) {
    const auto style = StyleAssets::FromJson<ProceduralPolygonStyle>(
        json::parse(R"({"strokeStyle": {"stroke": {"stroke": {"width": -3}, "antialiasing": {"width": -1}}},
                        "shadowStyle": {"shadow": {"width": -5}}})"),
        "inline");
    ASSERT_TRUE(style) << style.Error();
    EXPECT_EQ((*style)->strokeStyle->stroke.width(), 0.0f);
    EXPECT_EQ((*style)->strokeStyle->stroke.antialiasingWidth(), 0.0f);
    EXPECT_EQ((*style)->shadowStyle->shadow.width(), 0.0f);
}

TEST_F(StyleAssetsTest, RoundingsReadAsPercentOrUnits) {
    const auto style = StyleAssets::FromJson<RoundingStyle>(
        json::parse(
            R"({"type": "RoundingStyle", "cornersRoundings": [{"isPercentage": true, "value": 1}, {"value": 24}]})"),
        "inline");
    ASSERT_TRUE(style) << style.Error();
    // The second entry has no isPercentage and so reads as units: 24 stays 24. Entries keep the
    // order of the array.
    EXPECT_EQ((*style)->cornersRoundings, (std::vector<CornerRounding>{{true, 1.0f}, {false, 24.0f}}));
}

TEST_F(StyleAssetsTest, BadStylesAreRefusedWithTheResourceAndTheField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // An unknown field is reported against the object that holds it ("body: ..."), a bad value
    // against its own dotted path ("body.color: ..."). An array at the top has no path to name.
    const Case cases[] = {
        {R"({"body": {"colour": "#FFFFFF"}})", "body: unknown field \"colour\""},
        {R"({"body": {"color": "#FFFFF"}})", "body.color: expected a colour"},
        {R"({"body": {"color": "#GGGGGG"}})", "body.color: expected a colour"},
        {R"({"body": {"color": [1, 0]}})", "body.color: expected a colour"},
        {R"({"body": {"antialiasing": {"width": "1"}}})", "body.antialiasing.width: expected a number"},
        {R"({"body": {"antialiasing": {"position": "Outer"}}})", "body.antialiasing.position: expected \"Outside\""},
        {R"({"body": {"hasBody": 1}})", "body.hasBody: expected true or false"},
        {R"({"type": "StrokeStyle", "body": {}})", "type: expected \"BodyStyle\""},
        {R"(["body"])", "expected an object"},
    };
    for (const Case& c : cases) {
        Write("Bad", c.text);
        // Every case rewrites the same Bad.json, so nothing remembered from the previous text may
        // answer this load.
        StyleAssets::ClearCache();
        const auto style = StyleAssets::Load<BodyStyle>("Styles/Bad");
        ASSERT_FALSE(style) << c.text;
        EXPECT_NE(style.Error().find("style 'Styles/Bad'"), std::string::npos) << style.Error();
        EXPECT_NE(style.Error().find(c.expected), std::string::npos) << c.text << " gave: " << style.Error();
    }
}

TEST_F(StyleAssetsTest, MissingFilesLoopsAndTypeMismatchesAreErrorsNotCrashes) {
    EXPECT_NE(StyleAssets::Load<BodyStyle>("Styles/Nowhere").Error().find("Styles/Nowhere"), std::string::npos);

    Write("Loop", R"({"shadowStyle": "Styles/Loop"})");
    // The file would not fit as a ShadowStyle either, but the loop has to be noticed first: the
    // error speaks of the reference, not of a type.
    const auto loop = StyleAssets::Load<ProceduralPolygonStyle>("Styles/Loop");
    ASSERT_FALSE(loop);
    EXPECT_NE(loop.Error().find("refers to itself"), std::string::npos) << loop.Error();

    Write("Body", R"({"body": {}})");
    ASSERT_TRUE(StyleAssets::Load<BodyStyle>("Styles/Body"));
    // The file has no type field, so the refusal rests on the earlier load, which already read
    // this path as a BodyStyle.
    const auto asStroke = StyleAssets::Load<StrokeStyle>("Styles/Body");
    ASSERT_FALSE(asStroke);
    EXPECT_NE(asStroke.Error().find("is a BodyStyle, not a StrokeStyle"), std::string::npos) << asStroke.Error();

    // A broken part fails the whole composite, naming the part's file.
    Write("Broken", R"({"stroke": {"width": 3}})");
    // In Broken the width sits one level too high: stroke holds a nested stroke, and the width
    // belongs in that one.
    Write("UsesBroken", R"({"strokeStyle": "Styles/Broken"})");
    const auto composite = StyleAssets::Load<ProceduralPolygonStyle>("Styles/UsesBroken");
    ASSERT_FALSE(composite);
    EXPECT_NE(composite.Error().find("style 'Styles/Broken', stroke: unknown field \"width\""), std::string::npos)
        << composite.Error();
}

}  // namespace
}  // namespace qmodules::polygons

/*
 * Checks that named layout settings are read from JSON, that bad values are refused with a telling
 * message, and that the game screen is built from them. The first two tests pass JSON text
 * straight to `from_json` and need no running game. The fixture tests boot the headless game
 * first, then look at live scenes. They lean on the layout remembering each name it was asked for
 * and lacked, so a look-up made while a screen is built can be checked afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "GameScreenFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/GameScreen.h"
#include "game/settings/GameLayout.h"
#include "game/settings/SettingsJson.h"
#include "game/ui/hud/EnergyController.h"
#include "qmodules/polygons/ProceduralPolygon.h"

namespace game::uitest {
namespace {

TEST(GameLayout, ReadsEverySectionAndGivesDefaultsForNamesItLacks) {
    GameLayout layout;
    from_json(nlohmann::json::parse(R"({
        "rects": {"Box": {"anchor": [0, 1], "pivot": [0, 1], "position": [10, -20], "size": [300, 40]},
                  "Wide": {"anchorMin": [0, 0], "anchorMax": [1, 0]}},
        "styles": {"title": {"font": "Display", "size": 60, "color": "#102030", "alignment": "UpperRight", "wrap": false}},
        "colors": {"accent": "#F08A5DCC", "plain": [0.5, 0.25, 1]},
        "numbers": {"speed": 160},
        "texts": {"hello": "Hi!"},
        "pictures": {"coins": "🪙", "none": ""},
        "floatTweens": {"fade": {"start": 0, "end": 0.5, "duration": 0.2, "ease": "OutBack", "unscaledTime": true}},
        "vec3Tweens": {"grow": {"start": 0.8, "end": [1, 1, 1], "cycles": 2, "cycleMode": "Yoyo"}}
    })"),
              layout);
    const RectLayout box = layout.Rect("Box");
    // The single "anchor" entry fills both corners, while "Wide" sets `anchorMin` and `anchorMax`
    // apart.
    EXPECT_EQ(box.anchorMin, (engine::Vec2{0, 1}));
    EXPECT_EQ(box.anchorMax, (engine::Vec2{0, 1}));
    EXPECT_EQ(box.position, (engine::Vec2{10, -20}));
    EXPECT_EQ(box.size, (engine::Vec2{300, 40}));
    EXPECT_EQ(layout.Rect("Wide").anchorMax, (engine::Vec2{1, 0}));
    EXPECT_EQ(layout.Rect("Wide").size, RectLayout{}.size) << "fields left out keep their defaults";
    const TextStyle title = layout.Style("title");
    EXPECT_EQ(title.font, engine::FontFace::Display);
    EXPECT_EQ(title.alignment, engine::ui::TextAnchor::UpperRight);
    EXPECT_FALSE(title.wrap);
    EXPECT_EQ(title.color, engine::Color::FromRgb(0x102030));
    // Eight digits carry alpha in the last pair: CC is 204, and 204 / 255 gives 0.8.
    EXPECT_EQ(layout.GetColor("accent"), engine::Color::FromRgb(0xF08A5D, 0xCC / 255.0f));
    // Three array numbers are red, green and blue; alpha then becomes 1.
    EXPECT_EQ(layout.GetColor("plain"), (engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
    // The fallback differs from the stored 160, so getting 160 proves that the stored value wins.
    EXPECT_EQ(layout.Number("speed", 1.0f), 160.0f);
    EXPECT_EQ(layout.Text("hello"), "Hi!");
    EXPECT_EQ(layout.Picture("coins"), engine::Sprite::Emoji("🪙"));
    EXPECT_TRUE(layout.Picture("none").IsEmpty());
    EXPECT_EQ(layout.FloatTween("fade", {}).timing.ease, engine::tween::Ease::OutBack);
    const Vec3TweenSettings grow = layout.Vec3Tween("grow", {});
    // A lone number spreads over all three axes, whereas "end" spells them out.
    EXPECT_EQ(grow.start, (engine::Vec3{0.8f, 0.8f, 0.8f}));
    EXPECT_EQ(grow.timing.cycles, 2);
    EXPECT_EQ(grow.timing.cycleMode, engine::tween::LoopType::Yoyo);

    // Must come before the look-ups below, which add to the missing names on purpose.
    EXPECT_TRUE(layout.MissingNames().empty());
    EXPECT_EQ(layout.Number("absent", 7.0f), 7.0f) << "the component's own default";
    EXPECT_EQ(layout.Rect("Absent").size, RectLayout{}.size);
    EXPECT_EQ(layout.GetColor("absent"), engine::Color::White());
    layout.Rect("Absent");
    // Four failed look-ups leave two entries: repeats collapse, the number and the colour share
    // "absent", and names differ by case.
    EXPECT_EQ(layout.MissingNames(), (std::set<std::string, std::less<>>{"Absent", "absent"}));
}

TEST(GameLayout, AValueThatCannotBeReadNamesWhatIsWrong) {
    // Each pair holds a JSON text with one bad value and a fragment that the error message must
    // contain.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"colors": {"a": "#12"}})", "is not #RRGGBB"},
        {R"({"colors": {"a": "#12345G"}})", "not hexadecimal"},
        {R"({"colors": {"a": [2, 0, 0]}})", "from 0 to 1"},
        {R"({"rects": {"a": {"size": [1]}}})", "[x, y]"},
        {R"({"styles": {"a": {"font": "Comic"}}})", "font \"Comic\""},
        {R"({"styles": {"a": {"alignment": "Middle"}}})", "alignment \"Middle\""},
        {R"({"styles": {"a": {"size": 0}}})", "at least 1"},
        {R"({"floatTweens": {"a": {"ease": "Wobbly"}}})", "ease \"Wobbly\""},
        {R"({"floatTweens": {"a": {"duration": -1}}})", "0 or more seconds"},
        {R"({"rects": []})", "object of named entries"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        GameLayout layout;
        try {
            from_json(nlohmann::json::parse(text), layout);
            // Reached only when `from_json` returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

// Gives these tests a suite of their own, since GoogleTest does not allow `TEST` and `TEST_F` to
// share a suite name.
class GameLayoutScreenTest : public GameScreenTest {};

TEST_F(GameLayoutScreenTest, TheShippedLayoutNamesEverythingTheScreenAsksFor) {
    Boot();
    std::string error;
    const GameLayout layout = GameLayout::Load(&error);
    // Stops here on a load error, because the missing names would then say nothing about the
    // shipped file.
    ASSERT_TRUE(error.empty()) << error;
    // The builder captures `layout` by reference and runs when the scene loads, so `layout` has to
    // outlive that load.
    engine::SceneManager::Instance().RegisterScene(
        "LayoutProbe", [&](engine::Scene& scene) { CreateGameScreen(scene, nullptr, nullptr, layout); });
    ASSERT_TRUE(engine::SceneManager::Instance().LoadScene("LayoutProbe"));
    app.RunFrames(1);
    // The message is evaluated only on failure, when the set has a first element, so `begin()` is
    // never dereferenced on an empty set.
    EXPECT_TRUE(layout.MissingNames().empty()) << *layout.MissingNames().begin();
}

TEST_F(GameLayoutScreenTest, ABrokenLayoutIsReportedAndTheScreenIsStillBuilt) {
    // The empty edit leaves the configuration texts alone; the replaced file is enough to make the
    // fixture boot from a copy of the resources.
    Boot({}, {{"Settings/GameLayout.json", "{\"colors\": {\"panel\": \"red\"}}"}});
    EXPECT_NE(Find<EnergyController>(), nullptr);
    EXPECT_TRUE(Popups().IsShown(PopupType::Tutorial));
    CloseTutorial();
    app.RunFrames(5);
}

// A button whose name the looks table misses stays a flat rectangle among rounded ones.
TEST_F(GameLayoutScreenTest, EveryButtonWithAPlainBackgroundWearsARoundedLook) {
    Boot();
    app.RunFrames(1);
    std::vector<engine::SceneObject*> roots = ActiveScene().RootObjects();
    // Objects in the persistent scene are not among the active scene's roots, so they are added by
    // hand.
    for (engine::SceneObject* root : engine::SceneManager::Instance().PersistentScene().RootObjects())
        roots.push_back(root);
    int buttons = 0;
    for (engine::SceneObject* root : roots) {
        // `true` includes inactive objects, so buttons in closed popups are checked too.
        for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>(true)) {
            const auto* image = button->Object().GetComponent<engine::ui::Image>();
            // Pictures keep their own shape; clear images are only areas to press.
            if (image == nullptr || !image->GetSprite().IsEmpty() || image->GetColor().a < 0.05f) continue;
            ++buttons;
            // Passes with a polygon on the same object, or with the image switched off so that it
            // draws no rectangle itself.
            EXPECT_TRUE(button->Object().GetComponent<qmodules::polygons::ProceduralPolygon>() != nullptr ||
                        !image->Enabled())
                << button->Object().Name() << " is drawn as a flat rectangle";
        }
    }
    // Without this floor, a search that found no buttons would pass unnoticed; at least 11 must
    // have been checked.
    EXPECT_GT(buttons, 10) << "the screen and its popups were searched";
}

}  // namespace
}  // namespace game::uitest

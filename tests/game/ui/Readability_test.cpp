// Every text of the game screen reads on what it stands on: a contrast of at least 4.5 to 1,
// running text large enough for a phone held at arm's length, and room for a choice's two lines.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/DeviceProfile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMeasurer.h"
#include "game/settings/GameLayout.h"

namespace game {
namespace {

// Turns an sRGB channel from 0 to 1 into linear light: very dark values are divided, the rest
// follow a power curve. A channel of 0.5 gives about 0.214, so averaging the raw values would
// misjudge the brightness.
double Channel(float c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(engine::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
// The lighter colour always goes on top, so the order of the arguments does not matter. The result
// runs from 1 for equal luminance to 21 for white on black, (1 + 0.05) / (0 + 0.05). Alpha is not
// taken into account.
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Expects a leading sign and six hex digits: "#FF8000" is read at 1, 3 and 5 as 255, 128 and 0. A
// string too short for the third pair makes substr or stoi throw, which fails the test.
engine::Color ParseHex(const std::string& hex) {
    const auto byte = [&](int at) { return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16); };
    return engine::Color::FromRgb(static_cast<std::uint32_t>((byte(1) << 16) | (byte(3) << 8) | byte(5)));
}

// The body colour of a button look, as its style file paints it.
engine::Color ButtonBody(const std::string& style) {
    // The resource root must have been located before this call. A file that cannot be opened
    // leaves nothing to parse, and the parser throws instead of returning a default colour.
    nlohmann::json json;
    std::ifstream(engine::Resources::Root() / "Styles" / (style + ".json")) >> json;
    return ParseHex(json["bodyStyle"]["body"]["color"].get<std::string>());
}

TEST(Readability, EveryTextStandsOutFromWhatItIsDrawnOn) {
    engine::Resources::LocateDefaultRoot();
    std::string error;
    const GameLayout layout = GameLayout::Load(&error);
    ASSERT_TRUE(error.empty()) << error;
    // Each row pairs a text style with the colour behind it. A style used on several backgrounds
    // needs a row for each, as "go" has for the lit and the waiting button, because the contrast
    // belongs to the pair.
    const struct {
        const char* style;
        engine::Color background;
        const char* where;
    } texts[] = {
        {"small", layout.GetColor("panel"), "the energy countdown"},
        {"reward", layout.GetColor("panel"), "the reward"},
        {"number", layout.GetColor("panel"), "energy and coins"},
        {"go", ButtonBody("ButtonAccent"), "a lit Go!"},
        {"go", ButtonBody("ButtonGrey"), "a Go! that waits for its items"},
        {"button", ButtonBody("ButtonAccent"), "Refill and the popups' buttons"},
        {"weekday", layout.GetColor("panel"), "the day of the event"},
        {"eventBody", layout.GetColor("panel"), "the event"},
        {"choice", layout.GetColor("panel"), "a choice"},
        {"speech", layout.GetColor("bubble.light"), "the character's words"},
        {"dayLetter", layout.GetColor("day.current"), "today on the days bar"},
        {"dayLetter", layout.GetColor("day.other"), "the other days"},
        {"bubble", layout.GetColor("bubble"), "a name bubble"},
        {"toast", layout.GetColor("toast"), "a toast"},
        {"body", layout.GetColor("popup.panel"), "the tutorial"},
        {"caption", layout.GetColor("popup.panel"), "the version line"},
        {"story", layout.GetColor("popup.panel"), "the end story"},
        {"label", layout.GetColor("panel"), "what the countdown and the reward are"},
        {"labelRight", layout.GetColor("panel"), "what the countdown and the reward are"},
        {"infoBody", layout.GetColor("panel"), "the item info"},
    };
    for (const auto& text : texts) {
        const engine::Color colour = layout.Style(text.style).color;
        EXPECT_GE(Contrast(colour, text.background), 4.5) << text.where << " (style " << text.style << ")";
    }
    // A phone tab's label wears the other tab colour on its body: either way round it reads.
    EXPECT_GE(Contrast(layout.GetColor("phone.tabSelected"), layout.GetColor("phone.tabOther")), 4.5) << "a phone tab";
}

TEST(Readability, RunningTextIsAtLeastFourteenSpOnEveryUprightPhone) {
    engine::Resources::LocateDefaultRoot();
    const GameLayout layout = GameLayout::Load();
    const auto profiles = engine::LoadDeviceProfiles();
    ASSERT_TRUE(profiles) << profiles.Error();
    // 14 sp is 14 pixels on a 160 dpi screen; the canvas shows its units at the scale it picks
    // for the whole screen.
    constexpr float SP = 14.0f;
    int upright = 0;
    for (const auto& profile : *profiles) {
        if (profile.orientation != engine::ScreenOrientation::Portrait) continue;
        ++upright;
        const float scale =
            engine::ui::Canvas::ComputeScaleFactor(profile.screenSize, engine::ui::Canvas::DEFAULT_REFERENCE_RESOLUTION,
                                                   engine::ui::ScreenMatchMode::Expand, 0.0f);
        for (const char* style : {"eventBody", "choice", "speech", "body", "story", "diary", "toast", "infoBody"}) {
            // Converts the style's size from canvas units to real pixels. On a 480 dpi phone the
            // limit is 14 * 480 / 160 = 42 pixels, so at a scale of 1.2 a style needs at least 35
            // units.
            const float pixels = layout.Style(style).size * scale;
            EXPECT_GE(pixels, SP * profile.dpi / 160.0f) << style << " on " << profile.name;
        }
    }
    // Without this check a list with no upright phone would pass, as the loop would have compared
    // nothing.
    EXPECT_GT(upright, 0);
}

TEST(Readability, AChoiceOfTwoLinesKeepsAMarginAboveItsItems) {
    engine::Resources::LocateDefaultRoot();
    const GameLayout layout = GameLayout::Load();
    const TextStyle choice = layout.Style("choice");
    const RectLayout description = layout.Rect("Choice/Description");
    const RectLayout items = layout.Rect("Choice/Items");
    const RectLayout card = layout.Rect("EventsPanel/ChoiceA");
    // The sums below measure both boxes from the card's bottom, and that works only with these two
    // anchors; a changed anchor stops the test here.
    ASSERT_EQ(description.anchorMin.y, 1.0f) << "hangs from the card's top";
    ASSERT_EQ(items.anchorMin.y, 0.0f) << "stands on the card's bottom";
    const float lines = 2.0f * engine::ui::GetTextMeasurer().LineHeight(choice.font, choice.size);
    EXPECT_LE(lines, description.size.y) << "two lines fit the description";
    // The position is the description's top edge, counted from the card's top and negative
    // downwards. With a card of 300, a position of -20 and a height of 100, the bottom edge lies
    // at 180; items at 10 with a height of 120 end at 130, which leaves 50.
    const float descriptionBottom = card.size.y + description.position.y - description.size.y;
    const float itemsTop = items.position.y + items.size.y;
    EXPECT_GE(descriptionBottom - itemsTop, 8.0f) << "between the second line and the item tiles";
    // The margin was worked out with card A's height; equal heights carry the result over to card
    // B.
    EXPECT_EQ(layout.Rect("EventsPanel/ChoiceB").size.y, card.size.y);
}

}  // namespace
}  // namespace game

// Every text of the game screen reads on what it stands on: a contrast of at least 4.5 to 1.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/settings/GameLayout.h"

namespace game {
namespace {

double Channel(float c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Luminance(engine::Color c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color ParseHex(const std::string& hex) {
    const auto byte = [&](int at) { return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16); };
    return engine::Color::FromRgb(static_cast<std::uint32_t>((byte(1) << 16) | (byte(3) << 8) | byte(5)));
}

// The body colour of a button look, as its style file paints it.
engine::Color ButtonBody(const std::string& style) {
    nlohmann::json json;
    std::ifstream(engine::Resources::Root() / "Styles" / (style + ".json")) >> json;
    return ParseHex(json["bodyStyle"]["body"]["color"].get<std::string>());
}

TEST(Readability, EveryTextStandsOutFromWhatItIsDrawnOn) {
    engine::Resources::LocateDefaultRoot();
    std::string error;
    const GameLayout layout = GameLayout::Load(&error);
    ASSERT_TRUE(error.empty()) << error;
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

}  // namespace
}  // namespace game

/*
 * Draws known shapes, pictures and texts straight through the renderer and checks the resulting
 * pixels, draw counts and errors. A frame runs from BeginFrame through the draws to EndFrame;
 * pixels and screenshots are taken before EndFrame, while the counts are read from CurrentFrame
 * inside a frame and from LastFrame after it. Most tests draw off-screen and need no display. The
 * window tests steer SDL through environment variables, which a scope guard restores afterwards.
 */
#include "engine/render/SdlRenderer.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "TempDir.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Rgba8;
using engine::Vec2;
using render_test::CountPixels;
using render_test::Near;
using render_test::Saturation;
using render_test::Utf8;

// The channels spread by 0xFF - 0xE5 = 26, under the 60 that counts as vivid below, so bare
// background is not mistaken for a coloured picture.
constexpr Color CREAM = Color::FromRgb(0xFFF6E5);
constexpr Color TILE = Color::FromRgb(0xF08A5D);
constexpr Color INK = Color::FromRgb(0x5A3E2B);
constexpr Color BODY = Color::FromRgb(0x333333);

// Rounds instead of truncating, so a product just under 240 still gives 240. Channels must lie in
// 0 to 1, since the cast keeps just the low eight bits.
Rgba8 Bytes(Color c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

engine::Vertex V(float x, float y, Color color, float u = 0, float v = 0) { return {{x, y}, color, {u, v}}; }

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    // The name is kept as a pointer and must outlive the object, as string literals do. The old
    // value is copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    // A variable that was unset is removed again, because SDL and other readers can tell an empty
    // value from a missing one.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct EmojiSpot {
    char32_t codePoint;
    engine::RectInt at;
};

// One frame with every kind of draw at known places; the picture is kept for a person to look at.
TEST(SdlRenderer, OffscreenFrameShowsEmojiTextRectsAndMeshesWhereDrawn) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    // The coordinates below are laid out for this size, so another default must stop the test
    // here.
    ASSERT_EQ(renderer->OutputSize(), (engine::Vec2Int{540, 960}));

    renderer->BeginFrame(CREAM);
    renderer->DrawRect({40, 40, 200, 120}, TILE);

    // Bread, and the pictures whose code points default to text presentation.
    std::vector<EmojiSpot> spots;
    int x = 30;
    // Cells are 64 wide and 70 apart, so neighbours do not touch; the seventh starts at 450 and
    // ends at 514, inside the 540 wide picture.
    for (char32_t cp : {0x1F35E, 0x2696, 0x2764, 0x2600, 0x2744, 0x26A1, 0x2699}) {
        spots.push_back({cp, {x, 200, 64, 64}});
        renderer->DrawEmoji(Utf8({cp}), {static_cast<float>(x), 200, 64, 64});
        x += 70;
    }

    engine::TextStyle title;
    title.face = engine::FontFace::Display;
    title.size = 72;
    title.color = INK;
    title.align = engine::TextAlign::Center;
    const engine::Vec2Int titleSize = renderer->DrawText("Daymerge", {270, 300}, title);

    engine::TextStyle body;
    body.size = 32;
    body.color = BODY;
    body.wrapWidth = 460;
    const std::string paragraph =
        "I finally have a free evening. Cook a fancy dinner for two, or order a pizza and watch a film?";
    const engine::Vec2Int bodySize = renderer->DrawText(paragraph, {40, 420}, body);

    const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, yellow{1, 1, 0};
    // Corners run clockwise from the top left, and both triangles share the diagonal from red to
    // blue.
    const engine::Vertex quad[] = {V(40, 700, red), V(260, 700, green), V(260, 900, blue), V(40, 900, yellow)};
    const int twoTriangles[] = {0, 1, 2, 0, 2, 3};
    renderer->DrawMesh(quad, twoTriangles);

    const engine::TextureRegion pizza = renderer->Emoji().Find(Utf8({0x1F355}));
    // Mesh texture coordinates are fractions of the whole texture, while the region is in pixels
    // of a shared page. A region at x = 128 on a page 1024 wide would start at u = 0.125.
    const float u0 = static_cast<float>(pizza.source.x) / static_cast<float>(pizza.texture->Width());
    const float v0 = static_cast<float>(pizza.source.y) / static_cast<float>(pizza.texture->Height());
    const float u1 = static_cast<float>(pizza.source.x + pizza.source.w) / static_cast<float>(pizza.texture->Width());
    const float v1 = static_cast<float>(pizza.source.y + pizza.source.h) / static_cast<float>(pizza.texture->Height());
    const Color white = Color::White();
    const engine::Vertex picture[] = {V(300, 700, white, u0, v0), V(500, 700, white, u1, v0),
                                      V(500, 900, white, u1, v1), V(300, 900, white, u0, v1)};
    renderer->DrawMesh(picture, twoTriangles, pizza.texture);

    std::string error;
    // Read while the frame is open: SDL does not promise the back buffer's content after a
    // present.
    const auto image = renderer->ReadPixels(&error);
    ASSERT_TRUE(image) << error;
    const engine::test::TempDir shotDir;
    const auto screenshot = shotDir.Path() / "render_offscreen.png";
    ASSERT_TRUE(renderer->SaveScreenshot(screenshot, &error)) << error;
    renderer->EndFrame();

    EXPECT_TRUE(Near(image->At(520, 20), Bytes(CREAM)));
    EXPECT_TRUE(Near(image->At(140, 100), Bytes(TILE)));
    // Column 39 is the first one left of a rectangle that starts at x = 40.
    EXPECT_TRUE(Near(image->At(39, 100), Bytes(CREAM))) << "the rectangle ends where it was asked to";

    const int cellArea = 64 * 64;
    for (const auto& spot : spots) {
        // A picture in colour, not a flat glyph: many vivid pixels of several different colours.
        const int vivid = CountPixels(*image, spot.at, [](Rgba8 p) { return Saturation(p) > 60; });
        const int placeholderGrey = CountPixels(*image, spot.at, [](Rgba8 p) {
            return Near(p, {0xD8, 0xD8, 0xD8, 255});
        });
        // Of the cell's 4096 pixels more than 204 must be vivid, and fewer than 409 may have the
        // flat grey.
        EXPECT_GT(vivid, cellArea / 20) << std::hex << static_cast<unsigned>(spot.codePoint);
        EXPECT_LT(placeholderGrey, cellArea / 10) << std::hex << static_cast<unsigned>(spot.codePoint);
    }

    // The text was centred on x = 270, so its box starts half the measured width to the left: a
    // width of 300 would start at 120.
    const engine::RectInt titleBox{270 - titleSize.x / 2, 300, titleSize.x, titleSize.y};
    EXPECT_GT(titleSize.x, 200);
    EXPECT_GT(CountPixels(*image, titleBox, [](Rgba8 p) { return Near(p, Bytes(INK), 12); }), 1000);
    // The strip covers 20 to 3 pixels left of the box; the two columns next to it are left out, as
    // leeway for soft glyph edges.
    EXPECT_EQ(CountPixels(*image, {titleBox.x - 20, titleBox.y, 18, titleBox.h},
                          [](Rgba8 p) { return !Near(p, Bytes(CREAM)); }),
              0)
        << "the centred title starts where its measure says";

    const int lineHeight = renderer->Text().LineHeight(engine::FontFace::Body, 32);
    EXPECT_LE(bodySize.x, 460);
    const int lines = static_cast<int>(renderer->Text().Wrap(body, paragraph).size());
    ASSERT_GE(lines, 3) << "the paragraph wraps onto several lines";
    // The measured height may fall short of full lines by half a line: three lines of 40 need at
    // least 100.
    EXPECT_GE(bodySize.y, lines * lineHeight - lineHeight / 2);
    for (int line = 0; line < lines; ++line) {
        // One band per line, so a missing or misplaced line fails on its own instead of being made
        // up for by the others.
        const engine::RectInt band{40, 420 + line * lineHeight, bodySize.x, lineHeight};
        EXPECT_GT(CountPixels(*image, band, [](Rgba8 p) { return Near(p, Bytes(BODY), 24); }), 150) << "line " << line;
    }

    // Sampled a few pixels inside the corners, where blending has mixed in about two percent of
    // the other corners' colours.
    const Rgba8 nearRed = image->At(44, 703);
    const Rgba8 nearBlue = image->At(257, 897);
    EXPECT_GT(nearRed.r, 200);
    EXPECT_LT(nearRed.b, 40);
    EXPECT_GT(nearBlue.b, 200);
    EXPECT_LT(nearBlue.r, 40);
    EXPECT_GT(CountPixels(*image, {300, 700, 200, 200}, [](Rgba8 p) { return Saturation(p) > 60; }), 200 * 200 / 4)
        << "the textured mesh shows the pizza";

    // One rectangle, seven pictures and two texts from the one atlas page, two meshes.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 12);
    // The first draw counts as a switch too: the rectangle, then the page shared by pictures and
    // texts, then the plain mesh, then the page again for the pizza.
    EXPECT_EQ(renderer->LastFrame().textureSwitches, 4);

    std::ifstream png(screenshot, std::ios::binary);
    // A shorter file leaves zeros in the array, so the comparison fails. The length is given
    // because the array has no terminator.
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1A\n", 8));
}

TEST(SdlRenderer, CountsDrawsAndTextureSwitchesPerFrame) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    struct Case {
        const char* name;
        const char* draws;  // r: rectangle, e: emoji, t: text
        int switches;
    };
    const Case cases[] = {
        {"nothing", "", 0},
        {"pictures in a row keep one texture", "eeeeeeeeee", 1},
        {"rectangles in a row", "rrr", 1},
        {"alternating", "rerere", 6},
        {"grouped; texts share the pictures' page", "rrreeet", 2},
    };
    engine::TextStyle style;
    for (const auto& c : cases) {
        renderer->BeginFrame(CREAM);
        int i = 0;
        for (const char* d = c.draws; *d != '\0'; ++d, ++i) {
            const engine::RectF at{static_cast<float>(10 * i), 10, 40, 40};
            if (*d == 'r') renderer->DrawRect(at, TILE);
            // Cycles through three different pictures, which still count as one texture because
            // they share a page.
            if (*d == 'e') renderer->DrawEmoji(Utf8({0x1F355 + static_cast<char32_t>(i % 3)}), at);
            if (*d == 't') renderer->DrawText("12", {at.x, at.y}, style);
        }
        renderer->EndFrame();
        // Direct draws are neither merged nor regrouped: "rerere" costs six calls and six switches
        // here, where a RenderQueue needs two batches when the draws lie apart.
        EXPECT_EQ(renderer->LastFrame().drawCalls, static_cast<int>(std::strlen(c.draws))) << c.name;
        EXPECT_EQ(renderer->LastFrame().textureSwitches, c.switches) << c.name;
    }
    // The last case left seven draws behind, so a count carried over would show.
    renderer->BeginFrame(CREAM);
    EXPECT_EQ(renderer->CurrentFrame().drawCalls, 0) << "a new frame starts its counts afresh";
}

TEST(SdlRenderer, BrokenMeshesAreNotDrawn) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    const Color red{1, 0, 0};
    const engine::Vertex triangle[] = {V(0, 0, red), V(100, 0, red), V(0, 100, red)};
    // An index past the last vertex, a negative index, and a count that is no multiple of three.
    const std::vector<int> broken[] = {{0, 1, 3}, {0, 1, -1}, {0, 1}};
    renderer->BeginFrame(CREAM);
    for (const auto& indices : broken) renderer->DrawMesh(triangle, indices);
    // Without indices the vertices are taken in threes, and two make no triangle.
    renderer->DrawMesh(std::span(triangle).first(2), {});
    EXPECT_EQ(renderer->CurrentFrame().drawCalls, 0);
    const auto image = renderer->ReadPixels();
    ASSERT_TRUE(image);
    EXPECT_TRUE(Near(image->At(10, 10), Bytes(CREAM)));

    // The same vertices drawn properly show that the checks above failed the meshes for their
    // indices or count, not for their place or colour.
    renderer->DrawMesh(triangle, {});
    EXPECT_EQ(renderer->CurrentFrame().drawCalls, 1) << "no indices: the vertices are the triangles";
    EXPECT_TRUE(Near(renderer->ReadPixels()->At(10, 10), {255, 0, 0, 255}));
}

TEST(SdlRenderer, ScreenshotToAnUnwritablePlaceIsAnError) {
    auto renderer = render_test::MakeOffscreen();
    ASSERT_TRUE(renderer);
    renderer->BeginFrame(CREAM);
    std::string error;
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    // A failed save must not leave a file under the temporary name either.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/shot.png.partial"));
}

TEST(SdlRendererWindow, NoDisplayIsAnErrorValueNotACrash) {
    // Set before Create, because SDL picks its video driver when video starts.
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-video-driver");
    auto result = engine::SdlRenderer::Create({});
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("no display"), std::string::npos) << result.error;

    engine::RendererSettings empty;
    empty.offscreen = true;
    // Off-screen drawing needs no display, so the zero width is what must be refused here.
    empty.size = {0, 960};
    result = engine::SdlRenderer::Create(empty);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
}

// Runs on the display when there is one (for example under xvfb-run), else on SDL's dummy video
// driver with the software renderer: unlike SDL's "offscreen" driver it loads no GL library, whose
// own leaks would fail a sanitized run. Skipped when neither can open a window.
TEST(SdlRendererWindow, WindowDrawsAndReadsBack) {
    const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    // Declared outside the if so that the settings last until the test ends. A guard local to that
    // block would restore the variables before the window is created.
    std::optional<ScopedEnv> videoDriver;
    std::optional<ScopedEnv> renderDriver;
    if (!display) {
        videoDriver.emplace("SDL_VIDEODRIVER", "dummy");
        renderDriver.emplace("SDL_RENDER_DRIVER", "software");
    }
    // The other tests get this from MakeOffscreen, which is bypassed here.
    engine::Resources::LocateDefaultRoot();
    auto result = engine::SdlRenderer::Create({});
    if (!result) GTEST_SKIP() << "no window can be opened here: " << result.error;
    auto& renderer = *result.renderer;
    EXPECT_FALSE(renderer.IsOffscreen());
    EXPECT_EQ(renderer.WindowSize(), (engine::Vec2Int{540, 960}));
    // On a high-density display the output has more pixels than the window has units, so it is
    // compared as a minimum, and the corner probe below is measured from it.
    const engine::Vec2Int output = renderer.OutputSize();
    EXPECT_GE(output.x, 540);
    EXPECT_GE(output.y, 960);

    renderer.BeginFrame(CREAM);
    renderer.DrawRect({0, 0, 100, 100}, TILE);
    renderer.DrawEmoji(Utf8({0x2764}), {200, 200, 128, 128});
    const auto image = renderer.ReadPixels();
    std::string error;
    const engine::test::TempDir shotDir;
    EXPECT_TRUE(renderer.SaveScreenshot(shotDir.Path() / "render_window.png", &error)) << error;
    renderer.EndFrame();
    ASSERT_TRUE(image);
    EXPECT_TRUE(Near(image->At(50, 50), Bytes(TILE)));
    EXPECT_TRUE(Near(image->At(output.x - 10, output.y - 10), Bytes(CREAM)));
    EXPECT_GT(CountPixels(*image, {200, 200, 128, 128}, [](Rgba8 p) { return p.r > 180 && p.g < 90 && p.b < 90; }),
              2000)
        << "the heart is red";
}

}  // namespace

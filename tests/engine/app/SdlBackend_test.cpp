/*
 * Drives the SDL backend through a real application: tests either push events into SDL's queue and
 * look at the engine's input and pause state after the next frame, or build a small scene, run it
 * to its last frame and read pixels from the screenshot. The fixture opens a hidden window and
 * makes the frames run at full speed but with a fixed time step. Pixel positions are worked out
 * from the actual output size, so the checks do not depend on one window size. Where no window can
 * be opened, the tests are skipped.
 */
#include "engine/app/SdlBackend.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "PngImage.h"
#include "TempDir.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationEvents.h"
#include "engine/app/EngineState.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Color;
using engine::Rgba8;
using render_test::Near;

constexpr Color CREAM = Color::FromRgb(0xFFF6E9);
// The same colour in the eight-bit form that screenshot pixels have, for comparing with what was
// drawn; MINT8 pairs with MINT in the same way.
constexpr Rgba8 CREAM8{0xFF, 0xF6, 0xE9, 255};
constexpr Color MINT = Color::FromRgb(0xA8D8B9);
constexpr Rgba8 MINT8{0xA8, 0xD8, 0xB9, 255};

// The last argument makes setenv replace a value that is already there.
void SetEnv(const char* name, const char* value) { setenv(name, value, 1); }

// A window backend for the length of a test: on the display when there is one (xvfb-run gives
// one), else on SDL's dummy driver with the software renderer, which needs none. The engine's
// process-wide state is reset around it.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetEngineState();
        // SDL reads these variables when its video part starts, so they have to be set before a
        // test opens its window. With a display present they are left alone.
        if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
            SetEnv("SDL_VIDEODRIVER", "dummy");
            SetEnv("SDL_RENDER_DRIVER", "software");
            // Remembered so that TearDown removes only variables that this fixture has set.
            m_setDrivers = true;
        }
        engine::Resources::LocateDefaultRoot();
        m_shot = m_shotDir.Path() / "backend.png";
    }

    // The application is ended here and not left to the fixture's destructor: the window closes,
    // and a pending screenshot can be written, while the driver variables and the temporary
    // directory still exist.
    void TearDown() override {
        engine::ResetEngineState();
        app.reset();
        if (m_setDrivers) {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("SDL_RENDER_DRIVER");
        }
    }

    // Opens the backend (skipping the test when no window can be opened) under an application.
    bool Open(std::optional<std::int64_t> frames = std::nullopt, bool screenshot = false, bool readPointer = true) {
        engine::SdlBackendSettings settings;
        settings.readPointer = readPointer;
        settings.renderer.hidden = true;
        // Neither the display's refresh nor the backend's own pacing holds a frame back, so tests
        // run many frames quickly. Game time does not suffer, as each frame counts as 1/60 s
        // whatever it took.
        settings.renderer.vsync = false;
        settings.paceFrames = false;
        if (screenshot) settings.screenshot = m_shot;
        std::string error;
        auto created = engine::SdlBackend::Create(settings, &error);
        if (!created) return false;
        // Ownership moves to the application below; this plain pointer is kept for the tests and
        // is valid only while app lives.
        backend = created.get();
        engine::ApplicationSettings appSettings;
        appSettings.fixedDeltaTime = 1.0f / 60.0f;
        // With no limit, Run() goes on until something asks to quit, so tests that open without
        // one step through RunFrame() or close the window.
        appSettings.frameLimit = frames;
        app = std::make_unique<engine::Application>(std::move(created), appSettings);
        return true;
    }

    Uint32 WindowId() const { return SDL_GetWindowID(backend->Renderer().NativeWindow()); }

    // Queues a window event as the system would send it. SDL copies the event, so the local may
    // go; the backend sees it when the next frame polls.
    void PushWindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = WindowId();
        e.window.event = kind;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<engine::Application> app;
    engine::SdlBackend* backend = nullptr;
    engine::test::TempDir m_shotDir;  // one per test and process: parallel runs never share a file
    std::filesystem::path m_shot;

private:
    bool m_setDrivers = false;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test body itself.
#define OPEN_OR_SKIP(...) \
    if (!Open(__VA_ARGS__)) GTEST_SKIP() << "no window can be opened here"

// A board tile under a picture, and a picture under a tile of a higher order: the world shows in
// sorting order through the main camera, whatever the order of creation.
TEST_F(SdlBackendTest, WorldShowsInSortingOrderThroughTheMainCamera) {
    // Three frames, the last of which is saved as the screenshot.
    OPEN_OR_SKIP(3, true);
    auto& scene = *engine::SceneManager::Instance().ActiveScene();
    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(CREAM);

    auto& picture = scene.CreateObject("Pizza");
    auto& pictureRenderer = picture.AddComponent<engine::SpriteRenderer>(engine::Sprite::Emoji("\xF0\x9F\x8D\x95"));
    // The tile below is created later and keeps the default order. Were things drawn in order of
    // creation, the tile would cover this picture.
    pictureRenderer.SetSortingOrder(2);
    picture.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    auto& tile = scene.CreateObject("Tile");
    tile.AddComponent<engine::ShapeRenderer>(engine::ShapeStyle::Filled({2, 2}, 0.3f, MINT));

    // Over there the tile wins: its order is higher than the picture's.
    auto& hidden = scene.CreateObject("Hidden picture");
    hidden.GetTransform().SetPosition({-1.5f, 3, 0});
    hidden.AddComponent<engine::SpriteRenderer>(engine::Sprite::Emoji("\xF0\x9F\x8D\x95")).SetSortingOrder(1);
    auto& cover = scene.CreateObject("Cover");
    cover.GetTransform().SetPosition({-1.5f, 3, 0});
    cover.AddComponent<engine::ShapeRenderer>(engine::ShapeStyle::Filled({1.2f, 1.2f}, 0.2f, MINT)).SetSortingOrder(5);

    EXPECT_EQ(app->Run(), 0);
    ASSERT_TRUE(backend->Report().screenshotWritten) << backend->Report().screenshotError;

    // 10 world units tall on the screen: the window's output height / 10 pixels per unit.
    const engine::Vec2Int screen = engine::Platform::ScreenSize();
    // On an output 960 pixels high this is 96 pixels per unit.
    const float ppu = static_cast<float>(screen.y) / 10.0f;
    // Turns a world position into a pixel: the camera looks at the world's origin, which is the
    // middle of the screen, and y is subtracted because image rows count downwards. On 540 x 960,
    // (0.9, 0) becomes 270 + 86.4, cut to 356, in row 480.
    auto at = [&](float wx, float wy) {
        return engine::Vec2Int{static_cast<int>(static_cast<float>(screen.x) * 0.5f + wx * ppu),
                               static_cast<int>(static_cast<float>(screen.y) * 0.5f - wy * ppu)};
    };
    auto image = test_support::LoadPng(m_shot);
    ASSERT_TRUE(image);
    auto pixel = [&](engine::Vec2Int p) { return image->At(p.x, p.y); };
    EXPECT_TRUE(Near(pixel(at(4.0f, 0)), CREAM8)) << "background";
    EXPECT_TRUE(Near(pixel(at(0.9f, 0.0f)), MINT8)) << "tile beside the picture";
    // The point lies inside the 2 x 2 square but outside its rounding. The corner's arc has its
    // centre at (0.7, 0.7) and a radius of 0.3, and the point is about 0.4 away from that centre.
    EXPECT_TRUE(Near(pixel(at(0.98f, 0.98f)), CREAM8)) << "the tile's corner is rounded off";
    // A square of one world unit around the origin, given by its top left pixel, hence the
    // negative x and the positive y.
    const engine::RectInt pizza{at(-0.5f, 0.5f).x, at(-0.5f, 0.5f).y, static_cast<int>(ppu), static_cast<int>(ppu)};
    // Counts strongly coloured pixels and asks for a share of the area, not a fixed number, so
    // that the check holds for any window size.
    EXPECT_GT(render_test::CountPixels(*image, pizza, [](Rgba8 p) { return render_test::Saturation(p) > 100; }),
              pizza.w * pizza.h / 3)
        << "the picture is drawn over the tile";
    EXPECT_TRUE(Near(pixel(at(-1.5f, 3.0f)), MINT8)) << "the cover of a higher order hides the picture";
    // Looks at the last frame only. Alternating between textures for each object would push this
    // number up.
    EXPECT_LE(backend->Report().frames.back().textureSwitches, 3);
}

// A panel with a label and a half-filled round picture over a board tile: the interface lies over
// the world, its text is drawn where its rectangle says, and a screen of this needs few textures.
TEST_F(SdlBackendTest, InterfaceDrawsOverTheWorldWithItsTextsInPlace) {
    // Two frames are run, and the second is the one saved.
    OPEN_OR_SKIP(2, true);
    auto& scene = *engine::SceneManager::Instance().ActiveScene();
    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(CREAM);
    scene.CreateObject("Tile").AddComponent<engine::ShapeRenderer>(engine::ShapeStyle::Filled({4, 4}, 0.3f, MINT));

    const Color coral = Color::FromRgb(0xF08A5D);
    auto& canvas = engine::ui::Canvas::Create("Canvas");
    // Creates a rectangle fixed to the middle of its parent. With both anchors at the same point
    // the size delta is the full size, and the position is the offset from the parent's centre.
    auto place = [&](engine::SceneObject& parent, const char* name, engine::Vec2 position,
                     engine::Vec2 size) -> engine::SceneObject& {
        auto& rect = engine::ui::RectTransform::Create(name, parent);
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect.Object();
    };
    // Canvas units are twice the pixels of a 540 x 960 window.
    auto& panel = place(canvas.Object(), "Panel", {0, 0}, {400, 200});
    panel.AddComponent<engine::ui::Image>().SetColor(coral);
    // The label's rectangle is as large as the panel, so where the letters land is decided by the
    // alignment alone.
    auto& label = place(panel, "Label", {0, 0}, {400, 200}).AddComponent<engine::ui::Text>("Go!");
    label.SetFontSize(80);
    label.SetColor(Color::White());
    label.SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    auto& badge = place(canvas.Object(), "Badge", {0, 500}, {200, 200}).AddComponent<engine::ui::Image>();
    badge.SetSprite(engine::Sprite::Emoji("\xF0\x9F\x8D\x95"));
    badge.SetFillMethod(engine::ui::FillMethod::Radial360);
    badge.SetFillAmount(0.5f);

    EXPECT_EQ(dynamic_cast<engine::ui::EstimatedTextMeasurer*>(&engine::ui::GetTextMeasurer()), nullptr)
        << "texts are measured with the fonts while the window is open";
    EXPECT_EQ(app->Run(), 0);
    auto image = test_support::LoadPng(m_shot);
    ASSERT_TRUE(image);
    const engine::Vec2Int screen = engine::Platform::ScreenSize();
    // Pixels per canvas unit, for a canvas 1080 units wide: 0.5 on an output 540 pixels wide.
    const float px = static_cast<float>(screen.x) / 1080.0f;
    // Reads the pixel at a canvas position counted from the screen's centre, with y upwards. On
    // 540 x 960, (-190, 90) is pixel (175, 435), just inside the panel, whose left edge is at 170.
    // (-250, 0) is pixel (145, 480), left of the panel but still on the tile, which begins at 270
    // - 2 x 96 = 78.
    auto at = [&](float cx, float cy) {
        return image->At(static_cast<int>(static_cast<float>(screen.x) * 0.5f + cx * px),
                         static_cast<int>(static_cast<float>(screen.y) * 0.5f - cy * px));
    };
    const Rgba8 coral8{0xF0, 0x8A, 0x5D, 255};
    EXPECT_TRUE(Near(at(-190, 90), coral8)) << "the panel lies over the tile";
    EXPECT_TRUE(Near(at(-250, 0), MINT8)) << "the tile shows beside the panel";
    const engine::RectInt panelBox{static_cast<int>(static_cast<float>(screen.x) / 2 - 200 * px),
                                   static_cast<int>(static_cast<float>(screen.y) / 2 - 100 * px),
                                   static_cast<int>(400 * px), static_cast<int>(200 * px)};
    // Neither the panel's coral nor the tile's mint comes near 240 in all three channels, so the
    // pixels counted here can only come from the white letters.
    const int white =
        render_test::CountPixels(*image, panelBox, [](Rgba8 p) { return p.r > 240 && p.g > 240 && p.b > 240; });
    EXPECT_GT(white, 300) << "the label's letters";
    const engine::RectInt leftQuarter{panelBox.x, panelBox.y, panelBox.w / 4, panelBox.h};
    EXPECT_EQ(
        render_test::CountPixels(*image, leftQuarter, [](Rgba8 p) { return p.r > 240 && p.g > 240 && p.b > 240; }), 0)
        << "a short centred label leaves the panel's sides empty";
    // Half of the round picture is filled: vivid pixels on one side of its centre only.
    const int badgeX = static_cast<int>(static_cast<float>(screen.x) * 0.5f);
    // The badge's centre is 500 units above the middle, and rows count downwards, so the offset is
    // subtracted: 480 - 250 = 230 on 540 x 960.
    const int badgeY = static_cast<int>(static_cast<float>(screen.y) * 0.5f - 500 * px);
    // The badge's radius is 100 units; 90 keeps the boxes within its outline.
    const int half = static_cast<int>(90 * px);
    // This box starts two pixels right of the centre line and the next one ends two pixels left of
    // it. The strip between them is ignored, since the cut through the picture may be blurred
    // there.
    const int right = render_test::CountPixels(*image, {badgeX + 2, badgeY - half, half, 2 * half},
                                               [](Rgba8 p) { return render_test::Saturation(p) > 80; });
    const int left = render_test::CountPixels(*image, {badgeX - half - 2, badgeY - half, half, 2 * half},
                                              [](Rgba8 p) { return render_test::Saturation(p) > 80; });
    // One side must have more than ten times the vivid pixels of the other, whichever side is
    // filled. The inner max keeps the limit at 10 when the emptier side has none, so a badge that
    // was not drawn at all fails too.
    EXPECT_GT(std::max(left, right), 10 * std::max(1, std::min(left, right))) << left << " " << right;
    EXPECT_LE(backend->Report().frames.back().textureSwitches, 4);

    // Ends the window along with the application; backend must not be used after this.
    app.reset();
    EXPECT_NE(dynamic_cast<engine::ui::EstimatedTextMeasurer*>(&engine::ui::GetTextMeasurer()), nullptr)
        << "the estimate is back once the window is gone";
}

// A popup's title scaling in over twenty frames is rendered at a few sizes, not at twenty; once
// it rests it is rendered at its own size.
TEST_F(SdlBackendTest, AGrowingTextIsRenderedAtAFewSizesAndSharpAtRest) {
    OPEN_OR_SKIP();
    auto& canvas = engine::ui::Canvas::Create("Canvas");
    auto& rect = engine::ui::RectTransform::Create("Title", canvas.Object());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({800, 200});
    auto& title = rect.Object().AddComponent<engine::ui::Text>("What a day!");
    title.SetFontSize(90);
    auto& text = backend->Renderer().Text();
    // Renders the title once at full scale, so the count taken next starts after that first
    // rendering.
    app->RunFrame();
    const auto before = text.GetStats().misses;
    // Twenty-one frames, with the scale going from 0.5 to 1.0 in steps of 0.025. A rendering for
    // each scale would give about twenty misses, against the nine allowed below.
    for (int i = 0; i <= 20; ++i) {
        const float scale = 0.5f + 0.025f * static_cast<float>(i);
        rect.Object().GetTransform().SetLocalScale({scale, scale, 1});
        app->RunFrame();
    }
    const auto growing = text.GetStats().misses - before;
    EXPECT_GE(growing, 2u) << "the text did grow";
    EXPECT_LE(growing, 9u) << "rendered sizes while growing";
    // Two frames with an unchanged scale give the text time to settle. Only after them is the
    // count compared again, with room for one final rendering at its own size.
    app->RunFrame();
    app->RunFrame();
    EXPECT_LE(text.GetStats().misses - before, growing + 1) << "at rest: one more rendering at most";
    // Makes sure the title is really in the draw list; a text that was not drawn would cause no
    // misses and let the next check pass for nothing.
    const auto* item = engine::ui::UiSystem::GetDrawList().Find(title);
    ASSERT_NE(item, nullptr);
    const auto settled = text.GetStats().misses;
    app->RunFrame();
    EXPECT_EQ(text.GetStats().misses, settled) << "and then nothing is rendered again";
}

TEST_F(SdlBackendTest, MouseAndTheFirstTouchDriveThePointerInOutputPixels) {
    OPEN_OR_SKIP();
    const engine::Vec2Int window = backend->Renderer().WindowSize();
    const engine::Vec2Int output = backend->Renderer().OutputSize();
    // Mouse events come in window units, while the engine's pointer is in output pixels. On a high
    // density display the two differ: with a window 540 wide and an output of 1080 the factor is
    // 2.
    const float scale = static_cast<float>(output.x) / static_cast<float>(window.x);
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    // Motion and button data are different members of the SDL_Event union, so just the one that
    // belongs to the type is filled in.
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = WindowId();
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = WindowId();
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    };
    // Touch positions are fractions of the window from 0 to 1, so they are multiplied by the
    // output size and not by the mouse's scale.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = WindowId();
        return e;
    };

    push(mouse(SDL_MOUSEMOTION, 300, 300));
    app->RunFrame();
    EXPECT_EQ(engine::Input::PointerPosition(), (engine::Vec2{})) << "the mouse passing over is not the pointer";
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    app->RunFrame();
    EXPECT_TRUE(engine::Input::PointerDown());
    EXPECT_EQ(engine::Input::PointerPosition(), (engine::Vec2{100 * scale, 200 * scale}));
    // Motion and release arrive in one frame; the pointer must end at the release's position and
    // report the release in that same frame.
    push(mouse(SDL_MOUSEMOTION, 120, 210));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 210));
    app->RunFrame();
    EXPECT_TRUE(engine::Input::PointerUp());
    EXPECT_EQ(engine::Input::PointerPosition(), (engine::Vec2{120 * scale, 210 * scale}));

    // A touch, a second finger that is ignored, and the synthetic mouse events SDL adds for touches.
    push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL marks the mouse events it makes out of touches with this id. If this one were obeyed,
    // the pointer would jump to (5, 5) and leave the finger.
    push(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    app->RunFrame();
    EXPECT_TRUE(engine::Input::PointerDown());
    EXPECT_EQ(engine::Input::PointerPosition(),
              (engine::Vec2{0.5f * static_cast<float>(output.x), 0.25f * static_cast<float>(output.y)}));
    // A whole second touch, from press to release, passes within one frame while finger 7 is still
    // down. None of it may move or end the pointer.
    push(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    push(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    push(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    push(mouse(SDL_MOUSEBUTTONDOWN, 30, 30));  // the mouse waits while a finger is the pointer
    app->RunFrame();
    EXPECT_TRUE(engine::Input::PointerHeld());
    EXPECT_FALSE(engine::Input::PointerUp()) << "the second finger's release is not the pointer's";
    EXPECT_EQ(engine::Input::PointerPosition().x, 0.5f * static_cast<float>(output.x));
    // The finger that began the press is the one that may move and release it, and both events are
    // taken in one frame.
    push(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    push(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    app->RunFrame();
    EXPECT_TRUE(engine::Input::PointerUp());
    EXPECT_EQ(engine::Input::PointerPosition().y, 0.5f * static_cast<float>(output.y));
}

// A script or a bot plays: the mouse and the fingers on the window stay out of its way.
TEST_F(SdlBackendTest, WithoutPointerReadingMouseAndTouchLeaveTheInputAlone) {
    // The third argument switches pointer reading off; frame limit and screenshot stay as in a
    // plain open.
    OPEN_OR_SKIP(std::nullopt, false, false);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    SDL_PushEvent(&e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    SDL_PushEvent(&f);
    // Fed straight to the engine and not through SDL. Had either window event got through, the
    // pointer would be at the mouse's or the finger's place and not at (42, 42).
    engine::Input::FeedPointerDown({42, 42});
    app->RunFrame();
    EXPECT_TRUE(engine::Input::PointerDown());
    EXPECT_EQ(engine::Input::PointerPosition(), (engine::Vec2{42, 42})) << "what the player fed, nothing else";
}

TEST_F(SdlBackendTest, KeysArePressedOncePerPressAndRepeatsAreNotPresses) {
    OPEN_OR_SKIP();
    // Queues one key event. A repeat other than 0 marks the events a system sends by itself while
    // a key is held down.
    auto key = [&](Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = WindowId();
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDL_SCANCODE_A);
    key(SDL_KEYDOWN, SDL_SCANCODE_0);
    app->RunFrame();
    EXPECT_TRUE(engine::Input::KeyDown(engine::Key::A));
    EXPECT_TRUE(engine::Input::KeyDown(engine::Key::Num0));
    // The key is still down from the frame before, so the repeat must leave it held without
    // counting as a new press.
    key(SDL_KEYDOWN, SDL_SCANCODE_A, 1);
    app->RunFrame();
    EXPECT_FALSE(engine::Input::KeyDown(engine::Key::A));
    EXPECT_TRUE(engine::Input::KeyHeld(engine::Key::A));
    key(SDL_KEYUP, SDL_SCANCODE_A);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    app->RunFrame();
    EXPECT_TRUE(engine::Input::KeyUp(engine::Key::A));
    EXPECT_TRUE(engine::Input::KeyDown(engine::Key::Escape));
    EXPECT_FALSE(app->QuitRequested()) << "Escape is the game's key, not a quit";
}

// The game counts as paused while the window is out of focus or minimised, and is told only when
// that answer changes. Each row of the table gives the events of one frame and the reports they
// should cause, and starts from the state the row before left behind. After row two both reasons
// hold, so regaining focus alone reports nothing, and only the restore does. The last row loses
// and regains focus within one frame and still expects both reports, so events have to be handled
// one by one, not summed up per frame.
TEST_F(SdlBackendTest, FocusLossAndMinimisingPauseOnceAndTheirEndResumes) {
    OPEN_OR_SKIP();
    std::vector<bool> reports;
    engine::ApplicationEvents::ApplicationPaused().Connect([&](bool paused) { reports.push_back(paused); });
    const struct {
        std::vector<Uint8> events;
        std::vector<bool> expected;
    } steps[] = {
        {{SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, {}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED}, {}},  // still minimised
        {{SDL_WINDOWEVENT_RESTORED}, {false}},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
    };
    for (const auto& step : steps) {
        reports.clear();
        // All events of a row are queued before the frame runs, so that a single poll meets them
        // together.
        for (Uint8 e : step.events) PushWindowEvent(e);
        app->RunFrame();
        EXPECT_EQ(reports, step.expected);
    }
    EXPECT_FALSE(engine::ApplicationEvents::IsPaused());

    // A drag held while the window goes to the back ends there, where the pointer last was.
    SDL_Event down{};
    // Presses the button and leaves it down, so that the loss of focus below falls in the middle
    // of a drag.
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.windowID = WindowId();
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 50;
    down.button.y = 60;
    SDL_PushEvent(&down);
    app->RunFrame();
    ASSERT_TRUE(engine::Input::PointerHeld());
    // No button release is sent here; the release that follows is produced by the loss of focus
    // alone, at the last known position.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    app->RunFrame();
    EXPECT_TRUE(engine::Input::PointerUp());
    const float scale =
        static_cast<float>(backend->Renderer().OutputSize().x) / static_cast<float>(backend->Renderer().WindowSize().x);
    EXPECT_EQ(engine::Input::PointerPosition(), (engine::Vec2{50 * scale, 60 * scale}));
    // The real release comes late, after the pointer has already been let go. It must not be
    // reported again, nor may the return of focus bring the press back.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app->RunFrame();
    EXPECT_FALSE(engine::Input::PointerUp()) << "the late release is not a second one";
    EXPECT_FALSE(engine::Input::PointerHeld());
}

// The first frame is run by hand and leaves no file. Run() then polls the close event in the
// second frame, completes that frame, writes the screenshot and returns, so two frames are counted
// and the quitting notice comes once.
TEST_F(SdlBackendTest, ClosingTheWindowEndsTheRunAfterThatFrameAndItsScreenshot) {
    OPEN_OR_SKIP(std::nullopt, true);
    int quitting = 0;
    engine::ApplicationEvents::ApplicationQuitting().Connect([&] { ++quitting; });
    app->RunFrame();
    EXPECT_FALSE(std::filesystem::exists(m_shot)) << "no screenshot before the last frame";
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->FramesRun(), 2);
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(std::filesystem::exists(m_shot));
    EXPECT_TRUE(backend->Report().screenshotWritten);
}

TEST_F(SdlBackendTest, ResizingTheWindowResizesTheScreen) {
    OPEN_OR_SKIP();
    app->RunFrame();
    EXPECT_EQ(engine::Platform::ScreenSize(), backend->Renderer().OutputSize());
    SDL_SetWindowSize(backend->Renderer().NativeWindow(), 600, 1000);
    // A window system may carry out a new size later, or not at all. Up to five frames, 20 ms
    // apart, give it time, and the loop stops as soon as the size is there.
    for (int i = 0; i < 5 && backend->Renderer().WindowSize() != engine::Vec2Int{600, 1000}; ++i) {
        SDL_Delay(20);
        app->RunFrame();
    }
    app->RunFrame();
    // Some displays dictate the window's size; without the change there is nothing to check.
    if (backend->Renderer().WindowSize() != engine::Vec2Int{600, 1000}) GTEST_SKIP() << "this display keeps the size";
    EXPECT_EQ(engine::Platform::ScreenSize(), backend->Renderer().OutputSize());
    // At least, not exactly, 600: on a high density display the output has more pixels than the
    // window has units.
    EXPECT_GE(engine::Platform::ScreenSize().x, 600);
}

}  // namespace

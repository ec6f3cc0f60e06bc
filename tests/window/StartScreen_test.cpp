// The game as a person starts it: the real executable in a window (under Xvfb when there is no
// display), its screenshot read back and checked for what must be visible.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "PngImage.h"
#include "RunGame.h"

namespace {

using engine::Rgba8;

constexpr Rgba8 CREAM{0xFF, 0xF6, 0xE9, 255};

bool Near(Rgba8 p, Rgba8 q, int tolerance = 3) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}
int Saturation(Rgba8 p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); }

template <typename Test>
int Count(const engine::Image& image, int y0, int y1, Test&& test) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = 0; x < image.width; ++x) n += test(image.At(x, y)) ? 1 : 0;
    }
    return n;
}

std::size_t DistinctColours(const engine::Image& image) {
    std::set<std::uint32_t> colours;
    for (const Rgba8& p : image.pixels) colours.insert((p.r << 16) | (p.g << 8) | p.b);
    return colours.size();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = std::filesystem::temp_directory_path() / ("daymerge-window-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Kept for a person to look at: the test's output names them.
        shots = std::filesystem::temp_directory_path() / ("daymerge-shots-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(shots);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> Args(const std::filesystem::path& shot, int frames) const {
        return {"--frames",   std::to_string(frames), "--screenshot", shot.string(),
                "--data-dir", dir.string(),           "--seed",       "1"};
    }

    std::filesystem::path dir;
    std::filesystem::path shots;
};

// What the game screen must show, whichever backend drew it: colour pictures, the board's
// pictures in the lower part of the portrait screen, no placeholder for a missing picture.
// A popup over the board (the end popup) leaves only its edges in sight: `boardInSight` false.
void ExpectGameScreen(const engine::Image& image, bool boardInSight = true) {
    const int all = image.width * image.height;
    EXPECT_GT(DistinctColours(image), 300u) << "colour pictures, not flat boxes";
    const int boardTop = image.height * 2 / 5;
    // Closed cells show only their box (what they hold stays hidden), so most colour comes from
    // the open middle of the board and the boxes.
    if (boardInSight) {
        EXPECT_GT(Count(image, boardTop, image.height, [](Rgba8 p) { return Saturation(p) > 80; }), all / 50)
            << "the board's pictures";
    }
    EXPECT_LT(Count(image, 0, image.height,
                    [](Rgba8 p) {
                        return Near(p, {0xD8, 0xD8, 0xD8, 255}, 0);
                    }),
              200)
        << "no picture is missing (the placeholder is a grey box)";
}

int Brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3; }

// A popup's light panel fills the middle of the screen, with dark title letters at its top.
void ExpectPopupPanel(const engine::Image& image) {
    const int w = image.width / 5;
    const int h = image.height / 10;
    int light = 0;
    for (int y = image.height / 2 - h; y < image.height / 2 + h; ++y) {
        for (int x = image.width / 2 - w; x < image.width / 2 + w; ++x)
            light += Brightness(image.At(x, y)) > 225 ? 1 : 0;
    }
    EXPECT_GT(light, 4 * w * h * 3 / 4) << "a light panel fills the middle";
    const int titleTop = image.height * 3 / 20;
    int ink = 0;
    for (int y = titleTop; y < titleTop + image.height / 12; ++y) {
        for (int x = image.width / 4; x < image.width * 3 / 4; ++x) ink += Brightness(image.At(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(ink, image.width * image.height / 2000) << "the popup's title";
}

// A new player is greeted by a popup (the legal terms, then the tutorial) over the dimmed screen.
void ExpectTutorialShown(const engine::Image& image) {
    ExpectPopupPanel(image);
    EXPECT_LT(Brightness(image.At(4, image.height / 2)), 200) << "the screen behind the popup is dimmed";
}

TEST_F(WindowTest, StartScreenInTheWindowShowsTheBoardAndTheTutorial) {
    const auto shot = shots / "daymerge_window_start.png";
    std::filesystem::remove(shot);
    const auto result = window_test::RunInWindow(Args(shot, 30));
    if (!result) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(result->status, 0) << result->err;
    const auto image = test_support::LoadPng(shot);
    ASSERT_TRUE(image) << shot;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    ExpectGameScreen(*image);
    ExpectTutorialShown(*image);
    std::cout << "start screen: " << shot.string() << "\n";
}

// The sandwich's lettuce: a yellow green that no other picture of the start board has much of.
bool Lettuce(Rgba8 p) { return p.g > 140 && p.g > p.r + 15 && p.b < 80; }

// The example script taps the basket and drags a bread onto the other: the game state says the
// sandwich stands in the merge cell, and the board in the picture shows a whole sandwich where the
// start showed none.
TEST_F(WindowTest, BoardAfterAScriptedMergeShowsTheSandwich) {
    const auto before = shots / "daymerge_window_before_merge.png";
    const auto after = shots / "daymerge_window_after_merge.png";
    const auto script = std::filesystem::path(DAYMERGE_SOURCE_DIR) / "tests/scripts/tap_generator_merge_dump.script";
    auto start = window_test::RunInWindow(Args(before, 2));
    if (!start) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(start->status, 0) << start->err;
    auto scripted = window_test::RunInWindow(
        {"--script", script.string(), "--screenshot", after.string(), "--data-dir", dir.string(), "--seed", "1"});
    ASSERT_TRUE(scripted);
    ASSERT_EQ(scripted->status, 0) << scripted->err;
    EXPECT_NE(scripted->out.find(R"({"x":1,"y":4,"state":"Open","element":"Food_Lv2_Sandwitch"})"), std::string::npos)
        << "the game merged what the picture should show";
    const auto a = test_support::LoadPng(before);
    const auto b = test_support::LoadPng(after);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->pixels.size(), b->pixels.size());
    ExpectGameScreen(*b);
    EXPECT_GT(Count(*b, 0, b->height, [](Rgba8 p) { return Near(p, CREAM); }), b->width * b->height / 50)
        << "with the tutorial closed, the cream background shows";
    // The board takes the lower part of the portrait screen.
    const int boardTop = a->height * 2 / 5;
    const int lettuceBefore = Count(*a, boardTop, a->height, Lettuce);
    const int lettuceAfter = Count(*b, boardTop, b->height, Lettuce);
    EXPECT_GT(lettuceAfter, lettuceBefore + 100)
        << "a whole sandwich shows: " << lettuceBefore << " -> " << lettuceAfter;
    std::cout << "before: " << before.string() << "\nafter: " << after.string() << "\n";
}

// The bot plays a whole run in the window, as fast as the frames are drawn (about 1600 frames of
// a tenth of a second; a debug build takes a while); the last frame shows the end popup.
TEST_F(WindowTest, EndPopupAfterAnAutoplayedRun) {
    const auto shot = shots / "daymerge_window_end.png";
    std::filesystem::remove(shot);
    auto result = window_test::RunInWindow(
        {"--autoplay", "--seed", "1", "--no-vsync", "--fixed-dt", "0.1", "--screenshot", shot.string(), "--data-dir",
         dir.string(), "--frame-stats", (dir / "frames.json").string()},
        std::chrono::seconds(600));
    if (!result) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(result->status, 0) << result->err;
    EXPECT_NE(result->out.find("\"finished\":true"), std::string::npos) << result->out;
    EXPECT_NE(result->out.find("\"eventsCompleted\":30"), std::string::npos) << result->out;
    const auto image = test_support::LoadPng(shot);
    ASSERT_TRUE(image) << shot;
    EXPECT_EQ(image->width, 540);
    // The end popup covers all of the board but its edges.
    ExpectGameScreen(*image, /*boardInSight=*/false);
    ExpectPopupPanel(*image);
    const std::string frames = window_test::ReadFile(dir / "frames.json");
    std::cout << "end popup: " << shot.string() << "\nframes: " << frames;
}

TEST_F(WindowTest, OffscreenScreenshotNeedsNoDisplayAndShowsTheSameScreen) {
    const auto shot = shots / "daymerge_offscreen_start.png";
    std::filesystem::remove(shot);
    auto args = Args(shot, 30);
    args.insert(args.begin(), "--headless");
    const auto result = window_test::Run(DAYMERGE_EXECUTABLE, args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto image = test_support::LoadPng(shot);
    ASSERT_TRUE(image);
    ExpectGameScreen(*image);
    ExpectTutorialShown(*image);
}

TEST_F(WindowTest, WithoutADisplayTheWindowIsRefusedInOneClearLine) {
    const auto result = window_test::Run(DAYMERGE_EXECUTABLE, {"--frames", "5", "--data-dir", dir.string()},
                                         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--headless"), std::string::npos) << "it says what to do instead";
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const auto result = window_test::Run(
        DAYMERGE_EXECUTABLE,
        {"--headless", "--frames", "2", "--screenshot", "/nonexistent-folder/shot.png", "--data-dir", dir.string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("/nonexistent-folder/shot.png"), std::string::npos) << result.err;
}

}  // namespace

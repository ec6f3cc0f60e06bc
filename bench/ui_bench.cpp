// The interface toolkit's per-frame work on a screen the size of the game's: laying out and
// building the draw list, hit testing the pointer, and routing a held press.
//
// The screen: a canvas with a top bar, a days bar of seven days in a row, four stat bars in a
// column, two event cards with pictures, texts and buttons, a 7 x 9 board overlay of tiles, and a
// popup canvas with a 17-badge grid: 137 graphics. A frame at 60 Hz has 16.7 ms for everything.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/EngineState.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using namespace engine::ui;
// The drawing layer has a read-back picture of the same name.
using Image = engine::ui::Image;

RectTransform& Box(SceneObject& parent, Vec2 position, Vec2 size) {
    auto& rect = RectTransform::Create("Box", parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Image& Picture(SceneObject& parent, Vec2 position, Vec2 size, const char* emoji = nullptr) {
    auto& image = Box(parent, position, size).Object().AddComponent<Image>();
    if (emoji != nullptr) image.SetSprite(Sprite::Emoji(emoji));
    return image;
}

Text& Label(SceneObject& parent, std::string text) {
    auto& rect = RectTransform::Create("Label", parent);
    rect.StretchToParent();
    return rect.Object().AddComponent<Text>(std::move(text));
}

struct Screen {
    int graphics = 0;
    std::vector<RectTransform*> groups;
};

Screen BuildGameScreen() {
    Screen screen;
    int& graphics = screen.graphics;
    Canvas& game = Canvas::Create("Game", 0);
    Picture(game.Object(), {0, 0}, {1080, 1920});
    ++graphics;

    auto& topBar = Picture(game.Object(), {0, 880}, {1080, 160});
    Label(topBar.Object(), "12");
    Label(topBar.Object(), "$ 125");
    Picture(topBar.Object(), {-400, 0}, {100, 100}, "\u26A1");
    topBar.Object().AddComponent<Button>();
    graphics += 4;

    auto& days = Box(game.Object(), {0, 700}, {900, 120});
    days.Object().AddComponent<HorizontalLayoutGroup>().SetChildControlWidth(true);
    screen.groups.push_back(&days);
    for (int i = 0; i < 7; ++i) {
        Picture(days.Object(), {0, 0}, {100, 100});
        ++graphics;
    }

    auto& stats = Box(game.Object(), {-300, -100}, {400, 400});
    auto& column = stats.Object().AddComponent<VerticalLayoutGroup>();
    column.SetSpacing(10);
    column.SetChildControlWidth(true);
    screen.groups.push_back(&stats);
    for (int i = 0; i < 4; ++i) {
        auto& track = Picture(stats.Object(), {0, 0}, {400, 80});
        auto& bar = Picture(track.Object(), {0, 0}, {280, 80});
        bar.SetFillAmount(0.35f);
        Picture(track.Object(), {-170, 0}, {70, 70}, "\U0001F60A");
        track.Object().AddComponent<Button>();
        graphics += 3;
    }

    for (int card = 0; card < 2; ++card) {
        auto& panel = Picture(game.Object(), {card == 0 ? -270.0f : 270.0f, 400}, {500, 300});
        Label(panel.Object(), "Cook a fancy dinner for the whole family");
        for (int item = 0; item < 3; ++item) {
            Picture(panel.Object(), {-150.0f + 150.0f * static_cast<float>(item), -60}, {90, 90}, "\U0001F35E");
        }
        auto& go = Picture(panel.Object(), {0, -120}, {200, 70});
        go.Object().AddComponent<Button>();
        Label(go.Object(), "Go!");
        graphics += 7;
    }

    auto& board = Box(game.Object(), {0, -500}, {1000, 800});
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 7; ++column) {
            auto& tile = Picture(
                board.Object(),
                {-420.0f + 140.0f * static_cast<float>(column), -350.0f + 88.0f * static_cast<float>(row)}, {130, 80});
            tile.SetRaycastTarget(false);
            ++graphics;
        }
    }

    Canvas& popup = Canvas::Create("Popup", 10);
    auto& shade = Picture(popup.Object(), {0, 0}, {1080, 1920});
    shade.SetColor(Color(0, 0, 0, 0.5f));
    auto& phone = Picture(popup.Object(), {0, 0}, {900, 1400});
    auto& grid = Box(phone.Object(), {0, 0}, {800, 1000});
    auto& cells = grid.Object().AddComponent<GridLayoutGroup>();
    cells.SetCellSize({180, 180});
    cells.SetSpacing({20, 20});
    screen.groups.push_back(&grid);
    graphics += 2;
    for (int badge = 0; badge < 17; ++badge) {
        auto& picture = Picture(grid.Object(), {0, 0}, {180, 180}, "\U0001F3C6");
        auto& cover = Picture(picture.Object(), {0, 0}, {180, 180});
        cover.SetFillMethod(FillMethod::Vertical);
        cover.SetFillAmount(0.6f);
        picture.Object().AddComponent<Button>();
        graphics += 2;
    }
    return screen;
}

class GameScreen {
public:
    GameScreen() {
        log::SetLevel(log::Level::Warn);
        ResetEngineState();
        Platform::SetScreenSize({1080, 2340});
        built = BuildGameScreen();
        graphics = built.graphics;
        UiSystem::PrepareDraw();
    }
    ~GameScreen() { ResetEngineState(); }
    Screen built;
    int graphics = 0;
};

void BM_PrepareDraw_SteadyScreen(benchmark::State& state) {
    GameScreen screen;
    for (auto _ : state) {
        UiSystem::PrepareDraw();
        benchmark::DoNotOptimize(UiSystem::GetDrawList().Size());
    }
    state.counters["graphics"] = screen.graphics;
    state.counters["items"] = static_cast<double>(UiSystem::GetDrawList().Size());
}
BENCHMARK(BM_PrepareDraw_SteadyScreen);

// Every layout group laid out again and the screen resized, as after a rotation.
void BM_PrepareDraw_AllLayoutsDirty(benchmark::State& state) {
    GameScreen screen;
    bool tall = false;
    for (auto _ : state) {
        for (RectTransform* group : screen.built.groups) LayoutRebuilder::MarkLayoutForRebuild(*group);
        tall = !tall;
        Platform::SetScreenSize({1080, tall ? 2400 : 2340});
        UiSystem::PrepareDraw();
        benchmark::DoNotOptimize(UiSystem::GetDrawList().Size());
    }
}
BENCHMARK(BM_PrepareDraw_AllLayoutsDirty);

void BM_Raycast(benchmark::State& state) {
    GameScreen screen;
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast({540, 1700}));
}
BENCHMARK(BM_Raycast);

// A press held on the board: one hit test and the routing, every frame of a drag.
void BM_RouteHeldPointer(benchmark::State& state) {
    GameScreen screen;
    Input::FeedPointerDown({540, 1700});
    Input::BeginFrame();
    for (auto _ : state) {
        UiSystem::RunInput();
        benchmark::DoNotOptimize(EventSystem::PressTakenByUI());
    }
}
BENCHMARK(BM_RouteHeldPointer);

}  // namespace

BENCHMARK_MAIN();

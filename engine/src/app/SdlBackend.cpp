// The SDL2 window backend.
//
// Implemented:
//  - a resizable, high-DPI aware portrait window, or an off-screen target for runs without a
//    display; the platform's screen size follows the drawing area in pixels;
//  - the mouse's left button (moves count while it is held), or else the first finger down, as the
//    primary pointer, unless the run's input comes from elsewhere (a script, a bot); in the same
//    pixels the camera and the interface use (touch positions arrive as fractions of the window,
//    mouse positions in window points, which a high-DPI screen scales);
//  - keys by physical position; key repeats are not presses;
//  - focus loss and minimising reported as a pause, their end as a resume; the close button (and
//    the system's quit) as the end of the run;
//  - the frame's picture: background, world, the interface's draw list over it (its texts laid
//    out and measured with the real fonts), queued draws in texture batches, vsync, and a wait
//    for the rest of the refresh period when the presentation does not wait itself;
//  - per-frame times and counts for the figures, and the screenshot of the last frame.
// Missing:
//  - more than one pointer (a second finger is ignored until the first is up);
//  - text input and the on-screen keyboard.

#include "engine/app/SdlBackend.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include <SDL.h>

#include "SdlKeyMap.h"
#include "engine/app/ApplicationEvents.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiDrawer.h"
#include "engine/scene/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "platform/BrowserPage.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Until a scene brings a camera, the window shows the game's cream rather than black.
constexpr Color NO_CAMERA_BACKGROUND = Color::FromRgb(0xFFF6E9);

constexpr std::size_t MAX_RECORDED_FRAMES = 216000;

float Milliseconds(Clock::duration d) { return std::chrono::duration<float, std::milli>(d).count(); }

}  // namespace

struct SdlBackend::Impl {
    SdlBackendSettings settings;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<TextureLibrary> textures;
    std::unique_ptr<SceneDrawer> scene;
    std::unique_ptr<UiDrawer> ui;
    std::unique_ptr<FontTextMeasurer> measurer;
    // The screen's dots per inch, when the display or the page tells them.
    std::optional<float> dpi;
    RenderQueue draws;

    bool quitRequested = false;
    bool focused = true;
    bool minimized = false;
    std::optional<SDL_FingerID> primaryFinger;
    bool mouseHeld = false;

    Clock::duration refreshPeriod = std::chrono::microseconds(16667);
    Clock::time_point frameStart;
    std::optional<Clock::time_point> lastShown;
    std::optional<Clock::time_point> deadline;
    std::filesystem::path requestedShot;
    float workMs = 0.0f;

    Vec2 ToPixels(float x, float y) const {
        // Mouse positions are window points; the drawing area may have more pixels per point.
        const Vec2Int window = renderer->WindowSize();
        const Vec2Int output = renderer->OutputSize();
        const float sx = window.x > 0 ? static_cast<float>(output.x) / static_cast<float>(window.x) : 1.0f;
        const float sy = window.y > 0 ? static_cast<float>(output.y) / static_cast<float>(window.y) : 1.0f;
        return {x * sx, y * sy};
    }

    Vec2 FingerToPixels(float x, float y) const {
        const Vec2Int output = renderer->OutputSize();
        return {x * static_cast<float>(output.x), y * static_cast<float>(output.y)};
    }

    void UpdateScreen() {
        const Vec2Int output = renderer->OutputSize();
        if (output.x > 0 && output.y > 0) Platform::SetScreenSize(output);
        // A page learns its insets from the browser, which may change them on a turn or resize.
        if (detail::IN_BROWSER) Platform::SetSafeArea(detail::BrowserSafeArea(output));
        if (settings.report) settings.report->outputSize = output;
    }

    Vec2 lastPointer;

    // When an event SDL stamped (milliseconds of its clock) happened on the real-time clock. It
    // happened after the previous frame read its events, so never earlier than that.
    static double HappenedAt(Uint32 timestamp) {
        const Uint32 now = SDL_GetTicks();
        const double ago = timestamp <= now ? static_cast<double>(now - timestamp) / 1000.0 : 0.0;
        return Time::RealTime() - std::min(ago, static_cast<double>(Time::UnscaledDeltaTime()));
    }

    void Down(Vec2 at, Uint32 timestamp) {
        lastPointer = at;
        Input::FeedPointerDown(at, HappenedAt(timestamp));
    }
    void Move(Vec2 at) {
        lastPointer = at;
        Input::FeedPointerMove(at);
    }
    void Up(Vec2 at, Uint32 timestamp) {
        lastPointer = at;
        Input::FeedPointerUp(at, HappenedAt(timestamp));
    }

    void UpdatePause() {
        const bool paused = !focused || minimized;
        // A press held when the window goes to the back never sees its release; it ends here,
        // where the pointer last was, so that nothing stays dragged.
        if (paused && (mouseHeld || primaryFinger)) {
            mouseHeld = false;
            primaryFinger.reset();
            Up(lastPointer, SDL_GetTicks());
        }
        ApplicationEvents::ReportPaused(paused);
    }

    void HandleWindow(const SDL_WindowEvent& e) {
        switch (e.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                UpdateScreen();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused = false;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused = true;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimized = true;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                minimized = false;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                quitRequested = true;
                break;
            default:
                break;
        }
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                minimized = true;
                UpdatePause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                minimized = false;
                UpdatePause();
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(e.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches also arrive as synthetic mouse events; the finger events stand for them.
                if (!settings.readPointer || e.button.which == SDL_TOUCH_MOUSEID ||
                    e.button.button != SDL_BUTTON_LEFT || primaryFinger) {
                    break;
                }
                mouseHeld = true;
                Down(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), e.button.timestamp);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld) break;
                mouseHeld = false;
                Up(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), e.button.timestamp);
                break;
            case SDL_MOUSEMOTION:
                // Only a held button moves the pointer, as only a finger on the glass does: the
                // mouse passing over the window is not the player's pointer.
                if (!mouseHeld || e.motion.which == SDL_TOUCH_MOUSEID) break;
                Move(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                if (!settings.readPointer || primaryFinger || mouseHeld) break;
                primaryFinger = e.tfinger.fingerId;
                Down(FingerToPixels(e.tfinger.x, e.tfinger.y), e.tfinger.timestamp);
                break;
            case SDL_FINGERMOTION:
                if (primaryFinger != e.tfinger.fingerId) break;
                Move(FingerToPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (primaryFinger != e.tfinger.fingerId) break;
                primaryFinger.reset();
                Up(FingerToPixels(e.tfinger.x, e.tfinger.y), e.tfinger.timestamp);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat != 0) break;
                const Key key = detail::KeyFromScancode(e.key.keysym.scancode);
                if (key != Key::Unknown) Input::FeedKey(key, e.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }

    // Whether the queue of the frame just shown is kept (with its texts) for a screenshot at the end.
    bool kept = false;
    Color background = NO_CAMERA_BACKGROUND;

    void Record(bool written, const std::filesystem::path& path, const std::string& error) {
        if (written) {
            log::Info("screenshot written to {}", path.string());
        } else {
            log::Error("{}", error);
        }
        if (settings.report) {
            settings.report->screenshotWritten = written;
            settings.report->screenshotError = error;
        }
    }

    // Without a frame limit the last frame is known only when the run is over (a script or a bot
    // ends it): each frame's draws are kept until the next, and the last ones are drawn again
    // for the screenshot when the backend goes.
    bool KeepsLastFrame(const FrameInfo& frame) const { return !settings.screenshot.empty() && !frame.limited; }

    void WriteScreenshot(const std::filesystem::path& path) {
        std::string error;
        const bool written = renderer->SaveScreenshot(path, &error);
        Record(written, path, error);
    }

    void WriteKeptPicture() {
        if (!kept) return;
        renderer->BeginFrame(background);
        draws.Submit(*renderer);
        WriteScreenshot(settings.screenshot);
        renderer->Text().EndFrame();
        kept = false;
    }

    void Pace() {
        // In a page the browser's animation frames set the pace; a page must never sleep.
        if (detail::IN_BROWSER || !settings.paceFrames || renderer->IsOffscreen()) return;
        const auto now = Clock::now();
        if (!deadline || now > *deadline + refreshPeriod) {
            // Behind by more than a frame (or the first frame): start counting from now.
            deadline = now + refreshPeriod;
            return;
        }
        // A presentation that waited for the display lands near the deadline and sleeps no more.
        if (now + std::chrono::microseconds(500) < *deadline) std::this_thread::sleep_until(*deadline);
        *deadline += refreshPeriod;
    }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)), m_renderer(m_impl->renderer.get()) {
    m_report = m_impl->settings.report ? m_impl->settings.report : std::make_shared<SdlBackendReport>();
    m_impl->settings.report = m_report;
}

SdlBackend::~SdlBackend() {
    m_impl->WriteKeptPicture();
    const auto text = m_renderer->Text().GetStats();
    m_report->emojiPictures = m_renderer->Emoji().GlyphCount();
    m_report->emojiPages = m_renderer->Emoji().PageCount();
    m_report->textEntries = text.entries;
    m_report->textBytes = text.bytes;
    m_report->textAtlasPages = text.atlasPages;
    if (&ui::GetTextMeasurer() == m_impl->measurer.get()) ui::SetTextMeasurer(nullptr);
    // Textures before the renderer that owns them.
    m_impl->ui.reset();
    m_impl->scene.reset();
    m_impl->textures.reset();
    m_impl->renderer.reset();
}

std::unique_ptr<SdlBackend> SdlBackend::Create(SdlBackendSettings settings, std::string* error) {
    // Touches are read as touches; the mouse must not pretend to be a finger as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that brings the window to the front is also a press, as a tap on a phone would be.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    auto result = SdlRenderer::Create(settings.renderer);
    if (!result) {
        if (error != nullptr) *error = result.error;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->renderer = std::move(result.renderer);
    impl->textures = std::make_unique<TextureLibrary>(impl->renderer->NativeRenderer());
    impl->scene = std::make_unique<SceneDrawer>(impl->renderer->Emoji(), *impl->textures);
    impl->ui = std::make_unique<UiDrawer>(impl->renderer->Emoji(), impl->renderer->Text(), *impl->textures);
    impl->measurer = std::make_unique<FontTextMeasurer>(impl->renderer->Text());
    // On a GPU flat shapes come from a white cell of the atlas: with pictures and texts on the
    // same page, a frame is one batch wherever the overlaps allow. SDL's software renderer
    // rounds a textured colour one step differently from a flat one, and gains nothing from
    // batches, so there they stay flat.
    if (impl->renderer->IsAccelerated()) impl->draws.SetFlatRegion(impl->renderer->Emoji().FlatRegion());
    impl->settings = std::move(settings);

    float refresh = 60.0f;
    if (SDL_Window* window = impl->renderer->NativeWindow()) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
            refresh = static_cast<float>(mode.refresh_rate);
        }
        float dpi = 0.0f;
        if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) impl->dpi = dpi;
    }
    // A CSS pixel is about a density-independent pixel (a 160th of an inch) on a phone.
    if (detail::IN_BROWSER) {
        impl->dpi = 160.0f * detail::BrowserPixelRatio();
        log::Info("in a page at {} device pixels per CSS pixel ({} dpi)", detail::BrowserPixelRatio(), *impl->dpi);
    }
    impl->refreshPeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refresh));

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer->NativeRenderer(), &info);
    std::unique_ptr<SdlBackend> backend(new SdlBackend(std::move(impl)));
    backend->m_report->rendererName = info.name != nullptr ? info.name : "unknown";
    backend->m_report->refreshRate = refresh;
    return backend;
}

void SdlBackend::Attach() {
    m_impl->UpdateScreen();
    if (m_impl->dpi) Platform::SetDpi(*m_impl->dpi);
    // The interface lays its texts out with the fonts they are drawn in.
    ui::SetTextMeasurer(m_impl->measurer.get());
}

bool SdlBackend::PollEvents() {
    m_impl->frameStart = Clock::now();
    if (!m_renderer->IsOffscreen()) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) m_impl->Handle(event);
    }
    if (m_impl->quitRequested) ApplicationEvents::ReportQuitting();
    return !m_impl->quitRequested;
}

void SdlBackend::BeginFrame() {
    if (std::exchange(m_impl->kept, false)) {
        // The last frame's draws are of no use now, and its texts may go.
        m_impl->draws.Clear();
        m_renderer->Text().EndFrame();
    }
    const Camera* camera = Camera::Main();
    m_impl->background = camera != nullptr ? camera->BackgroundColor() : NO_CAMERA_BACKGROUND;
    m_renderer->BeginFrame(m_impl->background);
    m_impl->draws.Clear();
    if (camera != nullptr) m_impl->scene->Draw(m_impl->draws, *camera);
    m_impl->ui->Draw(m_impl->draws, ui::UiSystem::GetDrawList());
}

void SdlBackend::EndFrame(const FrameInfo& frame) {
    auto& impl = *m_impl;
    const bool last = impl.quitRequested || frame.last;
    const bool shotNow = !impl.settings.screenshot.empty() && last;
    const bool keep = !last && impl.KeepsLastFrame(frame);
    // Off screen nobody sees a frame: only those that are written out are drawn.
    if (!m_renderer->IsOffscreen() || shotNow || !impl.requestedShot.empty()) impl.draws.Submit(*m_renderer, keep);
    if (!impl.requestedShot.empty()) impl.WriteScreenshot(std::exchange(impl.requestedShot, {}));
    if (shotNow) impl.WriteScreenshot(impl.settings.screenshot);
    impl.kept = keep;
    impl.workMs = Milliseconds(Clock::now() - impl.frameStart);
}

void SdlBackend::Present() {
    const auto presenting = Clock::now();
    // A kept frame's texts stay valid until the next frame begins, or until the end.
    if (m_impl->kept) {
        m_renderer->Present();
    } else {
        m_renderer->EndFrame();
    }
    const auto presented = Clock::now();
    m_impl->Pace();
    const auto shown = Clock::now();
    FrameRecord record;
    record.workMs = m_impl->workMs;
    record.presentMs = Milliseconds(presented - presenting);
    record.intervalMs = m_impl->lastShown ? Milliseconds(shown - *m_impl->lastShown) : 0.0f;
    record.drawCalls = m_renderer->LastFrame().drawCalls;
    record.textureSwitches = m_renderer->LastFrame().textureSwitches;
    m_impl->lastShown = shown;
    if (!m_report->firstFrameShown) {
        detail::BrowserFirstFrameShown();
        m_report->firstFrameShown = shown;
        m_report->firstFrameWallClockNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
    }
    // An hour of frames at 60 per second; a longer session stops recording rather than growing.
    if (m_report->frames.size() < MAX_RECORDED_FRAMES) m_report->frames.push_back(record);
}

std::string_view SdlBackend::Name() const { return m_renderer->IsOffscreen() ? "offscreen" : "window"; }

RenderQueue& SdlBackend::Draws() { return m_impl->draws; }

void SdlBackend::RequestScreenshot(std::filesystem::path path) { m_impl->requestedShot = std::move(path); }

}  // namespace engine

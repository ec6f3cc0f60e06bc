#include "engine/app/Application.h"

#include <algorithm>
#include <cassert>

#include "engine/async/MainThread.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "scene/ComponentLoop.h"
#include "scene/Lifecycle.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/BrowserPage.h"
#endif

namespace engine {
namespace {
Application* s_current = nullptr;

// Marks the frame as running for the scene manager (loads wait for the scene step), also when
// an error leaves the frame early.
struct FrameRunning {
    FrameRunning() { detail::Lifecycle::SetFrameRunning(true); }
    ~FrameRunning() { detail::Lifecycle::SetFrameRunning(false); }
    FrameRunning(const FrameRunning&) = delete;
    FrameRunning& operator=(const FrameRunning&) = delete;
};
}  // namespace

Application::Application(std::unique_ptr<IBackend> backend, ApplicationSettings settings)
    : m_backend(std::move(backend)), m_settings(settings), m_context(std::make_unique<engine::Context>()) {
    assert(m_backend != nullptr);
    m_contextScope.emplace(*m_context);
    m_previous = s_current;
    s_current = this;
    m_backend->Attach();
}

Application::~Application() {
    // The scenes go while this is still the current application: their call-backs may ask.
    m_context.reset();
    m_contextScope.reset();
    if (s_current == this) s_current = m_previous;
}

Application* Application::Current() { return s_current; }

ConnectionId Application::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    return m_hooks[static_cast<std::size_t>(phase)].Connect(std::move(hook));
}

void Application::RemovePhaseHook(FramePhase phase, ConnectionId id) {
    m_hooks[static_cast<std::size_t>(phase)].Disconnect(id);
}

void Application::EndPhase(FramePhase phase) { m_hooks[static_cast<std::size_t>(phase)].Emit(); }

float Application::NextDeltaTime() {
    if (m_settings.fixedDeltaTime) return *m_settings.fixedDeltaTime;
    const auto now = std::chrono::steady_clock::now();
    float seconds = 0.0f;
    if (m_lastFrameStart) seconds = std::chrono::duration<float>(now - *m_lastFrameStart).count();
    m_lastFrameStart = now;
    return std::clamp(seconds, 0.0f, m_settings.maxDeltaTime);
}

// The frame order, in one place:
//   clock        Time advances by the frame's length (fixed or measured)
//   PollInput    the backend queues its events into Input, which turns them into this frame's
//                state (pressed and released this frame, held, position); then the interface
//                routes the pointer (clicks run here), so it takes a press before any component
//                of the game sees it
//   Update       Start for components enabled since the last update phase, then Update
//   Routines     routines whose waits are due resume
//   Tweens       tweens advance
//   LateUpdate   LateUpdate
//   Destruction  objects and components marked by Destroy get OnDisable, OnDestroy, and go
//   MainThreadPosts  work posted from other threads runs
//   SceneLoads   scene loads and unloads asked for during the frame, and the asynchronous
//                operation in progress; a scene built here starts in the next update phase
//   Render       the interface carries out the frame's layout requests and builds its draw
//                list; the backend begins the picture, the drawing happens, the picture is shown
// Hooks added with AddPhaseHook run at the end of their phase; those of Render run between the
// backend's BeginFrame and EndFrame, where drawing belongs.
void Application::RunFrame() {
    Time::Advance(NextDeltaTime());
    FrameRunning running;

    if (!m_backend->PollEvents()) m_quitRequested = true;
    Input::BeginFrame();
    ui::UiSystem::RunInput();
    EndPhase(FramePhase::PollInput);

    auto& loop = detail::ComponentLoop::Instance();
    loop.RunStarts();
    loop.RunUpdates();
    EndPhase(FramePhase::Update);

    RoutineScheduler::Instance().Tick();
    EndPhase(FramePhase::Routines);

    tween::TweenManager::Instance().Update();
    EndPhase(FramePhase::Tweens);

    loop.RunLateUpdates();
    EndPhase(FramePhase::LateUpdate);

    detail::Lifecycle::ProcessDestroyQueue();
    EndPhase(FramePhase::Destruction);

    MainThread::Drain();
    EndPhase(FramePhase::MainThreadPosts);

    SceneManager::Instance().Step();
    EndPhase(FramePhase::SceneLoads);

    ui::UiSystem::PrepareDraw(m_backend->DrawsInterface());
    m_backend->BeginFrame();
    EndPhase(FramePhase::Render);
    FrameInfo frame;
    frame.last = Done() || (m_settings.frameLimit && m_framesRun + 1 >= *m_settings.frameLimit);
    frame.limited = m_settings.frameLimit.has_value();
    m_backend->EndFrame(frame);
    m_backend->Present();

    ++m_framesRun;
}

bool Application::Done() const {
    return m_quitRequested || (m_settings.frameLimit && m_framesRun >= *m_settings.frameLimit);
}

int Application::Run() {
    while (!Done()) RunFrame();
    return 0;
}

#ifdef __EMSCRIPTEN__
namespace {
// What the page keeps while the browser asks for frames.
struct BrowserRun {
    std::function<bool()> step;
    std::function<int()> atEnd;
};

void BrowserFrame(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    if (run->step()) return;
    emscripten_cancel_main_loop();
    const int status = run->atEnd ? run->atEnd() : 0;
    delete run;
    detail::BrowserRunEnded(status);
}
}  // namespace

int RunSteps(std::function<bool()> step, std::function<int()> atEnd) {
    // The page outlives this call: the run is owned by the frame loop and goes when it ends.
    auto* run = new BrowserRun{std::move(step), std::move(atEnd)};
    emscripten_set_main_loop_arg(&BrowserFrame, run, 0, false);
    return 0;
}
#else
int RunSteps(std::function<bool()> step, std::function<int()> atEnd) {
    while (step()) {}
    return atEnd ? atEnd() : 0;
}
#endif

int RunFrames(std::unique_ptr<Application> app, std::function<void()> atEnd) {
    std::shared_ptr<Application> running(std::move(app));
    return RunSteps(
        [running] {
            if (running->Done()) return false;
            running->RunFrame();
            return true;
        },
        [running, atEnd = std::move(atEnd)]() mutable {
            if (atEnd) atEnd();
            return 0;
        });
}

}  // namespace engine

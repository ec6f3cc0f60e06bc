#include "engine/app/Context.h"

#include "app/ContextState.h"
#include "engine/async/MainThread.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "scene/ComponentLoop.h"

namespace engine {

Context::Context() { Build(); }

Context::~Context() {
    TearDown();
    if (s_current == this) s_current = nullptr;
}

void Context::Build() {
    m_time = std::make_unique<detail::TimeState>();
    m_state = std::make_unique<detail::ContextState>();
    m_components = std::make_unique<detail::ComponentLoop>();
    m_routines = std::make_unique<RoutineScheduler>();
    m_tweens = std::make_unique<tween::TweenManager>();
    m_templates = std::make_unique<TemplateRegistry>();
    m_scenes = std::unique_ptr<SceneManager>(new SceneManager());
}

void Context::TearDown() {
    // Current while it ends, so that the call-backs run by the teardown reach this context.
    Scope current(*this);
    m_scenes->Reset();
    while (!m_parked.empty()) {
        auto holder = std::move(m_parked.back().holder);
        m_parked.pop_back();
    }
    // Work posted during this context's run has nothing left to run against.
    MainThread::Reset();
    m_scenes.reset();
    m_templates.reset();
    m_tweens.reset();
    m_routines.reset();
    m_components.reset();
    m_state.reset();
    m_time.reset();
}

void Context::Renew() {
    ui::ITextMeasurer* const measurer = m_state->textMeasurer;
    TearDown();
    Build();
    m_state->textMeasurer = measurer;
}

ui::ITextMeasurer* Context::TextMeasurer() const { return m_state->textMeasurer; }

void Context::SetTextMeasurer(ui::ITextMeasurer* measurer) { m_state->textMeasurer = measurer; }

Context& Context::Process() {
    // Never destroyed: components deleted at process exit would otherwise reach systems that are
    // already gone.
    static Context* const processContext = new Context();
    return *processContext;
}

}  // namespace engine

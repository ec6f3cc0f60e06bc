#include "engine/app/Context.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "scene/ComponentLoop.h"

namespace engine {

Context::Context()
    : m_components(std::make_unique<detail::ComponentLoop>()),
      m_routines(std::make_unique<RoutineScheduler>()),
      m_tweens(std::make_unique<tween::TweenManager>()),
      m_templates(std::make_unique<TemplateRegistry>()),
      m_scenes(std::unique_ptr<SceneManager>(new SceneManager())) {}

Context::~Context() {
    // Current while it ends, so that the call-backs run by the teardown reach this context.
    Scope current(*this);
    m_scenes->Reset();
    while (!m_parked.empty()) {
        auto holder = std::move(m_parked.back().holder);
        m_parked.pop_back();
    }
    m_scenes.reset();
    m_templates.reset();
    m_tweens.reset();
    m_routines.reset();
    m_components.reset();
    if (s_current == this) s_current = nullptr;
}

Context& Context::Current() {
    if (s_current != nullptr) return *s_current;
    // Never destroyed: components deleted at process exit would otherwise reach systems that are
    // already gone.
    static Context* const processContext = new Context();
    return *processContext;
}

}  // namespace engine

/*
 * Gives a component access to its object, its enabled switch and the routines it owns. Switching
 * goes through Lifecycle::Sync, which makes the call-backs. Routines are started with the
 * component's address as owner, so disabling it can stop them together.
 */
#include "engine/scene/Component.h"

#include <cassert>

#include "engine/log/Log.h"
#include "scene/ComponentLoop.h"
#include "scene/Lifecycle.h"

namespace engine {

Component::~Component() {
    // Every normal path leaves the loop on OnDisable; this covers a component deleted with an
    // object that was never torn down (the process ending).
    detail::ComponentLoop::Instance().Remove(*this);
}

SceneObject& Component::Object() const {
    assert(m_object != nullptr && "a component reaches its object from Awake on, not in its constructor");
    return *m_object;
}

Transform& Component::GetTransform() const { return Object().GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Sync dereferences m_object, so an unattached component just stores the switch.
    if (m_object != nullptr) detail::Lifecycle::Sync(*this);
}

bool Component::IsMarkedForDestruction() const {
    // A component goes with its object, even if it was not marked itself.
    return m_marked || (m_object != nullptr && m_object->IsMarkedForDestruction());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // This also refuses routines started from OnDisable, which runs after the component's routines
    // were stopped.
    if (m_object == nullptr || !m_enabled || !m_object->ActiveInHierarchy() || m_destroying) {
        log::Warn("a routine of a component on '{}' was not started: the component is not running",
                  m_object != nullptr ? m_object->Name() : std::string("(unattached)"));
        return {};
    }
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Instance().Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

}  // namespace engine

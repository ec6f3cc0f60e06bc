/*
 * Calls Start, Update and LateUpdate on enabled components, using one list for those awaiting
 * Start and one for those updating. A component stores its list and index, so Remove can blank its
 * slot without a search. m_walking counts the walks in progress; while it is above zero, Remove
 * does not shift slots, and the walks close up the holes afterwards.
 */
#include "scene/ComponentLoop.h"

#include "engine/app/Context.h"
#include "engine/scene/Component.h"
#include "scene/Lifecycle.h"

namespace engine::detail {

ComponentLoop& ComponentLoop::Instance() { return Context::Current().Components(); }

void ComponentLoop::Enter(List& list, ListId id, Component& component) {
    component.m_loopList = id;
    component.m_loopIndex = list.items.size();
    list.items.push_back(&component);
}

void ComponentLoop::Add(Component& component) {
    // A negative m_loopList means the component is in neither list; this check keeps it from being
    // entered twice.
    if (component.m_loopList >= 0) return;
    // A component switched on again after its Start goes straight to updating, so Start is not
    // repeated.
    if (component.m_started) {
        Enter(m_lists[UPDATING], UPDATING, component);
    } else {
        Enter(m_lists[PENDING_START], PENDING_START, component);
    }
}

void ComponentLoop::Remove(Component& component) {
    if (component.m_loopList < 0) return;
    List& list = m_lists[component.m_loopList];
    list.items[component.m_loopIndex] = nullptr;
    ++list.holes;
    component.m_loopList = -1;
    // The frame's walks skip holes and compact after themselves; between frames a list is closed
    // up only once half of it is holes, so switching one component off costs the same however
    // many others run.
    if (m_walking == 0 && list.holes * 2 > list.items.size()) Compact(list);
}

void ComponentLoop::Compact(List& list) {
    if (list.holes == 0) return;
    std::size_t kept = 0;
    for (Component* component : list.items) {
        if (component == nullptr) continue;
        component->m_loopIndex = kept;
        // kept never passes the read position, so packing in place overwrites no unread entry and
        // preserves the order.
        list.items[kept++] = component;
    }
    list.items.resize(kept);
    list.holes = 0;
}

void ComponentLoop::RunStarts() {
    List& pending = m_lists[PENDING_START];
    ++m_walking;
    // Walks by index to the current end: a Start may enable more components, which start too.
    for (std::size_t i = 0; i < pending.items.size(); ++i) {
        Component* component = pending.items[i];
        if (component == nullptr) continue;
        // Moved before the call, so a Start that disables its own component removes it from the
        // updating list, and enabling it again does not repeat Start.
        pending.items[i] = nullptr;
        component->m_loopList = -1;
        component->m_started = true;
        Enter(m_lists[UPDATING], UPDATING, *component);
        Lifecycle::Invoke(*component, "Start", [component] { component->Start(); });
    }
    pending.items.clear();
    pending.holes = 0;
    --m_walking;
    if (m_walking == 0) Compact(m_lists[UPDATING]);
}

void ComponentLoop::RunUpdates() {
    List& updating = m_lists[UPDATING];
    ++m_walking;
    const std::size_t count = updating.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = updating.items[i]) {
            Lifecycle::Invoke(*component, "Update", [component] { component->Update(); });
        }
    }
    --m_walking;
    if (m_walking == 0) Compact(updating);
}

void ComponentLoop::RunLateUpdates() {
    List& updating = m_lists[UPDATING];
    ++m_walking;
    // Measured anew, so a started component re-enabled during RunUpdates is reached here even if
    // it missed its Update.
    const std::size_t count = updating.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = updating.items[i]) {
            Lifecycle::Invoke(*component, "LateUpdate", [component] { component->LateUpdate(); });
        }
    }
    --m_walking;
    if (m_walking == 0) Compact(updating);
}

void ComponentLoop::Clear() {
    for (List& list : m_lists) {
        for (Component* component : list.items) {
            // Otherwise a later Remove would index into the emptied list.
            if (component != nullptr) component->m_loopList = -1;
        }
        list.items.clear();
        list.holes = 0;
    }
}

}  // namespace engine::detail

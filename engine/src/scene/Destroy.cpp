/*
 * Requests destruction by marking only: Lifecycle queues the object or component and deletes it
 * when ProcessDestroyQueue runs; null pointers are ignored.
 */
#include "engine/scene/Destroy.h"

#include "scene/Lifecycle.h"

namespace engine {

void Destroy(SceneObject* object) {
    if (object != nullptr) detail::Lifecycle::MarkForDestruction(*object);
}

void Destroy(SceneObject& object) { detail::Lifecycle::MarkForDestruction(object); }

void Destroy(Component* component) {
    if (component != nullptr) detail::Lifecycle::MarkForDestruction(*component);
}

void Destroy(Component& component) { detail::Lifecycle::MarkForDestruction(component); }

}  // namespace engine

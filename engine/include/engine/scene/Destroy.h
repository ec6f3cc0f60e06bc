#pragma once
// Deferred destruction of scene objects and components.

#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Component;

/// Marks the object, with everything below it, for destruction at the end of the frame (after
/// the late updates). Until then it stays alive and keeps taking part in the frame; then every
/// component below gets `OnDisable`, then `OnDestroy`, and `Ref`s to them read as empty.
/// Marking twice is harmless; nullptr does nothing.
void Destroy(SceneObject* object);
void Destroy(SceneObject& object);
/// Marks one component the same way; its object stays.
void Destroy(Component* component);
void Destroy(Component& component);

template <typename T>
void Destroy(const Ref<T>& target) {
    if (T* alive = target.Get()) Destroy(*alive);
}

}  // namespace engine

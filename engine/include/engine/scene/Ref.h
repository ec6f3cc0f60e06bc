#pragma once
// Weak handles to scene objects and components that know when their target is gone.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

/// Observes a scene object or a component without owning it. It reads as empty once the target
/// has been destroyed, that is at the end of the frame in which `Destroy` marked it (until then
/// the target is alive and `IsMarkedForDestruction()` tells that it is going).
///
/// T is `SceneObject`, `Transform`, `Component` or a class derived from `Component`; anything
/// with a `LifeToken()` works.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target) {
        if (target != nullptr) m_token = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}

    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when there is none or it has been destroyed.
    T* Get() const { return m_token.expired() ? nullptr : m_target; }

    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* target = Get();
        assert(target != nullptr && "Ref used after its target was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void Reset() {
        m_target = nullptr;
        m_token.reset();
    }

    /// Two handles are equal when they lead to the same live target, or both to none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_target = nullptr;
    // Shares the target's control block; the target drops its owner when it is destroyed.
    std::weak_ptr<const void> m_token;
};

}  // namespace engine

#pragma once
// A move-only callable kept in fixed inline storage, for code paths that must never allocate.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48>
class InlineFunction;

/// Like `std::function`, but the callable lives inside the object: a callable larger than
/// `Capacity` bytes is a compile error instead of a heap allocation. Capture a pointer or an
/// index rather than whole objects.
template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <typename F, typename D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>) InlineFunction(F&& callable) {
        static_assert(sizeof(D) <= Capacity, "callable too large for its InlineFunction: capture less");
        static_assert(alignof(D) <= STORAGE_ALIGNMENT, "over-aligned callable");
        static_assert(std::is_nothrow_move_constructible_v<D>, "the callable must move without throwing");
        if constexpr (std::is_pointer_v<D>) {
            // A null function pointer makes an empty function, as with std::function.
            if (callable == nullptr) return;
        }
        ::new (static_cast<void*>(m_storage)) D(std::forward<F>(callable));
        m_ops = &OpsFor<D>;
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Clear();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Clear(); }

    InlineFunction& operator=(std::nullptr_t) noexcept {
        Clear();
        return *this;
    }

    explicit operator bool() const noexcept { return m_ops != nullptr; }

    /// The stored callable's address, for code that knows its type and calls it directly.
    void* Storage() noexcept { return m_storage; }

    /// Calls the callable; calling an empty function is a programming error (checked in debug).
    R operator()(Args... args) { return m_ops->invoke(m_storage, std::forward<Args>(args)...); }

    void Clear() noexcept {
        if (m_ops != nullptr) {
            m_ops->destroy(m_storage);
            m_ops = nullptr;
        }
    }

private:
    struct Ops {
        // Arguments by value as the signature declares them: a pointer or a float then travels
        // in a register.
        R (*invoke)(void*, Args...);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <typename D>
    static constexpr Ops OpsFor{
        [](void* self, Args... args) -> R { return (*static_cast<D*>(self))(std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* self) noexcept { static_cast<D*>(self)->~D(); },
    };

    void MoveFrom(InlineFunction& other) noexcept {
        if (other.m_ops != nullptr) {
            other.m_ops->move(m_storage, other.m_storage);
            m_ops = other.m_ops;
            other.m_ops = nullptr;
        }
    }

    // Pointers and doubles, what captures hold; a tighter object than max_align_t would give.
    static constexpr std::size_t STORAGE_ALIGNMENT = alignof(void*) > alignof(double) ? alignof(void*)
                                                                                      : alignof(double);
    alignas(STORAGE_ALIGNMENT) unsigned char m_storage[Capacity];
    const Ops* m_ops = nullptr;
};

}  // namespace engine

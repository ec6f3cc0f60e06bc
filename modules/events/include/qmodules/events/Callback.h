#pragma once
// Callbacks: a function bound to an owner, comparable so that a freshly made callback finds the
// registration an earlier one made.
//
//     bus.AddListener(Callback(this, &EnergyDisplay::OnEnergyChanged));     // method given at run time
//     bus.AddListener(MakeCallback<&EnergyDisplay::OnEnergyChanged>(this)); // method fixed at compile time
//     bus.RemoveListener(Callback(this, &EnergyDisplay::OnEnergyChanged));  // finds either of them
//
// Both member-function forms are equal when they bind the same method to the same owner; the
// compile-time form calls the method directly and is the cheaper one to deliver to.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace qmodules::events {

namespace detail {

// Mutable so that no linker folds two tags into one address.
template <class... Ts>
inline char IdentityTag = 0;

template <class M>
struct MethodTraits {
    static constexpr bool isEventMethod = false;
};

#define DAYMERGE_EVENT_METHOD_TRAITS(Qualifiers, IsConst)               \
    template <class C, class T>                                         \
    struct MethodTraits<void (C::*)(const T&) Qualifiers> {             \
        static constexpr bool isEventMethod = true;                     \
        using Class = C;                                                \
        using Event = T;                                                \
        using OwnerPointer = std::conditional_t<IsConst, const C*, C*>; \
    };
DAYMERGE_EVENT_METHOD_TRAITS(, false)
DAYMERGE_EVENT_METHOD_TRAITS(const, true)
DAYMERGE_EVENT_METHOD_TRAITS(noexcept, false)
DAYMERGE_EVENT_METHOD_TRAITS(const noexcept, true)
#undef DAYMERGE_EVENT_METHOD_TRAITS

/// A member function `void (C::*)(const T&)`, possibly const or noexcept.
template <class M>
concept EventMethod = MethodTraits<M>::isEventMethod;

template <class M, class O>
concept EventMethodOwner = EventMethod<M> && std::convertible_to<O*, typename MethodTraits<M>::OwnerPointer>;

}  // namespace detail

/// The part of a callback that does not depend on the event type: owner, target and identity.
class CallbackBase {
public:
    /// False for an empty ("null") callback.
    explicit operator bool() const noexcept { return m_invoke != nullptr; }

    /// The object the function is bound to; null for a free function.
    const void* Owner() const noexcept { return m_owner; }

    /// Equal when they bind the same function (or the same kind of closure with the same captures)
    /// to the same owner. Empty callbacks are equal to each other.
    friend bool operator==(const CallbackBase& a, const CallbackBase& b) noexcept {
        return a.m_identity == b.m_identity && a.m_owner == b.m_owner &&
               std::memcmp(a.m_target, b.m_target, TARGET_SIZE) == 0;
    }

protected:
    static constexpr std::size_t TARGET_SIZE = 2 * sizeof(void*);
    using ErasedInvoke = void (*)();

    void* m_owner = nullptr;
    /// Tells the kind of target apart: the method's type, the function's type or the closure type.
    const void* m_identity = nullptr;
    alignas(void*) unsigned char m_target[TARGET_SIZE] = {};
    ErasedInvoke m_invoke = nullptr;
};

/// A callable for events of type T bound to an owner: a member function, a free function, or a
/// small closure keyed by an owner.
template <class T>
class Callback : public CallbackBase {
public:
    /// An empty callback; the bus ignores it.
    Callback() = default;

    /// `method` of `owner`, a member function taking `const T&`. A null owner or method makes an
    /// empty callback.
    template <class O, detail::EventMethod M>
    requires detail::EventMethodOwner<M, O> && std::same_as<typename detail::MethodTraits<M>::Event, T> Callback(
        O* owner, M method) {
        if (owner != nullptr && method != nullptr) {
            BindMethod<M>(owner, method);
            m_invoke = reinterpret_cast<ErasedInvoke>(&InvokeMethod<M>);
        }
    }

    /// A free function. Null makes an empty callback.
    Callback(void (*function)(const T&)) {  // NOLINT(google-explicit-constructor): reads as a value
        if (function != nullptr) {
            using F = void (*)(const T&);
            m_identity = &detail::IdentityTag<F>;
            std::memcpy(m_target, &function, sizeof function);
            m_invoke = reinterpret_cast<ErasedInvoke>(&InvokeFunction);
        }
    }

    /// `Method` of `owner` with the method fixed at compile time, so delivery calls it directly.
    /// Equal to `Callback(owner, Method)`.
    template <auto Method, class O>
    requires detail::EventMethodOwner<decltype(Method), O> &&
        std::same_as<typename detail::MethodTraits<decltype(Method)>::Event, T>
    static Callback Bind(O* owner) {
        Callback callback;
        if (owner != nullptr) {
            callback.template BindMethod<decltype(Method)>(owner, Method);
            callback.m_invoke = reinterpret_cast<ErasedInvoke>(&InvokeBound<Method>);
        }
        return callback;
    }

    /// A small closure (at most two pointers, trivially copyable) keyed by `owner`. Two such
    /// callbacks are equal when they come from the same lambda expression with the same captures
    /// and the same owner, so make the removal from the same expression (for example a member
    /// function that returns it). A null owner makes an empty callback.
    template <class F>
    requires std::invocable<const F&, const T&>
    static Callback Keyed(const void* owner, F function) {
        static_assert(sizeof(F) <= TARGET_SIZE && alignof(F) <= alignof(void*),
                      "a keyed closure captures at most two pointers");
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a keyed closure captures only trivially copyable values");
        Callback callback;
        if (owner != nullptr) {
            callback.m_owner = const_cast<void*>(owner);
            callback.m_identity = &detail::IdentityTag<F>;
            std::memcpy(callback.m_target, &function, sizeof function);
            callback.m_invoke = reinterpret_cast<ErasedInvoke>(&InvokeClosure<F>);
        }
        return callback;
    }

    /// Calls the function. Not for an empty callback.
    void operator()(const T& event) const { reinterpret_cast<Invoke>(m_invoke)(*this, event); }

private:
    using Invoke = void (*)(const Callback&, const T&);

    template <class M, class O>
    void BindMethod(O* owner, M method) {
        using OwnerPointer = typename detail::MethodTraits<M>::OwnerPointer;
        // The owner is kept as the method's class, so the pointer compared is the same however the
        // owner was reached (through a derived class or not).
        const OwnerPointer adjusted = owner;
        m_owner = const_cast<void*>(static_cast<const void*>(adjusted));
        m_identity = &detail::IdentityTag<M>;
        static_assert(sizeof(M) <= TARGET_SIZE, "member function pointers fit the target");
        std::memcpy(m_target, &method, sizeof method);
    }

    // The invokers read everything they need from `self` before the call: the registration that
    // holds `self` may move while the function runs.
    template <class M>
    static void InvokeMethod(const Callback& self, const T& event) {
        using OwnerPointer = typename detail::MethodTraits<M>::OwnerPointer;
        M method;
        std::memcpy(&method, self.m_target, sizeof method);
        (static_cast<OwnerPointer>(self.m_owner)->*method)(event);
    }

    template <auto Method>
    static void InvokeBound(const Callback& self, const T& event) {
        using OwnerPointer = typename detail::MethodTraits<decltype(Method)>::OwnerPointer;
        (static_cast<OwnerPointer>(self.m_owner)->*Method)(event);
    }

    static void InvokeFunction(const Callback& self, const T& event) {
        void (*function)(const T&);
        std::memcpy(&function, self.m_target, sizeof function);
        function(event);
    }

    template <class F>
    static void InvokeClosure(const Callback& self, const T& event) {
        alignas(F) unsigned char bytes[sizeof(F)];
        std::memcpy(bytes, self.m_target, sizeof(F));
        (*reinterpret_cast<const F*>(bytes))(event);
    }
};

template <class O, detail::EventMethod M>
Callback(O*, M) -> Callback<typename detail::MethodTraits<M>::Event>;

template <class T>
Callback(void (*)(const T&)) -> Callback<T>;

/// `Method` of `owner` as a callback, the event type read from the method.
template <auto Method, class O>
requires detail::EventMethodOwner<decltype(Method), O>
auto MakeCallback(O* owner) {
    using T = typename detail::MethodTraits<decltype(Method)>::Event;
    return Callback<T>::template Bind<Method>(owner);
}

}  // namespace qmodules::events

#pragma once
// What the bus knows of one event type: a dense index, its full name, how to copy an event of it
// into the queue, and its declared event ancestors.
//
// C++ has no reflection, so an event type declares its direct event bases with DAYMERGE_EVENT or
// DAYMERGE_EVENT_INTERFACE (see IEvent.h); the full name comes from the demangled type name
// unless `EventName<T>` is specialised.

#include <concepts>
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qmodules::events {

class IEvent;
class EventType;

template <class T>
const EventType& EventTypeOf();

/// A list of types, used to declare the direct event bases of an event type.
template <class... Ts>
struct TypeList {};

/// One event ancestor of a type, with the cast that reaches it from an object of that type.
struct EventAncestor {
    const EventType& (*type)();
    const void* (*upcast)(const void* object);
    bool isInterface;
    /// Reached from the type through first declared bases that are all classes: the base-class chain.
    bool onBaseClassChain;
    /// Steps from the type along the path that reached it (1 for a direct base).
    int depth;
};

/// Full name of an event type, namespace path and type name joined by dots. Specialise it to give
/// a type a name of its own.
template <class T>
struct EventName {
    static std::string Get();
};

namespace detail {

std::size_t NextEventTypeIndex();
std::string DottedTypeName(const std::type_info& type);

/// A type declares itself when it (not only one of its bases) carries the declaration macro.
template <class T>
concept DeclaredEvent = requires {
    typename T::DaymergeEventSelf;
}
&&std::same_as<typename T::DaymergeEventSelf, T>;

template <class From, class To>
const void* Upcast(const void* object) {
    return static_cast<const To*>(static_cast<const From*>(object));
}

template <class T>
const IEvent* CopyInto(void* storage, const void* object) {
    return ::new (storage) T(*static_cast<const T*>(object));
}

template <class T>
const IEvent* MoveInto(void* storage, void* object) {
    return ::new (storage) T(std::move(*static_cast<T*>(object)));
}

// Abstract types are never the dynamic type of an event, so they need no copy.
template <class T>
constexpr auto CopyFunctionOf() -> const IEvent* (*)(void*, const void*) {
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        return &CopyInto<T>;
    }
}

template <class T>
constexpr auto MoveFunctionOf() -> const IEvent* (*)(void*, void*) {
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else {
        return &MoveInto<T>;
    }
}

// Depth first over the declared bases of Current; Complete is the type whose list is being made.
template <class Complete, class Current>
void CollectAncestors(std::vector<EventAncestor>& out, bool onChain, int depth) {
    [&]<class... Bases>(TypeList<Bases...>) {
        [[maybe_unused]] std::size_t position = 0;
        [[maybe_unused]] auto visit = [&]<class Base>() {
            static_assert(DeclaredEvent<Base>,
                          "an event base must itself be declared with DAYMERGE_EVENT or "
                          "DAYMERGE_EVENT_INTERFACE");
            const bool chained = onChain && position == 0 && !Base::DaymergeEventIsInterface;
            out.push_back(
                {&EventTypeOf<Base>, &Upcast<Complete, Base>, Base::DaymergeEventIsInterface, chained, depth + 1});
            CollectAncestors<Complete, Base>(out, chained, depth + 1);
            ++position;
        };
        (visit.template operator()<Bases>(), ...);
    }(typename Current::DaymergeEventBases{});
}

}  // namespace detail

template <class T>
std::string EventName<T>::Get() {
    return detail::DottedTypeName(typeid(T));
}

/// Descriptor of one event type; one per type for the whole process, never destroyed.
class EventType {
public:
    using CopyFunction = const IEvent* (*)(void* storage, const void* object);
    using MoveFunction = const IEvent* (*)(void* storage, void* object);
    using AncestorsFunction = void (*)(std::vector<EventAncestor>& out);

    EventType(std::string fullName, bool isInterface, std::size_t size, std::size_t alignment, CopyFunction copy,
              MoveFunction move, AncestorsFunction ancestors);
    EventType(const EventType&) = delete;
    EventType& operator=(const EventType&) = delete;

    /// Dense index of the type, from 0, in order of first use; keys the bus's sender table.
    std::size_t Index() const { return m_index; }
    const std::string& FullName() const { return m_fullName; }
    bool IsInterface() const { return m_isInterface; }

    /// Whether an event of this exact type can be copied into queue storage (false for abstract types).
    bool IsCopyable() const { return m_copy != nullptr; }
    std::size_t Size() const { return m_size; }
    std::size_t Alignment() const { return m_alignment; }
    /// Copy-constructs the event `object` (viewed as this type) into `storage` of Size/Alignment.
    const IEvent* CopyInto(void* storage, const void* object) const { return m_copy(storage, object); }
    /// As CopyInto, moving from `object`.
    const IEvent* MoveInto(void* storage, void* object) const { return m_move(storage, object); }

    /// Every declared event ancestor, depth first in declaration order (duplicates kept).
    std::vector<EventAncestor> Ancestors() const;

private:
    std::size_t m_index;
    std::string m_fullName;
    bool m_isInterface;
    std::size_t m_size;
    std::size_t m_alignment;
    CopyFunction m_copy;
    MoveFunction m_move;
    AncestorsFunction m_ancestors;
};

namespace detail {

template <class T>
[[gnu::noinline]] const EventType* MakeEventType() {
    static_assert(std::derived_from<T, IEvent>, "an event type derives from IEvent");
    static_assert(DeclaredEvent<T>,
                  "declare the event type with DAYMERGE_EVENT(Type, Bases...) or "
                  "DAYMERGE_EVENT_INTERFACE(Type, Bases...) in its class body");
    static_assert(std::is_abstract_v<T> || std::is_copy_constructible_v<T>,
                  "an event type is copyable: an event sent from inside a listener is copied "
                  "into the bus's queue");
    // Leaked on purpose: listeners may be removed by static destructors after this one would run.
    return new EventType(EventName<T>::Get(), T::DaymergeEventIsInterface, sizeof(T), alignof(T), CopyFunctionOf<T>(),
                         MoveFunctionOf<T>(),
                         [](std::vector<EventAncestor>& out) { CollectAncestors<T, T>(out, true, 0); });
}

}  // namespace detail

/// The descriptor of T, made at first use. Cheap after that: a guard test and a load.
template <class T>
[[gnu::always_inline]] inline const EventType& EventTypeOf() {
    static const EventType* const type = detail::MakeEventType<T>();
    return *type;
}

}  // namespace qmodules::events

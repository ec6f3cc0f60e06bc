#pragma once
// Listener objects: the marker interface `IEventListener<>` and the typed `IEventListener<T>`.

namespace qmodules::events {

template <class T = void>
class IEventListener;

/// Marker interface of every listener object, whatever event type it listens to.
template <>
class IEventListener<void> {
public:
    virtual ~IEventListener() = default;

    /// Whether `other` stands for the same registration. Identity unless a class says otherwise.
    virtual bool Equals(const IEventListener<void>& other) const { return this == &other; }
};

/// A listener object for events of type T (and, by bubbling, of types derived from T).
template <class T>
class IEventListener : public IEventListener<void> {
public:
    virtual void OnEventSent(const T& event) = 0;
};

}  // namespace qmodules::events

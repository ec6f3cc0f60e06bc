#pragma once
// The dispatcher of one event type T: every registration for T, with the four kinds of entry.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qmodules/events/ASender.h"
#include "qmodules/events/Callback.h"
#include "qmodules/events/HashSetExtensions.h"
#include "qmodules/events/IEventExtensions.h"
#include "qmodules/events/IEventListener.h"

namespace qmodules::events {

/// Dispatcher of events of type T to the registrations made for T.
///
/// The set keeps registration order. A delivery walks the entries present when it starts:
/// an entry added during the walk is first called by the next delivery; an entry removed during
/// the walk is not called again, even if the walk has not reached it yet, so an owner that
/// removes its callback and is then destroyed is never called afterwards. Each entry's exception
/// is caught and dropped, and the walk goes on.
template <class T>
class Sender final : public ASender {
    static_assert(std::derived_from<T, IEvent>, "a sender is for an event type");

public:
    Sender() { HashSetExtensions::SetCapacity(m_listeners, 100); }

    static std::unique_ptr<ASender> Make() { return std::make_unique<Sender<T>>(); }

    void Send(const IEvent* event) override {
        if (const auto* typed = dynamic_cast<const T*>(event)) {
            Walk(*typed);
        }
    }

    void Deliver(const void* object) override { Walk(*static_cast<const T*>(object)); }

    /// Delivers an event already known to be a T, without a virtual call.
    void DeliverEvent(const T& event) { Walk(event); }

    void Add(const Registration& registration) override {
        if (Find(registration) != m_listeners.size()) {
            return;
        }
        Entry entry;
        entry.kind = registration.kind;
        entry.call = registration.kind == RegistrationKind::Callback ? Call::Inline : Call::Target;
        switch (registration.kind) {
            case RegistrationKind::Listener:
                entry.target = ListenerOf(registration);
                break;
            case RegistrationKind::Callback:
                entry.callback = CallbackWrapper(CallbackOf(registration));
                break;
            case RegistrationKind::NamedListener:
                entry.named = std::make_unique<NamedListenerWrapper>(ListenerOf(registration), registration.name);
                entry.target = entry.named.get();
                break;
            case RegistrationKind::NamedCallback:
                entry.named = std::make_unique<NamedCallbackWrapper>(CallbackOf(registration), registration.name);
                entry.target = entry.named.get();
                break;
        }
        m_listeners.push_back(std::move(entry));
    }

    void Remove(const Registration& registration) override {
        const std::size_t index = Find(registration);
        if (index == m_listeners.size()) {
            return;
        }
        if (m_walkDepth > 0) {
            // Erasing would shift the entries under the walk; compact when it ends.
            m_listeners[index].call = Call::Skip;
            m_hasRemovedEntries = true;
        } else {
            m_listeners.erase(m_listeners.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    std::size_t Count() const override {
        return static_cast<std::size_t>(
            std::count_if(m_listeners.begin(), m_listeners.end(), [](const Entry& e) { return e.call != Call::Skip; }));
    }

private:
    /// Entry for a callback without a name. Held inline and called directly, so it needs no
    /// listener interface (and no vtable).
    class CallbackWrapper final {
    public:
        CallbackWrapper() = default;
        explicit CallbackWrapper(const Callback<T>& callback) : m_callback(callback) {}
        void OnEventSent(const T& event) const { m_callback(event); }
        const Callback<T>& callback() const { return m_callback; }

    private:
        Callback<T> m_callback;
    };

    /// Entry for a listener object under a name.
    class NamedListenerWrapper final : public IEventListener<T> {
    public:
        NamedListenerWrapper(IEventListener<T>* listener, std::string_view eventName)
            : m_listener(listener), m_eventName(eventName) {}
        void OnEventSent(const T& event) override {
            if (IEventExtensions::GetNameView(event) == m_eventName) {
                m_listener->OnEventSent(event);
            }
        }
        bool Matches(const IEventListener<T>* listener, std::string_view name) const {
            return m_listener->Equals(*listener) && m_eventName == name;
        }

    private:
        IEventListener<T>* m_listener;
        std::string m_eventName;
    };

    /// Entry for a callback under a name.
    class NamedCallbackWrapper final : public IEventListener<T> {
    public:
        NamedCallbackWrapper(const Callback<T>& callback, std::string_view eventName)
            : m_callback(callback), m_eventName(eventName) {}
        void OnEventSent(const T& event) override {
            if (IEventExtensions::GetNameView(event) == m_eventName) {
                m_callback(event);
            }
        }
        bool Matches(const Callback<T>& callback, std::string_view name) const {
            return m_callback == callback && m_eventName == name;
        }

    private:
        Callback<T> m_callback;
        std::string m_eventName;
    };

    // How a delivery treats an entry, in one byte so the walk tests one value per entry.
    enum class Call : std::uint8_t { Inline, Target, Skip };

    struct Entry {
        Call call = Call::Target;
        RegistrationKind kind = RegistrationKind::Listener;
        /// What a delivery calls, for every kind but an unnamed callback.
        IEventListener<T>* target = nullptr;
        /// An unnamed callback, kept inline so that delivery to it is a direct call.
        CallbackWrapper callback;
        std::unique_ptr<IEventListener<T>> named;
    };
    // One cache line per entry on 64-bit targets, and an index that scales by a shift.
    static_assert(sizeof(void*) != 8 || sizeof(Entry) == 64);

    static IEventListener<T>* ListenerOf(const Registration& registration) {
        return static_cast<IEventListener<T>*>(registration.listener);
    }

    static const Callback<T>& CallbackOf(const Registration& registration) {
        return static_cast<const Callback<T>&>(*registration.callback);
    }

    /// Index of the entry in force equal to the registration, or the size of the set.
    std::size_t Find(const Registration& registration) const {
        for (std::size_t i = 0; i < m_listeners.size(); ++i) {
            const Entry& entry = m_listeners[i];
            if (entry.call == Call::Skip || entry.kind != registration.kind) {
                continue;
            }
            bool equal = false;
            switch (registration.kind) {
                case RegistrationKind::Listener:
                    equal = entry.target->Equals(*ListenerOf(registration));
                    break;
                case RegistrationKind::Callback:
                    equal = entry.callback.callback() == CallbackOf(registration);
                    break;
                case RegistrationKind::NamedListener:
                    equal = static_cast<const NamedListenerWrapper&>(*entry.named)
                                .Matches(ListenerOf(registration), registration.name);
                    break;
                case RegistrationKind::NamedCallback:
                    equal = static_cast<const NamedCallbackWrapper&>(*entry.named)
                                .Matches(CallbackOf(registration), registration.name);
                    break;
            }
            if (equal) {
                return i;
            }
        }
        return m_listeners.size();
    }

    [[gnu::always_inline]] void Walk(const T& event) {
        ++m_walkDepth;
        // Entries added by the listeners land past `count`; the vector may grow, so each entry is
        // read afresh and nothing of it is used after its call.
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = m_listeners[i];
            try {
                if (entry.call == Call::Inline) {
                    entry.callback.OnEventSent(event);
                } else if (entry.call == Call::Target) {
                    entry.target->OnEventSent(event);
                }
            } catch (...) {
                // A listener's failure is its own; the others and the publisher go on.
            }
        }
        if (--m_walkDepth == 0 && m_hasRemovedEntries) {
            Compact();
        }
    }

    [[gnu::noinline]] void Compact() {
        m_hasRemovedEntries = false;
        std::erase_if(m_listeners, [](const Entry& e) { return e.call == Call::Skip; });
    }

    // A set kept as a vector searched linearly: sets are small, registration is rare, and a
    // delivery wants a contiguous walk.
    std::vector<Entry> m_listeners;
    int m_walkDepth = 0;
    bool m_hasRemovedEntries = false;
};

}  // namespace qmodules::events

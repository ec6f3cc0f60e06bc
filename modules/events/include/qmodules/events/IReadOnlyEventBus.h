#pragma once
// The listener side of a bus: adding and removing registrations.

#include <string_view>

#include "qmodules/events/Callback.h"
#include "qmodules/events/EventType.h"
#include "qmodules/events/IEventExtensions.h"
#include "qmodules/events/IEventListener.h"
#include "qmodules/events/Registration.h"
#include "qmodules/events/Sender.h"
#include "qmodules/events/Subscription.h"

namespace qmodules::events {

/// The listener operations of a bus. `Subscribe` and `SubscribeToName` answer a `Subscription`
/// that removes the registration when it ends; prefer them to pairing `AddListener` with
/// `RemoveListener` by hand.
///
/// The eight add and remove operations: Each is for the event type T named at registration,
/// which is the key (not the type of any event sent later). Null listeners, empty callbacks and
/// blank names are ignored. Adding an entry equal to one present changes nothing; one removal
/// undoes any number of equal additions.
///
/// The typed operations build a `Registration` and hand it to the two virtual hooks, since a
/// template cannot be virtual; a bus implementation overrides the hooks.
class IReadOnlyEventBus {
public:
    virtual ~IReadOnlyEventBus() = default;

    template <class T>
    void AddListener(IEventListener<T>* listener) {
        if (listener != nullptr) {
            AddRegistration(Make<T>(RegistrationKind::Listener, listener, nullptr, {}));
        }
    }

    template <class T>
    void AddListener(const Callback<T>& callback) {
        if (callback) {
            AddRegistration(Make<T>(RegistrationKind::Callback, nullptr, &callback, {}));
        }
    }

    template <class T>
    void AddListenerToName(IEventListener<T>* listener, std::string_view eventName) {
        if (listener != nullptr && !IsNullOrWhiteSpace(eventName)) {
            AddRegistration(Make<T>(RegistrationKind::NamedListener, listener, nullptr, eventName));
        }
    }

    template <class T>
    void AddListenerToName(const Callback<T>& callback, std::string_view eventName) {
        if (callback && !IsNullOrWhiteSpace(eventName)) {
            AddRegistration(Make<T>(RegistrationKind::NamedCallback, nullptr, &callback, eventName));
        }
    }

    template <class T>
    void RemoveListener(IEventListener<T>* listener) {
        if (listener != nullptr) {
            RemoveRegistration(Make<T>(RegistrationKind::Listener, listener, nullptr, {}));
        }
    }

    template <class T>
    void RemoveListener(const Callback<T>& callback) {
        if (callback) {
            RemoveRegistration(Make<T>(RegistrationKind::Callback, nullptr, &callback, {}));
        }
    }

    template <class T>
    void RemoveListenerFromName(IEventListener<T>* listener, std::string_view eventName) {
        if (listener != nullptr && !IsNullOrWhiteSpace(eventName)) {
            RemoveRegistration(Make<T>(RegistrationKind::NamedListener, listener, nullptr, eventName));
        }
    }

    template <class T>
    void RemoveListenerFromName(const Callback<T>& callback, std::string_view eventName) {
        if (callback && !IsNullOrWhiteSpace(eventName)) {
            RemoveRegistration(Make<T>(RegistrationKind::NamedCallback, nullptr, &callback, eventName));
        }
    }

    /// `AddListener`, answering the registration as a subscription (empty when nothing was added).
    template <class T>
    Subscription Subscribe(IEventListener<T>* listener) {
        Subscription subscription;
        if (listener != nullptr) {
            AddListener(listener);
            subscription.m_listener = listener;
            Hold<T, RegistrationKind::Listener>(subscription);
        }
        return subscription;
    }

    template <class T>
    Subscription Subscribe(const Callback<T>& callback) {
        Subscription subscription;
        if (callback) {
            AddListener(callback);
            subscription.StoreCallback(callback);
            Hold<T, RegistrationKind::Callback>(subscription);
        }
        return subscription;
    }

    /// `AddListenerToName`, answering the registration as a subscription.
    template <class T>
    Subscription SubscribeToName(IEventListener<T>* listener, std::string_view eventName) {
        Subscription subscription;
        if (listener != nullptr && !IsNullOrWhiteSpace(eventName)) {
            AddListenerToName(listener, eventName);
            subscription.m_listener = listener;
            subscription.m_name = eventName;
            Hold<T, RegistrationKind::NamedListener>(subscription);
        }
        return subscription;
    }

    template <class T>
    Subscription SubscribeToName(const Callback<T>& callback, std::string_view eventName) {
        Subscription subscription;
        if (callback && !IsNullOrWhiteSpace(eventName)) {
            AddListenerToName(callback, eventName);
            subscription.StoreCallback(callback);
            subscription.m_name = eventName;
            Hold<T, RegistrationKind::NamedCallback>(subscription);
        }
        return subscription;
    }

protected:
    IReadOnlyEventBus() = default;

    /// Adds a registration that passed the null and blank checks.
    virtual void AddRegistration(const Registration& registration) = 0;
    /// Removes a registration that passed the null and blank checks; creates no sender.
    virtual void RemoveRegistration(const Registration& registration) = 0;

    /// For buses that wrap another bus: hand a registration on to the wrapped one.
    static void AddRegistrationTo(IReadOnlyEventBus& bus, const Registration& registration) {
        bus.AddRegistration(registration);
    }
    static void RemoveRegistrationFrom(IReadOnlyEventBus& bus, const Registration& registration) {
        bus.RemoveRegistration(registration);
    }

private:
    template <class T, RegistrationKind Kind>
    void Hold(Subscription& subscription) {
        subscription.m_bus = this;
        subscription.m_remove = &RemoveHeld<T, Kind>;
    }

    template <class T, RegistrationKind Kind>
    static void RemoveHeld(Subscription& subscription) noexcept {
        IReadOnlyEventBus& bus = *subscription.m_bus;
        auto* listener = static_cast<IEventListener<T>*>(subscription.m_listener);
        if constexpr (Kind == RegistrationKind::Listener) {
            bus.RemoveListener(listener);
        } else if constexpr (Kind == RegistrationKind::Callback) {
            bus.RemoveListener(subscription.LoadCallback<T>());
        } else if constexpr (Kind == RegistrationKind::NamedListener) {
            bus.RemoveListenerFromName(listener, subscription.m_name);
        } else {
            bus.RemoveListenerFromName(subscription.LoadCallback<T>(), subscription.m_name);
        }
    }

    template <class T>
    static Registration Make(RegistrationKind kind, IEventListener<T>* listener, const Callback<T>* callback,
                             std::string_view name) {
        Registration registration;
        registration.type = &EventTypeOf<T>();
        registration.makeSender = &Sender<T>::Make;
        registration.kind = kind;
        registration.listener = listener;
        registration.callback = callback;
        registration.name = name;
        return registration;
    }
};

}  // namespace qmodules::events

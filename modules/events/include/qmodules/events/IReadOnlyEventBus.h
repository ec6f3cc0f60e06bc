#pragma once
// The listener side of a bus: adding and removing registrations.

#include <string_view>

#include "qmodules/events/Callback.h"
#include "qmodules/events/EventType.h"
#include "qmodules/events/IEventExtensions.h"
#include "qmodules/events/IEventListener.h"
#include "qmodules/events/Registration.h"
#include "qmodules/events/Sender.h"

namespace qmodules::events {

/// The eight listener operations of a bus. Each is for the event type T named at registration,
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

protected:
    IReadOnlyEventBus() = default;

    /// Adds a registration that passed the null and blank checks.
    virtual void AddRegistration(const Registration& registration) = 0;
    /// Removes a registration that passed the null and blank checks; creates no sender.
    virtual void RemoveRegistration(const Registration& registration) = 0;

private:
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

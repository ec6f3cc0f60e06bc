#pragma once
// A set of registrations against one bus, switched on and off together.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qmodules/events/Callback.h"
#include "qmodules/events/IEventBus.h"
#include "qmodules/events/IEventListener.h"

namespace qmodules::events {

/// Registrations made on one bus that start and stop listening together. The group checks no
/// null listener and no blank name; the bus ignores those when an entry starts. The bus must
/// outlive the group, whose destruction disposes of it.
class EventListenerGroup {
public:
    explicit EventListenerGroup(IEventBus& eventBus, bool startListening = true);
    EventListenerGroup(const EventListenerGroup&) = delete;
    EventListenerGroup& operator=(const EventListenerGroup&) = delete;
    ~EventListenerGroup();

    template <class T>
    void Add(IEventListener<T>* listener) {
        AddWrapper(std::make_unique<ListenerWrapper<T>>(m_eventBus, listener));
    }
    template <class T>
    void AddToName(IEventListener<T>* listener, std::string_view name) {
        AddWrapper(std::make_unique<NamedListenerWrapper<T>>(m_eventBus, listener, name));
    }
    template <class T>
    void Add(const Callback<T>& callback) {
        AddWrapper(std::make_unique<CallbackWrapper<T>>(m_eventBus, callback));
    }
    template <class T>
    void AddToName(const Callback<T>& callback, std::string_view name) {
        AddWrapper(std::make_unique<NamedCallbackWrapper<T>>(m_eventBus, callback, name));
    }

    template <class T>
    void Remove(IEventListener<T>* listener) {
        RemoveWrapper(std::make_unique<ListenerWrapper<T>>(m_eventBus, listener));
    }
    template <class T>
    void RemoveFromName(IEventListener<T>* listener, std::string_view name) {
        RemoveWrapper(std::make_unique<NamedListenerWrapper<T>>(m_eventBus, listener, name));
    }
    template <class T>
    void Remove(const Callback<T>& callback) {
        RemoveWrapper(std::make_unique<CallbackWrapper<T>>(m_eventBus, callback));
    }
    template <class T>
    void RemoveFromName(const Callback<T>& callback, std::string_view name) {
        RemoveWrapper(std::make_unique<NamedCallbackWrapper<T>>(m_eventBus, callback, name));
    }

    /// Registers every entry on the bus, unless the group is listening already.
    void StartListening();
    /// Removes every entry's registration from the bus, unless the group is not listening.
    void StopListening();
    /// Stops listening and forgets every entry; the group can be used again afterwards.
    void Dispose();

    bool IsListening() const { return m_isListening; }

private:
    /// An entry of the group: one registration it can make and undo.
    class AWrapper {
    public:
        explicit AWrapper(IEventBus& eventBus) : m_eventBus(eventBus) {}
        AWrapper(const AWrapper&) = delete;
        AWrapper& operator=(const AWrapper&) = delete;
        virtual ~AWrapper() = default;
        virtual void StartListening() = 0;
        virtual void StopListening() = 0;
        /// Same kind, same event type, same listener or equal callback, equal names. The bus is
        /// not compared.
        virtual bool Equals(const AWrapper& other) const = 0;

    protected:
        IEventBus& m_eventBus;
    };

    template <class T>
    class ListenerWrapper final : public AWrapper {
    public:
        ListenerWrapper(IEventBus& eventBus, IEventListener<T>* listener) : AWrapper(eventBus), m_listener(listener) {}
        void StartListening() override { m_eventBus.AddListener(m_listener); }
        void StopListening() override { m_eventBus.RemoveListener(m_listener); }
        bool Equals(const AWrapper& other) const override {
            const auto* same = dynamic_cast<const ListenerWrapper*>(&other);
            return same != nullptr && SameListener(m_listener, same->m_listener);
        }

    private:
        IEventListener<T>* m_listener;
    };

    template <class T>
    class NamedListenerWrapper final : public AWrapper {
    public:
        NamedListenerWrapper(IEventBus& eventBus, IEventListener<T>* listener, std::string_view name)
            : AWrapper(eventBus), m_listener(listener), m_name(name) {}
        void StartListening() override { m_eventBus.AddListenerToName(m_listener, m_name); }
        void StopListening() override { m_eventBus.RemoveListenerFromName(m_listener, m_name); }
        bool Equals(const AWrapper& other) const override {
            const auto* same = dynamic_cast<const NamedListenerWrapper*>(&other);
            return same != nullptr && SameListener(m_listener, same->m_listener) && m_name == same->m_name;
        }

    private:
        IEventListener<T>* m_listener;
        std::string m_name;
    };

    template <class T>
    class CallbackWrapper final : public AWrapper {
    public:
        CallbackWrapper(IEventBus& eventBus, const Callback<T>& callback) : AWrapper(eventBus), m_callback(callback) {}
        void StartListening() override { m_eventBus.AddListener(m_callback); }
        void StopListening() override { m_eventBus.RemoveListener(m_callback); }
        bool Equals(const AWrapper& other) const override {
            const auto* same = dynamic_cast<const CallbackWrapper*>(&other);
            return same != nullptr && m_callback == same->m_callback;
        }

    private:
        Callback<T> m_callback;
    };

    template <class T>
    class NamedCallbackWrapper final : public AWrapper {
    public:
        NamedCallbackWrapper(IEventBus& eventBus, const Callback<T>& callback, std::string_view name)
            : AWrapper(eventBus), m_callback(callback), m_name(name) {}
        void StartListening() override { m_eventBus.AddListenerToName(m_callback, m_name); }
        void StopListening() override { m_eventBus.RemoveListenerFromName(m_callback, m_name); }
        bool Equals(const AWrapper& other) const override {
            const auto* same = dynamic_cast<const NamedCallbackWrapper*>(&other);
            return same != nullptr && m_callback == same->m_callback && m_name == same->m_name;
        }

    private:
        Callback<T> m_callback;
        std::string m_name;
    };

    template <class T>
    static bool SameListener(const IEventListener<T>* a, const IEventListener<T>* b) {
        if (a == nullptr || b == nullptr) {
            return a == b;
        }
        return a->Equals(*b);
    }

    void AddWrapper(std::unique_ptr<AWrapper> wrapper);
    void RemoveWrapper(std::unique_ptr<AWrapper> wrapper);

    IEventBus& m_eventBus;
    std::vector<std::unique_ptr<AWrapper>> m_wrappers;
    bool m_isListening;
};

}  // namespace qmodules::events

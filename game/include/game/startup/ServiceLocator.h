#pragma once
// Process-wide registry of the game's services, keyed by the type they are registered under.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace game {

/// Where the game's services are looked up. A service is found only under the type named when
/// it was added (an interface, say), not under its own class.
///
/// Two kinds of entry: `Add` hands the registry a service to own; `Provide` lists one that
/// something else owns (the start-up object owns the game's services, in their order) and must
/// `Remove` before it goes. `Clear` ends the entries newest first, so a service that was made
/// from others goes before them.
class ServiceLocator {
public:
    /// Registers `service` under T and takes ownership. A second registration of T is ignored
    /// (the service passed is dropped): the first registration stays.
    template <typename T>
    static void Add(std::unique_ptr<T> service) {
        if (!service || Exists<T>()) return;
        T* raw = service.get();
        Entries().push_back(Entry{std::type_index(typeid(T)), raw, std::shared_ptr<void>(std::move(service))});
    }

    /// Lists `service` under T without owning it. A second registration of T is ignored.
    template <typename T>
    static void Provide(T& service) {
        if (Exists<T>()) return;
        Entries().push_back(Entry{std::type_index(typeid(T)), &service, nullptr});
    }

    /// The service registered under T, or nullptr.
    template <typename T>
    static T* Get() {
        const Entry* entry = Find(std::type_index(typeid(T)));
        return entry == nullptr ? nullptr : static_cast<T*>(entry->service);
    }

    template <typename T>
    static bool Exists() {
        return Find(std::type_index(typeid(T))) != nullptr;
    }

    /// Removes the registration of T when there is one (and destroys the service if it was added).
    template <typename T>
    static void Remove() {
        RemoveEntry(std::type_index(typeid(T)));
    }

    /// Ends every registration, newest first. Only for a fresh start of the whole game and tests.
    static void Clear();

private:
    struct Entry {
        std::type_index type;
        void* service;
        std::shared_ptr<void> owned;  // empty for a provided service
    };

    static std::vector<Entry>& Entries();
    static const Entry* Find(std::type_index type);
    static void RemoveEntry(std::type_index type);
};

}  // namespace game

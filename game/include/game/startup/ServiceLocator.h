#pragma once
// Process-wide registry of the game's services, keyed by the type they are registered under.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace game {

/// The services built at start-up live here until the process ends. A service is found only
/// under the type named when it was added (an interface, say), not under its own class.
class ServiceLocator {
public:
    /// Registers `service` under T and takes ownership. A second registration of T is ignored
    /// (the service passed is dropped): the first registration stays.
    template <typename T>
    static void Add(std::unique_ptr<T> service) {
        if (!service) return;
        Services().try_emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(service)));
    }

    /// The service registered under T, or nullptr.
    template <typename T>
    static T* Get() {
        auto& services = Services();
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    template <typename T>
    static bool Exists() {
        return Services().contains(std::type_index(typeid(T)));
    }

    /// Removes (and destroys) the registration of T when there is one.
    template <typename T>
    static void Remove() {
        Services().erase(std::type_index(typeid(T)));
    }

    /// Destroys every service, newest first. Only for a fresh start of the whole game and tests.
    static void Clear();

private:
    using Map = std::unordered_map<std::type_index, std::shared_ptr<void>>;
    static Map& Services();
};

}  // namespace game

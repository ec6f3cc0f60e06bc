#include "game/startup/ServiceLocator.h"

#include <algorithm>

namespace game {
std::vector<ServiceLocator::Entry>& ServiceLocator::Entries() {
    // Ends its entries newest first when the process ends, as Clear does.
    struct Ordered {
        std::vector<Entry> entries;
        ~Ordered() {
            while (!entries.empty()) {
                Entry last = std::move(entries.back());
                entries.pop_back();
            }
        }
    };
    static Ordered registry;
    return registry.entries;
}

const ServiceLocator::Entry* ServiceLocator::Find(std::type_index type) {
    const auto& entries = Entries();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; });
    return it == entries.end() ? nullptr : &*it;
}

void ServiceLocator::RemoveEntry(std::type_index type) {
    auto& entries = Entries();
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == type; });
    if (it == entries.end()) return;
    // Out of the list before it ends: its destructor may look services up.
    Entry removed = std::move(*it);
    entries.erase(it);
}

void ServiceLocator::Clear() {
    auto& entries = Entries();
    while (!entries.empty()) {
        Entry last = std::move(entries.back());
        entries.pop_back();
    }
}

}  // namespace game

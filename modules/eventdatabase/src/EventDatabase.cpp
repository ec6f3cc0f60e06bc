#include "qmodules/eventdatabase/EventDatabase.h"

#include <stdexcept>
#include <unordered_map>

#include "qmodules/events/IEventExtensions.h"

namespace qmodules::events {
namespace {

std::unordered_map<std::string, std::shared_ptr<EventDatabaseInstance>>& Instances() {
    static std::unordered_map<std::string, std::shared_ptr<EventDatabaseInstance>> m_instances;
    return m_instances;
}

}  // namespace

EventDatabase::EventDatabase(const std::string& id) {
    if (IsNullOrWhiteSpace(id)) throw std::invalid_argument("Please, pass in a valid id");
    std::shared_ptr<EventDatabaseInstance>& instance = Instances()[id];
    if (instance == nullptr) instance = std::make_shared<EventDatabaseInstance>(id);
    m_instance = instance;
}

void EventDatabase::ForgetInstances() { Instances().clear(); }

}  // namespace qmodules::events

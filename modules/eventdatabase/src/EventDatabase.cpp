/*
 * Maps each database id to one shared instance, held in a table that the engine context owns and
 * that is created at the first lookup.
 */
#include "qmodules/eventdatabase/EventDatabase.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/app/Context.h"
#include "qmodules/events/IEventExtensions.h"

namespace qmodules::events {
namespace {

// The instances by id, kept in the engine context: they live as long as it does.
struct EventDatabaseInstances {
    std::unordered_map<std::string, std::shared_ptr<EventDatabaseInstance>> m_instances;
};

std::unordered_map<std::string, std::shared_ptr<EventDatabaseInstance>>& Instances() {
    engine::Context& context = engine::Context::Current();
    auto* parked = context.Find<EventDatabaseInstances>();
    return (parked != nullptr ? *parked : context.Emplace<EventDatabaseInstances>()).m_instances;
}

}  // namespace

EventDatabase::EventDatabase(const std::string& id) {
    if (IsNullOrWhiteSpace(id)) throw std::invalid_argument("Please, pass in a valid id");
    // A reference to the map's slot, null for a new id. Should loading throw, the slot stays null
    // and the next construction tries again.
    std::shared_ptr<EventDatabaseInstance>& instance = Instances()[id];
    if (instance == nullptr) instance = std::make_shared<EventDatabaseInstance>(id);
    m_instance = instance;
}

}  // namespace qmodules::events

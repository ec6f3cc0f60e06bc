/*
 * Records a send in the database, then forwards it to the wrapped bus.
 */
#include "qmodules/eventdatabase/DatabasedEventBus.h"

#include "qmodules/events/IEventExtensions.h"

namespace qmodules::events {

void DatabasedEventBus::Record(std::string_view metaDataName) {
    m_database.Register(metaDataName);
    if (m_saveMode == DatabaseSaveMode::EverySend) m_database.Save();
}

void DatabasedEventBus::Send(const IEvent* event) {
    // Recorded before forwarding, so a listener that reads the database already finds this send
    // counted.
    if (event != nullptr) Record(IEventExtensions::GetDefaultName(*event));
    m_eventBus.Send(event);
}

void DatabasedEventBus::SendWithName(const IEvent* event, std::string_view name) {
    if (event != nullptr && !IsNullOrWhiteSpace(name)) {
        Record(IEventExtensions::GetMetaDataName(IEventExtensions::GetDefaultName(*event), name));
    }
    // Forwarded even when nothing was recorded, which leaves a null event or blank name to the
    // wrapped bus.
    m_eventBus.SendWithName(event, name);
}

}  // namespace qmodules::events

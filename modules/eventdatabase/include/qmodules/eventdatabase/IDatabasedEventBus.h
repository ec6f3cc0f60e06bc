#pragma once
// A bus that records its sends in an event database.

#include <string_view>

#include "qmodules/eventdatabase/EventMetaData.h"
#include "qmodules/eventdatabase/IEventDatabase.h"
#include "qmodules/events/EventType.h"
#include "qmodules/events/IEventBus.h"
#include "qmodules/events/IEventExtensions.h"

namespace qmodules::events {

/// A bus whose sends are counted in `database()`, under the full name of the event's type, or
/// that name, one blank and the send's name for a named send.
class IDatabasedEventBus : public IEventBus {
public:
    virtual IEventDatabase& database() = 0;

    /// The counts of sends of T (with no name: the unnamed sends; with a name: those sent under it).
    template <class T>
    EventMetaData GetMetaData(std::string_view eventName = {}) {
        return database().GetMetaData(IEventExtensions::GetMetaDataName(EventTypeOf<T>().FullName(), eventName));
    }

    template <class T>
    void ResetMetaData(std::string_view eventName = {}) {
        database().ResetMetaData(IEventExtensions::GetMetaDataName(EventTypeOf<T>().FullName(), eventName));
    }
};

}  // namespace qmodules::events

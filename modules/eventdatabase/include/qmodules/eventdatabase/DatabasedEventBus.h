#pragma once
// A bus wrapper that records every send in an event database before passing it on.

#include "qmodules/eventdatabase/IDatabasedEventBus.h"
#include "qmodules/events/IEventBus.h"

namespace qmodules::events {

/// When the database writes what a send recorded.
enum class DatabaseSaveMode {
    /// After every recorded send: nothing is lost to a kill, at the price of a disk write per send.
    EverySend,
    /// When the owner calls `database().Save()` (at a pause, on a timer): sends cost a count.
    ByOwner,
};

/// Counts every send in `database()`, then hands it to the wrapped bus; the listener operations go
/// to the wrapped bus unchanged. A null event or a blank send name is neither counted nor sent.
/// Both the bus and the database must outlive the wrapper.
///
///     EventDatabase database("Progress");
///     DatabasedEventBus bus(EventBus::singleton(), database);
///     bus.Send(LevelWonEvent{});
///     bus.GetMetaData<LevelWonEvent>().registerCount();
class DatabasedEventBus : public IDatabasedEventBus {
public:
    DatabasedEventBus(IEventBus& eventBus, IEventDatabase& database,
                      DatabaseSaveMode saveMode = DatabaseSaveMode::EverySend)
        : m_eventBus(eventBus), m_database(database), m_saveMode(saveMode) {}

    using IEventBus::Send;
    using IEventBus::SendWithName;
    void Send(const IEvent* event) override;
    void SendWithName(const IEvent* event, std::string_view name) override;

    IEventDatabase& database() override { return m_database; }
    IEventBus& eventBus() { return m_eventBus; }

protected:
    void AddRegistration(const Registration& registration) override { AddRegistrationTo(m_eventBus, registration); }
    void RemoveRegistration(const Registration& registration) override {
        RemoveRegistrationFrom(m_eventBus, registration);
    }

private:
    void Record(std::string_view metaDataName);

    IEventBus& m_eventBus;
    IEventDatabase& m_database;
    DatabaseSaveMode m_saveMode;
};

}  // namespace qmodules::events

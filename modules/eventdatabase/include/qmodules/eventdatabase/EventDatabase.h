#pragma once
// An event database by id: every EventDatabase made with one id shares one instance.

#include <memory>
#include <string>

#include "qmodules/eventdatabase/EventDatabaseInstance.h"
#include "qmodules/eventdatabase/IEventDatabase.h"

namespace qmodules::events {

/// The database of an id, kept in the stored settings under "EVENT_DATABASE_" + id. Two
/// `EventDatabase` objects with the same id see the same entries: the instance behind an id is
/// made (and read from the stored settings) at its first use and lives as long as the engine
/// context (`engine::Context`), for a game the whole run; a fresh context reads the stored
/// settings again, as a restart would. Databases made before keep the instance they had.
///
///     EventDatabase progress("Progress");
///     progress.Register("Tutorial.Finished");
///     progress.Save();
///     if (progress.GetMetaData("Tutorial.Finished").hasBeenRegistered()) { ... }
class EventDatabase : public IEventDatabase {
public:
    /// Throws `std::invalid_argument` ("Please, pass in a valid id") for a blank id.
    explicit EventDatabase(const std::string& id);

    const std::string& id() const override { return m_instance->id(); }
    void Register(std::string_view eventName) override { m_instance->Register(eventName); }
    EventMetaData GetMetaData(std::string_view eventName) override { return m_instance->GetMetaData(eventName); }
    void ResetMetaData(std::string_view eventName) override { m_instance->ResetMetaData(eventName); }
    const std::vector<std::string>& GetAllRegisteredEvents() override { return m_instance->GetAllRegisteredEvents(); }
    void Save() override { m_instance->Save(); }
    void ResetAllMetaData() override { m_instance->ResetAllMetaData(); }

private:
    std::shared_ptr<EventDatabaseInstance> m_instance;
};

}  // namespace qmodules::events

#pragma once
// A settings asset naming an event database by its id.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/LoadResult.h"
#include "qmodules/eventdatabase/EventDatabase.h"
#include "qmodules/eventdatabase/IEventDatabase.h"

namespace qmodules::events {

/// The event database of the authored id `m_id`; every operation goes to an `EventDatabase` of
/// that id, made at first use (so a blank id throws there, not when the asset loads).
///
/// The asset is a JSON object such as `{"m_id": "Progress"}`.
class ScriptableEventDatabase : public IEventDatabase {
public:
    explicit ScriptableEventDatabase(std::string id = {}) : m_id(std::move(id)) {}

    /// The asset at `resourcePath`, read at its first load and shared afterwards (for as long as the
    /// engine context lives).
    static engine::LoadResult<std::shared_ptr<ScriptableEventDatabase>> Load(std::string_view resourcePath);

    const std::string& id() const override { return m_id; }
    void Register(std::string_view eventName) override { Database().Register(eventName); }
    EventMetaData GetMetaData(std::string_view eventName) override { return Database().GetMetaData(eventName); }
    void ResetMetaData(std::string_view eventName) override { Database().ResetMetaData(eventName); }
    const std::vector<std::string>& GetAllRegisteredEvents() override { return Database().GetAllRegisteredEvents(); }
    void Save() override { Database().Save(); }
    void ResetAllMetaData() override { Database().ResetAllMetaData(); }

private:
    EventDatabase& Database();

    std::string m_id;
    std::optional<EventDatabase> m_cachedDatabase;
};

}  // namespace qmodules::events

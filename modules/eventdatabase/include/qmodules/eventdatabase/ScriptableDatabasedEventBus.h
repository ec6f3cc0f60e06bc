#pragma once
// A settings asset joining a bus asset and a database asset into a recording bus.

#include <memory>
#include <optional>
#include <string_view>

#include "engine/assets/LoadResult.h"
#include "qmodules/eventdatabase/DatabasedEventBus.h"
#include "qmodules/eventdatabase/ScriptableEventBus.h"
#include "qmodules/eventdatabase/ScriptableEventDatabase.h"

namespace qmodules::events {

/// A `DatabasedEventBus` over the authored bus asset `m_eventBus` and database asset
/// `m_database`, made at first use; every operation goes to it (sends are saved as they happen).
///
/// The asset is a JSON object naming the two assets by resource path:
/// `{"m_eventBus": "Events/UiBus", "m_database": "Events/ProgressDatabase"}`.
class ScriptableDatabasedEventBus : public IDatabasedEventBus {
public:
    ScriptableDatabasedEventBus(std::shared_ptr<ScriptableEventDatabase> database,
                                std::shared_ptr<ScriptableEventBus> eventBus);

    /// The asset at `resourcePath` with the assets it names, read at its first load and shared
    /// afterwards. Fails when either named asset cannot be loaded.
    static engine::LoadResult<std::shared_ptr<ScriptableDatabasedEventBus>> Load(std::string_view resourcePath);

    using IEventBus::Send;
    using IEventBus::SendWithName;
    void Send(const IEvent* event) override { Bus().Send(event); }
    void SendWithName(const IEvent* event, std::string_view name) override { Bus().SendWithName(event, name); }
    IEventDatabase& database() override { return *m_database; }

protected:
    void AddRegistration(const Registration& registration) override { AddRegistrationTo(Bus(), registration); }
    void RemoveRegistration(const Registration& registration) override { RemoveRegistrationFrom(Bus(), registration); }

private:
    DatabasedEventBus& Bus();

    std::shared_ptr<ScriptableEventDatabase> m_database;
    std::shared_ptr<ScriptableEventBus> m_eventBus;
    std::optional<DatabasedEventBus> m_cachedPocoVersion;
};

}  // namespace qmodules::events

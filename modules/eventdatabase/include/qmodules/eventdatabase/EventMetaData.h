#pragma once
// One entry of an event database: how often an event (or one named send of it) was sent, and when
// last.

#include <cstdint>
#include <optional>
#include <string>

#include "qmodules/eventdatabase/EventTime.h"

namespace qmodules::events {

/// The counts kept for one metadata name (see `IEventExtensions::GetMetaDataName`).
class EventMetaData {
public:
    EventMetaData() = default;
    explicit EventMetaData(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    /// How many times it was sent since the database began or was last reset.
    std::int32_t registerCount() const { return m_registerCount; }
    bool hasBeenRegistered() const { return m_registerCount > 0; }
    /// The time of the last send, in universal time; empty until the first send.
    const std::optional<EventTime>& lastRegister() const { return m_lastRegisterTime; }

    /// "name = '<name>' | registerCount = '<count>' | lastRegister = '<time>'", the time as in
    /// `event_time::ToText`, empty when there is none.
    std::string ToString() const;

private:
    friend class EventDatabaseInstance;

    std::string m_name;
    std::int32_t m_registerCount = 0;
    /// The stored form of the last send time, brought up to date just before each save.
    std::int64_t m_lastRegister = 0;
    std::optional<EventTime> m_lastRegisterTime;
};

}  // namespace qmodules::events

#pragma once
// What an event database offers: counts and last-send times by metadata name, kept on the device.

#include <string>
#include <string_view>
#include <vector>

#include "qmodules/eventdatabase/EventMetaData.h"

namespace qmodules::events {

/// A persistent per-device record of sends. Names must not be blank: the operations that take a
/// name throw `std::invalid_argument` ("The name of an event can't be null or empty") for one.
class IEventDatabase {
public:
    virtual ~IEventDatabase() = default;

    virtual const std::string& id() const = 0;
    /// Counts one send of `eventName` at the present time.
    virtual void Register(std::string_view eventName) = 0;
    /// The entry of `eventName` as it stands (count 0 and no time for a name never sent).
    virtual EventMetaData GetMetaData(std::string_view eventName) = 0;
    /// Zeroes the entry of `eventName`, if there is one.
    virtual void ResetMetaData(std::string_view eventName) = 0;
    /// The names sent at least once since they were last reset.
    virtual const std::vector<std::string>& GetAllRegisteredEvents() = 0;
    /// Writes the entries to the stored settings and the stored settings to disk, when anything
    /// changed since the last save.
    virtual void Save() = 0;
    /// Zeroes every entry and removes the database from disk at once.
    virtual void ResetAllMetaData() = 0;

protected:
    IEventDatabase() = default;
    IEventDatabase(const IEventDatabase&) = default;
    IEventDatabase& operator=(const IEventDatabase&) = default;
};

}  // namespace qmodules::events

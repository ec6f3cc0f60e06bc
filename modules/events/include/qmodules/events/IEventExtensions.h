#pragma once
// Names of events: the explicit name of a pending named send, else the type's full name.

#include <cstddef>
#include <string>
#include <string_view>

#include "qmodules/events/IEvent.h"

namespace qmodules::events {

/// Operations on events about their names. The table of explicit names is shared by every bus.
struct IEventExtensions {
    /// Gives `event` an explicit name, replacing any it had. The table knows the event by its
    /// address, so whoever sets a name removes it before the event is destroyed; the bus does so
    /// when a named send's delivery ends.
    static void SetName(const IEvent& event, std::string_view name);

    /// The explicit name if the event has one, else its default name.
    static std::string GetName(const IEvent& event);

    /// The full name of the event's dynamic type, namespace path and type name joined by dots.
    static const std::string& GetDefaultName(const IEvent& event);

    /// Forgets the explicit name of `event`, if it has one.
    static void RemoveName(const IEvent& event) {
        if (m_explicitNameCount != 0) {
            RemoveExplicitName(event);
        }
    }

    /// As GetName, without a copy; valid until any explicit name is set or removed.
    static std::string_view GetNameView(const IEvent& event);

    /// The name an event database counts sends under: `typeName` alone when `eventName` is blank,
    /// else `typeName`, one blank and `eventName`.
    static std::string GetMetaDataName(std::string_view typeName, std::string_view eventName);
    /// The metadata name of the event as it is being sent now: its default name, or its default
    /// name and its explicit name when it has one that differs.
    static std::string GetMetaDataName(const IEvent& event);

private:
    static void RemoveExplicitName(const IEvent& event);

    // Lets a send of an unnamed event skip the table.
    static inline std::size_t m_explicitNameCount = 0;
};

/// True for a name the bus ignores: empty or made only of white space.
bool IsNullOrWhiteSpace(std::string_view text);

}  // namespace qmodules::events

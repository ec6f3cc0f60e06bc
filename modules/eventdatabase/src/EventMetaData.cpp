/*
 * Renders one event's record as a single line of text, with nothing between the last quotes when
 * no time is set.
 */
#include "qmodules/eventdatabase/EventMetaData.h"

namespace qmodules::events {

std::string EventMetaData::ToString() const {
    const std::string time = m_lastRegisterTime ? event_time::ToText(*m_lastRegisterTime) : std::string();
    return "name = '" + m_name + "' | registerCount = '" + std::to_string(m_registerCount) + "' | lastRegister = '" +
           time + "'";
}

}  // namespace qmodules::events

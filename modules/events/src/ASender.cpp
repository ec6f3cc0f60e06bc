/*
 * Sends an event under a temporary name, which is set before Send runs and taken away once Send
 * returns.
 */
#include "qmodules/events/ASender.h"

#include "qmodules/events/IEventExtensions.h"

namespace qmodules::events {

void ASender::SendWithName(const IEvent* event, std::string_view name) {
    if (event == nullptr || IsNullOrWhiteSpace(name)) {
        return;
    }
    IEventExtensions::SetName(*event, name);
    Send(event);
    IEventExtensions::RemoveName(*event);
}

}  // namespace qmodules::events

/*
 * Keeps a diary with one line for each completed event and shows the latest ones, or a placeholder
 * text while there are none. The event handler builds a line from the event's settings and stores
 * it, and Write then rebuilds the whole label from the stored entries.
 */
#include "game/ui/phone/DiaryDisplay.h"

#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/EventCompletedEvent.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/events/EventDisplay.h"
#include "qmodules/events/EventBus.h"

namespace game {

using qmodules::events::EventBus;
using qmodules::events::MakeCallback;

void DiaryDisplay::Start() {
    Write();
    _eventCompleted = EventBus::singleton().Subscribe(MakeCallback<&DiaryDisplay::OnEventCompletedEvent>(this));
}

void DiaryDisplay::OnEventCompletedEvent(const EventCompletedEvent& e) {
    const auto* config = ServiceLocator::Get<IConfigService>();
    const ConfigData* data = config != nullptr ? config->ConfigData() : nullptr;
    const EventsSettings* event = nullptr;
    if (data != nullptr) {
        for (const EventsSettings& candidate : data->eventsSettings) {
            if (candidate.eventId == e.EventId()) {
                event = &candidate;
                break;
            }
        }
    }
    // The number is the count of entries so far plus one, so old entries must stay in the list
    // even when they are no longer displayed.
    std::string line = "Day " + std::to_string(_entries.size() + 1);
    // An event not found in the settings still gets a line, such as "Day 3" alone.
    if (event != nullptr) {
        if (!event->eventDay.empty()) line += ", " + event->eventDay;
        line += ": " + *EventChoice::Of(*event, e.EventNum()).description;
    }
    _entries.push_back(std::move(line));
    Write();
}

void DiaryDisplay::Write() {
    auto* text = _diaryText.Get();
    if (text == nullptr) return;
    if (_entries.empty()) {
        text->SetText(_emptyText);
        return;
    }
    std::string lines;
    std::size_t written = 0;
    // Runs from newest to oldest: five entries with _maxLines at 3 show days 5, 4 and 3.
    for (auto it = _entries.rbegin(); it != _entries.rend() && written < _maxLines; ++it, ++written) {
        if (!lines.empty()) lines += '\n';
        lines += *it;
    }
    text->SetText(std::move(lines));
}

}  // namespace game

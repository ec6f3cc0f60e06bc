#pragma once
// The phone's diary: the choices made in this run, newest first.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "qmodules/events/Subscription.h"

namespace game {

class EventCompletedEvent;

/// Keeps one line per completed event ("Day 3, Wednesday: Finish every page before lunch") from
/// the moment the screen starts, and writes the newest `maxLines` into its text, newest first.
/// Put it on an object that stays active so that it hears every completion while the phone is
/// closed.
class DiaryDisplay : public engine::Component {
public:
    DiaryDisplay(engine::Ref<engine::ui::Text> diaryText, std::size_t maxLines, std::string emptyText)
        : _diaryText(std::move(diaryText)), _maxLines(maxLines), _emptyText(std::move(emptyText)) {}

    const std::vector<std::string>& Entries() const { return _entries; }

    void OnEventCompletedEvent(const EventCompletedEvent& e);

protected:
    void Start() override;

private:
    void Write();

    engine::Ref<engine::ui::Text> _diaryText;
    std::size_t _maxLines;
    std::string _emptyText;
    std::vector<std::string> _entries;
    qmodules::events::Subscription _eventCompleted;
};

}  // namespace game

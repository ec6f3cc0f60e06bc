/*
 * Attaches names to events without storing them in the events: a process-wide table maps an
 * event's address to its text. An event without an entry goes by its type's full name. Since the
 * address is the key, an entry must be removed before the event's memory is reused, or a later
 * event there would answer to the old name. The white-space test at the end decodes UTF-8 itself
 * and decides which names count as blank.
 */
#include "qmodules/events/IEventExtensions.h"

#include <vector>

namespace qmodules::events {

namespace {

// A slot whose event is null is free; it keeps its string so that the next name reuses the room.
struct NameSlot {
    const IEvent* event = nullptr;
    std::string name;
};

std::vector<NameSlot>& EventNames() {
    // Leaked: names may be read by static destructors that send events.
    static auto* const m_eventNames = [] {
        auto* table = new std::vector<NameSlot>();
        table->reserve(3);
        return table;
    }();
    return *m_eventNames;
}

NameSlot* FindSlot(const IEvent& event) {
    for (NameSlot& slot : EventNames()) {
        if (slot.event == &event) {
            return &slot;
        }
    }
    return nullptr;
}

}  // namespace

// Naming an event again overwrites its slot and leaves the count alone; only a newly taken slot
// raises it.
void IEventExtensions::SetName(const IEvent& event, std::string_view name) {
    NameSlot* slot = FindSlot(event);
    if (slot == nullptr) {
        for (NameSlot& candidate : EventNames()) {
            if (candidate.event == nullptr) {
                slot = &candidate;
                break;
            }
        }
        if (slot == nullptr) {
            slot = &EventNames().emplace_back();
        }
        slot->event = &event;
        ++m_explicitNameCount;
    }
    slot->name.assign(name);
}

std::string IEventExtensions::GetName(const IEvent& event) { return std::string(GetNameView(event)); }

// The view points into the table or the type's own name. Setting another name can move or
// overwrite the table's text, so use GetName to keep a copy.
std::string_view IEventExtensions::GetNameView(const IEvent& event) {
    // With no explicit names in use, the table search is skipped.
    if (m_explicitNameCount != 0) {
        if (const NameSlot* slot = FindSlot(event)) {
            return slot->name;
        }
    }
    return GetDefaultName(event);
}

const std::string& IEventExtensions::GetDefaultName(const IEvent& event) { return event.GetEventType().FullName(); }

std::string IEventExtensions::GetMetaDataName(std::string_view typeName, std::string_view eventName) {
    std::string name(typeName);
    if (!IsNullOrWhiteSpace(eventName)) {
        name += ' ';
        name += eventName;
    }
    return name;
}

// The type name stands alone unless the current name differs: type "game.Hit" named "boss" gives
// "game.Hit boss".
std::string IEventExtensions::GetMetaDataName(const IEvent& event) {
    const std::string& defaultName = GetDefaultName(event);
    const std::string_view current = GetNameView(event);
    return current == defaultName ? defaultName : GetMetaDataName(defaultName, current);
}

void IEventExtensions::RemoveExplicitName(const IEvent& event) {
    // The count drops only when a slot was found, so removing twice is harmless.
    if (NameSlot* slot = FindSlot(event)) {
        slot->event = nullptr;
        --m_explicitNameCount;
    }
}

namespace {

constexpr char32_t INVALID = 0xFFFD;

// Decodes one UTF-8 sequence at `at`; a malformed one reads as INVALID, which is no white space.
char32_t DecodeAt(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead < 0x80) {
        at += 1;
        return lead;
    }
    if ((lead >> 5) == 0x6) {
        length = 2;
    } else if ((lead >> 4) == 0xE) {
        length = 3;
    } else if ((lead >> 3) == 0x1E) {
        length = 4;
    } else {
        at += 1;
        return INVALID;
    }
    if (at + length > text.size()) {
        at += 1;
        return INVALID;
    }
    // The shift keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. The
    // bytes E3 80 80 start as 3 and end as 0x3000, a white space.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            at += 1;
            return INVALID;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += length;
    return code;
}

bool IsWhiteSpace(char32_t c) {
    // The Unicode White_Space characters.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

// Empty text counts as blank. Each decode advances at least one byte, so the loop ends.
bool IsNullOrWhiteSpace(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (!IsWhiteSpace(DecodeAt(text, at))) {
            return false;
        }
    }
    return true;
}

}  // namespace qmodules::events

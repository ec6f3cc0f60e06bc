/*
 * Keeps a run's place in the lists of needs and events, adds up badge progress and builds the
 * closing story. Completed events arrive over the bus and raise the progress of their badge, while
 * the two positions move only when a new need or event is reported as shown. CheckEndOfGame
 * compares the event position with the configured list and, past its end, sends a popup request
 * with the text and image choice drawn from the badges. The configuration is read afresh at each
 * query, and ResetForNewRun returns positions and badges to their start.
 */
#include "game/life/NeedsAndEventsService.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/life/BadgeEarnedEvent.h"
#include "game/life/EventCompletedEvent.h"
#include "game/ui/PopupRequest.h"
#include "qmodules/events/EventBus.h"

namespace game {

namespace {

// Badge amounts are fractions such as 0.03 + 0.84 + 0.03 whose float sum can land one rounding
// step under 0.9; a designer who makes picks add up to the threshold means the badge to be earned.
constexpr float EARNED_TOLERANCE = 1e-5f;

// Stops at the top of the range, since stepping past it would be signed overflow.
void Increment(std::int32_t& index) {
    if (index < std::numeric_limits<std::int32_t>::max()) ++index;
}

// Past the end the last record repeats: with three records, index 5 gives the third. A negative
// index gives the first, and only an empty list gives nullptr. The result points into the list, so
// it is valid only as long as the list is unchanged.
template <typename Record>
const Record* AtOrLast(const std::vector<Record>& list, std::int32_t index) {
    if (list.empty()) return nullptr;
    if (index < 0) return &list.front();
    return static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : &list.back();
}

// The text field of the record with this name, or nullptr when the record class has none.
const std::string* TextField(const EndGameSettings& record, std::string_view name) {
    const std::string* found = nullptr;
    EndGameSettings::VisitFields(record, [&](std::string_view fieldName, const auto& field) {
        // The visitor is compiled for each field type, so this must be a compile-time test: taking
        // the address of a field that is not a string would not compile.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            if (found == nullptr && fieldName == name) found = &field;
        }
    });
    return found;
}

}  // namespace

NeedsAndEventsService::NeedsAndEventsService(const IConfigService& configService,
                                             GameActionsService& gameActionsService)
    : _configService(configService), _gameActionsService(gameActionsService) {
    _eventCompleted = qmodules::events::EventBus::singleton().Subscribe(
        qmodules::events::MakeCallback<&NeedsAndEventsService::OnEventCompletedEvent>(this));
}

NeedsAndEventsService::~NeedsAndEventsService() = default;

const std::vector<EventsSettings>& NeedsAndEventsService::GetEventsSettings() const {
    // Static, so the returned reference stays valid when there is no configuration.
    static const std::vector<EventsSettings> none;
    const ConfigData* config = _configService.ConfigData();
    return config != nullptr ? config->eventsSettings : none;
}

const EventsSettings* NeedsAndEventsService::EventAt(std::int32_t index) const {
    return AtOrLast(GetEventsSettings(), index);
}

const EventsSettings* NeedsAndEventsService::GetCurrentEventSettings() const { return EventAt(_currentEvent); }

// On the last event this gives that same event again, because positions past the end fall back to
// the last record.
const EventsSettings* NeedsAndEventsService::GetNextEventSettings() const {
    return EventAt(_currentEvent == std::numeric_limits<std::int32_t>::max() ? _currentEvent : _currentEvent + 1);
}

const NeedsSettings* NeedsAndEventsService::GetCurrentNeedSettings() const {
    const ConfigData* config = _configService.ConfigData();
    return config != nullptr ? AtOrLast(config->needsSettings, _currentNeed) : nullptr;
}

void NeedsAndEventsService::NewEventShowed() { Increment(_currentEvent); }

void NeedsAndEventsService::NewNeedShowed() { Increment(_currentNeed); }

bool NeedsAndEventsService::IsEndOfGame() const {
    // With five events the positions 0 to 4 are in play and 5 is the end. An empty list counts as
    // ended from the start.
    return static_cast<std::size_t>(_currentEvent) >= GetEventsSettings().size();
}

void NeedsAndEventsService::OnEventCompletedEvent(const EventCompletedEvent& e) {
    // Taken before the amount is added, so the badge is announced only by the event that carries
    // it over the threshold. Going from 0.87 to 0.90 announces it; a later rise to 0.93 does not.
    const bool earnedBefore = IsBadgeEarned(e.BadgeId());
    _badgesProgress[e.BadgeId()] += e.BadgeIncreaseAmount();
    // Progress for None is added up like the rest but never announced.
    if (e.BadgeId() != BadgeId::None && !earnedBefore && IsBadgeEarned(e.BadgeId())) {
        qmodules::events::EventBus::singleton().Send(BadgeEarnedEvent(e.BadgeId()));
    }
}

float NeedsAndEventsService::BadgeProgress(BadgeId badgeId) const {
    auto it = _badgesProgress.find(badgeId);
    return it == _badgesProgress.end() ? 0.0f : it->second;
}

bool NeedsAndEventsService::IsBadgeEarned(BadgeId badgeId) const {
    auto it = _badgesProgress.find(badgeId);
    return it != _badgesProgress.end() && it->second >= BADGE_EARNED_PROGRESS - EARNED_TOLERANCE;
}

// The order is that of the enum members, not the order in which the badges were earned.
std::vector<BadgeId> NeedsAndEventsService::EarnedBadges() const {
    std::vector<BadgeId> earned;
    for (const auto& [member, name] : EnumMembers<BadgeId>::members) {
        if (member != BadgeId::None && IsBadgeEarned(member)) earned.push_back(member);
    }
    return earned;
}

// Nothing records that the request was sent, so each call after the last event sends another.
void NeedsAndEventsService::CheckEndOfGame() {
    if (!IsEndOfGame()) return;
    PopupMetadata metadata;
    metadata.emplace(std::string(END_TEXT_KEY), GetEndGameText());
    metadata.emplace(std::string(END_IMAGE_KEY), IsEndImageBeach());
    qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::EndGame, true, std::move(metadata)));
}

// The list of used badges is carried from part to part, so a badge that has told one part is not
// picked for a later one. A part with no fitting record adds nothing to the story.
std::string NeedsAndEventsService::GetEndGameText() const {
    const ConfigData* config = _configService.ConfigData();
    if (config == nullptr) return {};
    std::vector<BadgeId> usedBadges;
    std::string story;
    for (int i = 1; i <= END_STORY_PARTS; ++i) {
        story += GetPartText(config->endGameSettings, "part" + std::to_string(i), usedBadges);
    }
    return story;
}

// The first record that has a text for the part and a usable badge wins, so the order of the
// records is their priority.
std::string NeedsAndEventsService::GetPartText(const std::vector<EndGameSettings>& settings, std::string_view partName,
                                               std::vector<BadgeId>& usedBadges) const {
    // Whether the record class has such a text field does not depend on the record.
    if (TextField(EndGameSettings{}, partName) == nullptr) return {};
    for (const EndGameSettings& record : settings) {
        const std::string* text = TextField(record, partName);
        if (text == nullptr || text->empty()) continue;
        // The first part is exempt and takes the first record with a text, earned badge or not.
        // Its badge is still marked as used below, so a record for the same badge is passed over
        // in part two.
        if (partName != "part1" && !CanUseThisBadge(record.badgeId, usedBadges)) continue;
        if (record.badgeId != BadgeId::None) usedBadges.push_back(record.badgeId);
        return *text;
    }
    return {};
}

// None stands for a text tied to no badge, so it fits at any time and may be used repeatedly.
bool NeedsAndEventsService::CanUseThisBadge(BadgeId badgeId, const std::vector<BadgeId>& usedBadges) const {
    if (badgeId == BadgeId::None) return true;
    return std::find(usedBadges.begin(), usedBadges.end(), badgeId) == usedBadges.end() && IsBadgeEarned(badgeId);
}

bool NeedsAndEventsService::IsEndImageBeach() const { return IsBadgeEarned(BadgeId::Beach); }

// The bus subscription is kept, so the next run's events are counted without subscribing again.
void NeedsAndEventsService::ResetForNewRun() {
    _badgesProgress.clear();
    _currentNeed = 0;
    _currentEvent = 0;
}

}  // namespace game

/*
 * Describes one event as shared text and a reward, followed by two parallel blocks of fields, one
 * for choice A and one for choice B. Each block has a description, up to three required elements,
 * one badge with its progress, and two stat changes. VisitFields passes all of them to a visitor
 * as key and reference pairs, so it is the one place that links text keys to members.
 */
#pragma once
// One life event with its two choices (tab "eventsSettings", in the order they are met).

#include <cstdint>
#include <string>

#include "game/config/BadgeId.h"
#include "game/config/EventId.h"
#include "game/config/GridElementId.h"
#include "game/config/StatId.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

class EventsSettings : public qmodules::config::ConfigRecord<EventsSettings> {
public:
    game::EventId eventId = game::EventId::None;
    /// Weekday label shown with the event.
    std::string eventDay;
    std::string characterDescription;
    std::string eventDescription;
    // Belongs to the event as a whole: neither choice has a currency field of its own.
    std::int32_t currencyReward = 0;

    std::string choiceADescription;
    // Three separate slots rather than a list; a slot that stays None names no element, so a
    // choice with one requirement fills one slot and leaves two at None.
    game::GridElementId choiceARequiredGridElementId = game::GridElementId::None;
    game::GridElementId choiceARequiredGridElementId2 = game::GridElementId::None;
    game::GridElementId choiceARequiredGridElementId3 = game::GridElementId::None;
    game::BadgeId choiceABadge = game::BadgeId::None;
    /// Badge progress added; 1.0 is a full badge.
    float choiceABadgePercentage = 0.0f;
    // Each stat id is paired with the amount declared right after it, so the two must be set
    // together; the defaults are None and zero.
    game::StatId choiceAStatId1 = game::StatId::None;
    /// Stat change; 1.0 is a full bar.
    float choiceAStatId1Amount = 0.0f;
    game::StatId choiceAStatId2 = game::StatId::None;
    float choiceAStatId2Amount = 0.0f;

    // Choice B mirrors choice A field by field, with the same units: a badge percentage of 0.25 is
    // a quarter of a badge, and a stat amount of 0.25 a quarter of a bar.
    std::string choiceBDescription;
    game::GridElementId choiceBRequiredGridElementId = game::GridElementId::None;
    game::GridElementId choiceBRequiredGridElementId2 = game::GridElementId::None;
    game::GridElementId choiceBRequiredGridElementId3 = game::GridElementId::None;
    game::BadgeId choiceBBadge = game::BadgeId::None;
    float choiceBBadgePercentage = 0.0f;
    game::StatId choiceBStatId1 = game::StatId::None;
    float choiceBStatId1Amount = 0.0f;
    game::StatId choiceBStatId2 = game::StatId::None;
    float choiceBStatId2Amount = 0.0f;

    // Self may be const or mutable, and the visitor must accept strings, integers, floats and the
    // identifier enumerations. A field added to one choice normally needs its twin in the other
    // and a visit line for each.
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("eventId", self.eventId);
        visit("eventDay", self.eventDay);
        visit("characterDescription", self.characterDescription);
        visit("eventDescription", self.eventDescription);
        visit("currencyReward", self.currencyReward);
        visit("choiceADescription", self.choiceADescription);
        visit("choiceARequiredGridElementId", self.choiceARequiredGridElementId);
        visit("choiceARequiredGridElementId2", self.choiceARequiredGridElementId2);
        visit("choiceARequiredGridElementId3", self.choiceARequiredGridElementId3);
        visit("choiceABadge", self.choiceABadge);
        visit("choiceABadgePercentage", self.choiceABadgePercentage);
        visit("choiceAStatId1", self.choiceAStatId1);
        visit("choiceAStatId1Amount", self.choiceAStatId1Amount);
        visit("choiceAStatId2", self.choiceAStatId2);
        visit("choiceAStatId2Amount", self.choiceAStatId2Amount);
        visit("choiceBDescription", self.choiceBDescription);
        visit("choiceBRequiredGridElementId", self.choiceBRequiredGridElementId);
        visit("choiceBRequiredGridElementId2", self.choiceBRequiredGridElementId2);
        visit("choiceBRequiredGridElementId3", self.choiceBRequiredGridElementId3);
        visit("choiceBBadge", self.choiceBBadge);
        visit("choiceBBadgePercentage", self.choiceBBadgePercentage);
        visit("choiceBStatId1", self.choiceBStatId1);
        visit("choiceBStatId1Amount", self.choiceBStatId1Amount);
        visit("choiceBStatId2", self.choiceBStatId2);
        visit("choiceBStatId2Amount", self.choiceBStatId2Amount);
    }
};

}  // namespace game

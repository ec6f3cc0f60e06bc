/*
 * Holds one end-story record, a badge id with nine text parts, and hands each field to a
 * caller-supplied visitor under a fixed key.
 */
#pragma once
// Pieces of the end story chosen by a badge (tab "endGameSettings").

#include <string>

#include "game/config/BadgeId.h"
#include "qmodules/config/ConfigRecord.h"

namespace game {

class EndGameSettings : public qmodules::config::ConfigRecord<EndGameSettings> {
public:
    game::BadgeId badgeId = game::BadgeId::None;
    std::string part1;
    std::string part2;
    std::string part3;
    std::string part4;
    std::string part5;
    std::string part6;
    std::string part7;
    std::string part8;
    std::string part9;

    // Self is deduced, so one field list serves const and mutable records alike. A new part needs
    // its own line here, or visitors never see it.
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("badgeId", self.badgeId);
        visit("part1", self.part1);
        visit("part2", self.part2);
        visit("part3", self.part3);
        visit("part4", self.part4);
        visit("part5", self.part5);
        visit("part6", self.part6);
        visit("part7", self.part7);
        visit("part8", self.part8);
        visit("part9", self.part9);
    }
};

}  // namespace game

/*
 * Pairs sparse, fixed badge numbers with a compile-time table of their names, so adding, removing
 * or renaming a badge means changing both the enum and the table.
 */
#pragma once
// Badges earned by the character's choices; some numbers are shared with StatId.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Stored in configuration texts as these numbers; None (0) means no value is set.
enum class BadgeId : std::int32_t {
    None = 0,
    // Each value is explicit, so reordering these lines is harmless, but a changed number no
    // longer matches texts that hold the old one.
    DiligentAchiever = 982474,
    SocialButterfly = 652345,
    TeamPlayer = 563554,
    IndependentThinker = 673342,
    PartyLegend = 254624,
    WellnessGuru = 763456,
    LoyalFriend = 845646,
    WorkLifeBalancer = 535354,
    // One below WellnessGuru (763456), so a single mistyped digit can still give a valid badge.
    HopelessRomantic = 763455,
    Trendsetter = 847565,
    SereneDreamer = 543324,
    Influencer = 847665,
    FashionDesigner = 645435,
    Dog = 763546,
    Cat = 842452,
    Beach = 954872,
    City = 954724,
};

template <>
struct EnumMembers<BadgeId> {
    static constexpr std::string_view typeName = "BadgeId";
    // 18 is None plus 17 badges. A larger size without a new row still compiles and leaves an
    // extra element of value 0 with an empty name; a row too many does not compile.
    static constexpr std::array<std::pair<BadgeId, std::string_view>, 18> members{{
        {BadgeId::None, "None"},
        {BadgeId::DiligentAchiever, "DiligentAchiever"},
        {BadgeId::SocialButterfly, "SocialButterfly"},
        {BadgeId::TeamPlayer, "TeamPlayer"},
        {BadgeId::IndependentThinker, "IndependentThinker"},
        {BadgeId::PartyLegend, "PartyLegend"},
        {BadgeId::WellnessGuru, "WellnessGuru"},
        {BadgeId::LoyalFriend, "LoyalFriend"},
        {BadgeId::WorkLifeBalancer, "WorkLifeBalancer"},
        {BadgeId::HopelessRomantic, "HopelessRomantic"},
        {BadgeId::Trendsetter, "Trendsetter"},
        {BadgeId::SereneDreamer, "SereneDreamer"},
        {BadgeId::Influencer, "Influencer"},
        {BadgeId::FashionDesigner, "FashionDesigner"},
        {BadgeId::Dog, "Dog"},
        {BadgeId::Cat, "Cat"},
        {BadgeId::Beach, "Beach"},
        {BadgeId::City, "City"},
    }};
};

}  // namespace game

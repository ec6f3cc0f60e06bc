/*
 * Defines the board element identifiers and the name table through which the generic enum helpers
 * translate between number and text. Records such as recipes, needs and generators hold the enum
 * value, while game action filters hold the member name as a string, so both the number and the
 * spelling act as keys. The enum and the table repeat the same list and have to be changed
 * together.
 */
#pragma once
// Board elements; the member names are also used as text by game actions.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "game/config/ConfigEnum.h"

namespace game {

/// Stored in configuration texts as these numbers; None (0) means no value is set. The numbers
/// are part of the file format, irregular ones included (seven digits for Active_Lv1_Beach and
/// Active_Lv2_City, five for Professional_Lv6_Binder), and so are the spellings of the names.
enum class GridElementId : std::int32_t {
    // The numbers carry no order or level: Food_Lv3_Pizza (653544) is smaller than
    // Food_Lv2_Sandwitch (754775), so comparing values says nothing about which element ranks
    // higher.
    None = 0,
    // The four plain items share their numbers with GridCellState: 793133 is RedItem here and Open
    // there. A bare number therefore identifies a member only together with its enumeration.
    RedItem = 793133,
    BlueItem = 653456,
    GreenItem = 765354,
    YellowItem = 863565,
    RedGenerator = 413432,
    Personal_Generator = 654747,
    Professional_Generator = 745744,
    Food_Lv1_Bread = 634634,
    Food_Lv2_Sandwitch = 754775,
    Food_Lv3_Pizza = 653544,
    Food_Lv4_Sushi = 879957,
    // Differs from GreenItem (765354) only in the last digit, so a one-digit slip in a text still
    // gives a defined member and IsDefined does not notice it.
    Food_Lv5_Salmon = 765356,
    Food_Lv6_Homar = 763764,
    Food_Lv7_Fancy = 735445,
    Active_Lv1_Beach = 7646356,
    Active_Lv2_City = 7643367,
    Active_Lv3_Running = 894355,
    Active_Lv4_Date = 846848,
    Active_Lv5_Party = 736574,
    Professional_Lv1_SingleSheet = 753245,
    Professional_Lv2_MultipleSheets = 452784,
    Professional_Lv3_PaperBlock = 753564,
    Professional_Lv4_NoteBook = 456254,
    Professional_Lv5_PileNoteBook = 873754,
    Professional_Lv6_Binder = 69582,
    ProfessionalBonus_Lv1_Phone = 894725,
    ProfessionalBonus_Lv2_Tablet = 836483,
    ProfessionalBonus_Lv3_Laptop = 591372,
};

// Providing `members` is what makes GridElementId satisfy ConfigEnumeration; without this
// specialisation the helper templates would not accept it.
template <>
struct EnumMembers<GridElementId> {
    static constexpr std::string_view typeName = "GridElementId";
    // Holds None and the 28 elements. Names are matched exactly, so "Food_Lv2_Sandwitch" parses
    // while "Food_Lv2_Sandwich" makes TryParseEnum return false and leave its output untouched.
    // "None" is a pair as well, so IsDefined is true for it, and code that needs a real element
    // has to test for None separately.
    static constexpr std::array<std::pair<GridElementId, std::string_view>, 29> members{{
        {GridElementId::None, "None"},
        {GridElementId::RedItem, "RedItem"},
        {GridElementId::BlueItem, "BlueItem"},
        {GridElementId::GreenItem, "GreenItem"},
        {GridElementId::YellowItem, "YellowItem"},
        {GridElementId::RedGenerator, "RedGenerator"},
        {GridElementId::Personal_Generator, "Personal_Generator"},
        {GridElementId::Professional_Generator, "Professional_Generator"},
        {GridElementId::Food_Lv1_Bread, "Food_Lv1_Bread"},
        {GridElementId::Food_Lv2_Sandwitch, "Food_Lv2_Sandwitch"},
        {GridElementId::Food_Lv3_Pizza, "Food_Lv3_Pizza"},
        {GridElementId::Food_Lv4_Sushi, "Food_Lv4_Sushi"},
        {GridElementId::Food_Lv5_Salmon, "Food_Lv5_Salmon"},
        {GridElementId::Food_Lv6_Homar, "Food_Lv6_Homar"},
        {GridElementId::Food_Lv7_Fancy, "Food_Lv7_Fancy"},
        {GridElementId::Active_Lv1_Beach, "Active_Lv1_Beach"},
        {GridElementId::Active_Lv2_City, "Active_Lv2_City"},
        {GridElementId::Active_Lv3_Running, "Active_Lv3_Running"},
        {GridElementId::Active_Lv4_Date, "Active_Lv4_Date"},
        {GridElementId::Active_Lv5_Party, "Active_Lv5_Party"},
        {GridElementId::Professional_Lv1_SingleSheet, "Professional_Lv1_SingleSheet"},
        {GridElementId::Professional_Lv2_MultipleSheets, "Professional_Lv2_MultipleSheets"},
        {GridElementId::Professional_Lv3_PaperBlock, "Professional_Lv3_PaperBlock"},
        {GridElementId::Professional_Lv4_NoteBook, "Professional_Lv4_NoteBook"},
        {GridElementId::Professional_Lv5_PileNoteBook, "Professional_Lv5_PileNoteBook"},
        {GridElementId::Professional_Lv6_Binder, "Professional_Lv6_Binder"},
        {GridElementId::ProfessionalBonus_Lv1_Phone, "ProfessionalBonus_Lv1_Phone"},
        {GridElementId::ProfessionalBonus_Lv2_Tablet, "ProfessionalBonus_Lv2_Tablet"},
        {GridElementId::ProfessionalBonus_Lv3_Laptop, "ProfessionalBonus_Lv3_Laptop"},
    }};
};

}  // namespace game

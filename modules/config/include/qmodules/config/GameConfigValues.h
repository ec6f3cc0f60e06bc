/*
 * Stamps out one named class per value type from a single macro, first for single values and then
 * for lists of the same types. Each class adds nothing of its own: behaviour and constructors come
 * from the AGameConfigValue instantiation it derives from.
 */
#pragma once
// The kinds of configuration-bound values, one per value type.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "qmodules/config/AGameConfigValue.h"
#include "qmodules/config/Duration.h"
#include "qmodules/config/Vec4.h"

namespace qmodules::config {

// The final semicolon is left to each use. Type is one macro argument, so a type with a bare
// comma, such as std::map<int, float>, would split in two and needs an alias first.
#define QMODULES_CONFIG_VALUE_KIND(Name, Type)          \
    class Name : public AGameConfigValue<Type> {        \
    public:                                             \
        using AGameConfigValue<Type>::AGameConfigValue; \
    }

QMODULES_CONFIG_VALUE_KIND(GameConfigString, std::string);
QMODULES_CONFIG_VALUE_KIND(GameConfigInt, std::int32_t);
// Whole numbers above 2147483647, such as 3000000000, fit here but not in the 32-bit kind.
QMODULES_CONFIG_VALUE_KIND(GameConfigLong, std::int64_t);
QMODULES_CONFIG_VALUE_KIND(GameConfigFloat, float);
QMODULES_CONFIG_VALUE_KIND(GameConfigDouble, double);
QMODULES_CONFIG_VALUE_KIND(GameConfigBool, bool);
QMODULES_CONFIG_VALUE_KIND(GameConfigDuration, Duration);
QMODULES_CONFIG_VALUE_KIND(GameConfigVector2, engine::Vec2);
QMODULES_CONFIG_VALUE_KIND(GameConfigVector3, engine::Vec3);
QMODULES_CONFIG_VALUE_KIND(GameConfigVector4, Vec4);

QMODULES_CONFIG_VALUE_KIND(GameConfigStringList, std::vector<std::string>);
QMODULES_CONFIG_VALUE_KIND(GameConfigIntList, std::vector<std::int32_t>);
QMODULES_CONFIG_VALUE_KIND(GameConfigLongList, std::vector<std::int64_t>);
QMODULES_CONFIG_VALUE_KIND(GameConfigFloatList, std::vector<float>);
QMODULES_CONFIG_VALUE_KIND(GameConfigDoubleList, std::vector<double>);
// std::vector<bool> packs its elements, so generic code cannot bind a bool& to one.
QMODULES_CONFIG_VALUE_KIND(GameConfigBoolList, std::vector<bool>);
QMODULES_CONFIG_VALUE_KIND(GameConfigDurationList, std::vector<Duration>);
QMODULES_CONFIG_VALUE_KIND(GameConfigVector2List, std::vector<engine::Vec2>);
QMODULES_CONFIG_VALUE_KIND(GameConfigVector3List, std::vector<engine::Vec3>);
QMODULES_CONFIG_VALUE_KIND(GameConfigVector4List, std::vector<Vec4>);

#undef QMODULES_CONFIG_VALUE_KIND

}  // namespace qmodules::config

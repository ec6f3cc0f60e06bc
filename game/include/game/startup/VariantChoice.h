#pragma once
// Which configuration variant a start plays, when the command line has a say in it.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// Prepares the stored variant before the configuration is read, in the default stored
/// settings (open them first). A `variant` named must be in the variant list (the name becomes
/// part of a resource path) and is stored. Otherwise, with a `seed`, a data folder that has no
/// variant yet gets one drawn by weight with that seed, so that a seeded start replays; the
/// stored one stays. Answers why the start cannot go on: a name not in the list, or (with
/// `failWithoutDraw`) no variant drawn.
std::optional<std::string> ChooseVariant(const std::string& variant, std::optional<std::uint64_t> seed,
                                         bool failWithoutDraw);

}  // namespace game

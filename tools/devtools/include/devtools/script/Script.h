#pragma once
// Input scripts: a small line-based language that plays the game through the pointer.
//
// One command a line; blank lines and lines starting with '#' are skipped:
//   press X Y | move X Y | release X Y     the pointer at screen pixel (X, Y), then one frame
//   tap-cell C R                           press and release on cell (column C, row R)
//   drag-cell C1 R1 C2 R2                  press on one cell, move to the other, release there
//   tap NAME                               press and release on the named interface object shown
//   wait SECONDS                           run frames until that much game time has passed
//   frames N                               run N frames
//   dump                                   print the game state as one line of JSON

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class ScriptCommandKind { Press, Move, Release, TapCell, DragCell, Tap, Wait, Frames, Dump };

/// One parsed line: its kind, its line number (from 1) and its arguments in order.
struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Dump;
    int line = 0;
    /// Pixel coordinates and seconds as given; cells and frame counts as whole numbers.
    std::vector<double> numbers;
    /// The object's name, for `tap`.
    std::string name;
};

/// Why a script stopped: the line (0 for the file as a whole) and a reason a person can read.
struct ScriptError {
    int line = 0;
    std::string reason;

    /// "line 3: ..." (or only the reason for line 0).
    std::string Describe() const;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

/// Longest `wait` of one line, in seconds of game time: an hour, longer than any run takes.
inline constexpr int MAX_WAIT_SECONDS = 3600;
/// Largest script file read.
inline constexpr std::size_t MAX_SCRIPT_BYTES = 1024 * 1024;

/// The command word of a kind, as written in a script.
std::string_view ScriptCommandName(ScriptCommandKind kind);

/// Parses the whole text (a UTF-8 byte-order mark at its start is skipped); on the first bad line
/// answers false with its number and the reason.
bool ParseScript(std::string_view text, Script& script, ScriptError& error);

}  // namespace game

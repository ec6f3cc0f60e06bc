/*
 * Turns script text into a list of commands, one per line, or into an error that names the line.
 * ParseScript cuts the text into lines, strips comments, splits the rest into words and checks
 * them against the COMMANDS table. Since argument counts and number ranges are settled here, code
 * that runs the commands can index their arguments directly.
 */
#include "devtools/script/Script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

// When whole and named are both false, the arguments may be any finite numbers, such as screen
// coordinates or seconds.
struct CommandSpec {
    ScriptCommandKind kind;
    std::string_view name;
    // Number of arguments, and whether they are whole numbers of at least 0 (cells, frames) or
    // a name (the one argument of `tap`).
    int arguments;
    bool whole;
    bool named;
    std::string_view usage;
};

// Parsing, usage texts and ScriptCommandName all read this table. The list of commands in the
// unknown command message is written out by hand and has to be kept in step with it.
constexpr std::array<CommandSpec, 9> COMMANDS{{
    {ScriptCommandKind::Press, "press", 2, false, false, "press X Y"},
    {ScriptCommandKind::Move, "move", 2, false, false, "move X Y"},
    {ScriptCommandKind::Release, "release", 2, false, false, "release X Y"},
    {ScriptCommandKind::TapCell, "tap-cell", 2, true, false, "tap-cell COLUMN ROW"},
    {ScriptCommandKind::DragCell, "drag-cell", 4, true, false, "drag-cell COLUMN ROW COLUMN ROW"},
    {ScriptCommandKind::Tap, "tap", 1, false, true, "tap NAME"},
    {ScriptCommandKind::Wait, "wait", 1, false, false, "wait SECONDS"},
    {ScriptCommandKind::Frames, "frames", 1, true, false, "frames N"},
    {ScriptCommandKind::Dump, "dump", 0, false, false, "dump"},
}};

// Counting '\r' as blank lets files with Windows line ends parse, since lines are split at '\n'
// alone.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The words are views into the line and own no text, so they must not outlive the script text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be used up, so "12x" fails, as does "12.5" when whole is set. Whole numbers
// must also fit in 32 bits: "2147483648" is refused as out of range. A leading '+' is not accepted
// in either form.
bool ParseNumber(std::string_view word, bool whole, double& value) {
    if (whole) {
        std::int32_t number = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
        if (ec != std::errc() || end != word.data() + word.size() || number < 0) return false;
        value = number;
        return true;
    }
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan"; the isfinite test turns them away.
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

}  // namespace

std::string ScriptError::Describe() const { return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason; }

std::string_view ScriptCommandName(ScriptCommandKind kind) {
    for (const CommandSpec& entry : COMMANDS) {
        if (entry.kind == kind) return entry.name;
    }
    return "?";
}

// On failure the script still holds the commands from before the bad line, so callers should use
// it only when the result is true. On success error is left untouched.
bool ParseScript(std::string_view text, Script& script, ScriptError& error) {
    script.commands.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNumber = 0;
    for (std::size_t position = 0; position < text.size();) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        // Steps over the '\n'. On a last line without one this lands past the end of the text and
        // stops the loop.
        position = end + 1;
        // Blank and comment lines are counted too, so the numbers in errors match those in an
        // editor.
        ++lineNumber;

        // A '#' starts a comment, on a line of its own or after a command.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // The comment is already cut off, so a tap name cannot contain '#': "tap A#1" asks for A.
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        const CommandSpec* entry = nullptr;
        for (const CommandSpec& candidate : COMMANDS) {
            if (candidate.name == words.front()) entry = &candidate;
        }
        if (entry == nullptr) {
            error = {lineNumber,
                     "unknown command '" + std::string(words.front()) +
                         "' (expected press, move, release, tap-cell, drag-cell, tap, wait, frames or dump)"};
            return false;
        }
        const int given = static_cast<int>(words.size()) - 1;
        // This exact match makes words[1] below valid for a named command and fixes how many
        // numbers the others carry.
        if (given != entry->arguments) {
            error = {lineNumber, std::string(entry->name) + " takes " + std::to_string(entry->arguments) +
                                     (entry->arguments == 1 ? " argument" : " arguments") + ", found " +
                                     std::to_string(given) + " (usage: " + std::string(entry->usage) + ")"};
            return false;
        }
        ScriptCommand command;
        command.kind = entry->kind;
        command.line = lineNumber;
        if (entry->named) {
            command.name = std::string(words[1]);
            script.commands.push_back(std::move(command));
            continue;
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            double value = 0.0;
            const bool isWait = entry->kind == ScriptCommandKind::Wait;
            // The upper limit applies to wait alone; frames is bounded only by the 32-bit range of
            // whole numbers.
            if (!ParseNumber(words[i], entry->whole, value) || (isWait && (value < 0.0 || value > MAX_WAIT_SECONDS))) {
                const std::string expected = entry->whole ? "a whole number of at least 0"
                                             : isWait
                                                 ? "a number of seconds from 0 to " + std::to_string(MAX_WAIT_SECONDS)
                                                 : "a number";
                error = {lineNumber, "'" + std::string(words[i]) + "' is not " + expected +
                                         " (usage: " + std::string(entry->usage) + ")"};
                return false;
            }
            command.numbers.push_back(value);
        }
        script.commands.push_back(std::move(command));
    }
    return true;
}

}  // namespace game

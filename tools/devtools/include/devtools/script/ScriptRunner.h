#pragma once
// Plays an input script against the running game, through the engine's pointer input.

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "devtools/script/Script.h"
#include "engine/app/Application.h"
#include "engine/app/IBackend.h"
#include "engine/math/Vec.h"
#include "game/GameApp.h"

namespace game {

class MergeGrid;

/// Runs the commands of a script in order on a booted game: pointer commands are fed to
/// `engine::Input` and followed by one frame each, so the board sees them as a player's touches;
/// `dump` writes one line to `out`.
class ScriptRunner {
public:
    ScriptRunner(engine::Application& app, std::ostream& out) : _app(app), _out(out) {}

    /// Stops at the first command that cannot run (a cell outside the board, no board to play
    /// on, a wait while game time stands still) with its line and the reason.
    bool Run(const Script& script, ScriptError& error);
    bool RunCommand(const ScriptCommand& command, ScriptError& error);

    /// Where the centre of board cell (column, row) is on the screen, in pixels.
    bool TryGetCellScreenPosition(const ScriptCommand& command, std::size_t firstArgument, engine::Vec2& position,
                                  ScriptError& error) const;
    /// Where the middle of the named interface object of `tap` is on the screen, in pixels.
    bool TryGetObjectScreenPosition(const ScriptCommand& command, engine::Vec2& position, ScriptError& error) const;

private:
    void Press(engine::Vec2 position);
    void Move(engine::Vec2 position);
    void Release(engine::Vec2 position);

    engine::Application& _app;
    std::ostream& _out;
};

/// `daymerge --headless --script FILE`: reads and checks the whole script, boots the game on the
/// backend, runs one frame so the board is laid out, then plays the script. Answers the exit
/// status: 0 when every line ran, 1 for a script that cannot be read, a bad line, or a game that
/// cannot start; the reason (with the line number) goes to `err`.
int RunScriptFile(const GameOptions& options, const std::filesystem::path& scriptFile,
                  std::unique_ptr<engine::IBackend> backend, std::ostream& out, std::ostream& err);

}  // namespace game

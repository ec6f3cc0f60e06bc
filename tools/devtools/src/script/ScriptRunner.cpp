/*
 * Plays a parsed script against the real game by feeding pointer input and running frames.
 * RunScriptFile reads and parses the file, boots the game and hands the commands to ScriptRunner,
 * which carries them out in order and stops at the first failure. Commands aimed at a cell or a
 * named object are first turned into a screen position, then go through the same Press, Move and
 * Release as raw coordinates. Time moves on only through RunFrame, so a command that runs no
 * frame, such as dump, sees the state the last one left.
 */
#include "devtools/script/ScriptRunner.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "devtools/script/GameStateDump.h"
#include "engine/input/Input.h"
#include "engine/resources/RegularFile.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GridCell.h"
#include "game/board/MergeGrid.h"

namespace game {
namespace {

// Relies on ParseScript having stored exactly two numbers for press, move and release.
engine::Vec2 PointArgument(const ScriptCommand& command) {
    return {static_cast<float>(command.numbers[0]), static_cast<float>(command.numbers[1])};
}

}  // namespace

// The event is fed before the frame runs, so that this very frame can handle it. Move and Release
// keep the same order, which gives each pointer event a frame of its own.
void ScriptRunner::Press(engine::Vec2 position) {
    engine::Input::FeedPointerDown(position);
    _app.RunFrame();
}

void ScriptRunner::Move(engine::Vec2 position) {
    engine::Input::FeedPointerMove(position);
    _app.RunFrame();
}

void ScriptRunner::Release(engine::Vec2 position) {
    engine::Input::FeedPointerUp(position);
    _app.RunFrame();
}

// Uses two numbers starting at firstArgument: 0 for the first cell of a command, 2 for the target
// of drag-cell. The position is set only when the result is true.
bool ScriptRunner::TryGetCellScreenPosition(const ScriptCommand& command, std::size_t firstArgument,
                                            engine::Vec2& position, ScriptError& error) const {
    const MergeGrid* grid = FindActiveMergeGrid();
    if (grid == nullptr || !grid->IsLaidOut()) {
        error = {command.line, std::string(ScriptCommandName(command.kind)) + ": there is no board in the game scene"};
        return false;
    }
    // The cast loses nothing, as the parser accepted these arguments only as whole numbers within
    // 32 bits.
    const auto column = static_cast<std::int32_t>(command.numbers[firstArgument]);
    const auto row = static_cast<std::int32_t>(command.numbers[firstArgument + 1]);
    const GridCell* cell = grid->CellAt(column, row);
    if (cell == nullptr) {
        error = {command.line, "cell (" + std::to_string(column) + ", " + std::to_string(row) + ") is outside the " +
                                   std::to_string(grid->Columns()) + " x " + std::to_string(grid->Rows()) +
                                   " board (columns 0 to " + std::to_string(grid->Columns() - 1) + ", rows 0 to " +
                                   std::to_string(grid->Rows() - 1) + ")"};
        return false;
    }
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        error = {command.line, std::string(ScriptCommandName(command.kind)) + ": the game scene has no main camera"};
        return false;
    }
    // Worked out anew for each command, so the position follows the camera and the board as they
    // stand now.
    position = camera->WorldToScreen(cell->GetWorldPosition()).XY();
    return true;
}

bool ScriptRunner::TryGetObjectScreenPosition(const ScriptCommand& command, engine::Vec2& position,
                                              ScriptError& error) const {
    engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
    engine::SceneObject* object = scene != nullptr ? scene->FindObject(command.name) : nullptr;
    // Popups that outlive scene loads (the consent popups) live in the persistent scene.
    if (object == nullptr) object = engine::SceneManager::Instance().PersistentScene().FindObject(command.name);
    const auto* rect = object != nullptr ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    // Covers a missing object as well as one without a RectTransform, which has no screen area to
    // tap.
    if (rect == nullptr) {
        error = {command.line, "tap: there is no interface object named '" + command.name + "' in the game scene"};
        return false;
    }
    // A hidden object can still be found by name, so it is turned down here instead of tapping a
    // spot where nothing shows.
    if (!object->ActiveInHierarchy()) {
        error = {command.line, "tap: '" + command.name + "' is not shown"};
        return false;
    }
    position = rect->ScreenRect().Center();
    return true;
}

bool ScriptRunner::RunCommand(const ScriptCommand& command, ScriptError& error) {
    switch (command.kind) {
        case ScriptCommandKind::Press:
            Press(PointArgument(command));
            return true;
        case ScriptCommandKind::Move:
            Move(PointArgument(command));
            return true;
        case ScriptCommandKind::Release:
            Release(PointArgument(command));
            return true;
        case ScriptCommandKind::TapCell: {
            engine::Vec2 cell;
            // Looked up once, so press and release hit the same point even if the frame in between
            // moves the cell.
            if (!TryGetCellScreenPosition(command, 0, cell, error)) return false;
            Press(cell);
            Release(cell);
            return true;
        }
        case ScriptCommandKind::DragCell: {
            engine::Vec2 from;
            engine::Vec2 to;
            // Both ends are resolved before the press. Otherwise a bad target cell would end the
            // script with the pointer still held down.
            if (!TryGetCellScreenPosition(command, 0, from, error) ||
                !TryGetCellScreenPosition(command, 2, to, error)) {
                return false;
            }
            Press(from);
            Move(to);
            Release(to);
            return true;
        }
        case ScriptCommandKind::Tap: {
            engine::Vec2 at;
            if (!TryGetObjectScreenPosition(command, at, error)) return false;
            Press(at);
            Release(at);
            return true;
        }
        case ScriptCommandKind::Wait: {
            const double until = engine::Time::GameTime() + command.numbers[0];
            // The clock's sum of frame lengths may fall a hair short of a round figure.
            constexpr double TOLERANCE = 1e-6;
            // Whole frames are run until the time is reached, so a wait can overshoot: with frames
            // of 0.02 s, wait 0.05 ends after three frames, at 0.06. wait 0 runs none.
            while (engine::Time::GameTime() + TOLERANCE < until) {
                // With the clock stopped the loop would never end. The test is repeated before
                // each frame because a frame may itself change the time scale.
                if (engine::Time::TimeScale() <= 0.0f) {
                    error = {command.line, "wait: game time stands still (the time scale is 0); use frames N"};
                    return false;
                }
                _app.RunFrame();
            }
            return true;
        }
        case ScriptCommandKind::Frames:
            for (std::int64_t i = 0; i < static_cast<std::int64_t>(command.numbers[0]); ++i) _app.RunFrame();
            return true;
        case ScriptCommandKind::Dump:
            // One JSON object per line, flushed at once so that a program reading the output gets
            // it while the script goes on. With no board the dump is still written, with board set
            // to null.
            _out << DumpGameState(FindActiveMergeGrid()).dump() << '\n' << std::flush;
            return true;
    }
    error = {command.line, "command not supported"};
    return false;
}

bool ScriptRunner::Run(const Script& script, ScriptError& error) {
    for (const ScriptCommand& command : script.commands) {
        if (!RunCommand(command, error)) return false;
    }
    return true;
}

// Returns 0 when every command succeeded and 1 otherwise, which suits a process exit code. Script
// errors go to err, while out receives the dumps.
int RunScriptFile(const GameOptions& options, const std::filesystem::path& scriptFile,
                  std::unique_ptr<engine::IBackend> backend, std::ostream& out, std::ostream& err) {
    std::string reason;
    const std::optional<std::string> text = engine::ReadRegularFile(scriptFile, MAX_SCRIPT_BYTES, &reason);
    if (!text) {
        err << "daymerge: cannot read the script " << scriptFile.string() << ": " << reason << '\n';
        return 1;
    }
    Script script;
    ScriptError error;
    // Parsing comes before the application is created, so a typing error anywhere in the script is
    // reported without starting the game.
    if (!ParseScript(*text, script, error)) {
        err << "daymerge: script " << scriptFile.string() << ", " << error.Describe() << '\n';
        return 1;
    }

    engine::ApplicationSettings settings;
    settings.fixedDeltaTime = options.fixedDeltaTime;
    // The application has to exist before Boot and outlive the runner, which runs its frames
    // through it.
    engine::Application app(std::move(backend), settings);
    if (!GameApp::Boot(options)) return 1;
    // The board lays itself out in its first frame.
    app.RunFrame();
    ScriptRunner runner(app, out);
    const bool completed = runner.Run(script, error);
    // Saved before the result is looked at, so progress made up to a failing command is kept too.
    engine::StoredSettings::Default().Save();
    if (!completed) {
        err << "daymerge: script " << scriptFile.string() << ", " << error.Describe() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace game

#pragma once
// Plays a parsed script through the game's real input path: every tap and drag is the primary
// pointer pressed, moved and released through Engine::Input's injection, one pointer change per
// frame, exactly as the window's mouse would do it. A script therefore exercises the same code
// a player does, and needs its own waits where a player would wait (a merge animation, a box
// landing, a lap).
//
// Frames: the player runs around the frame steps of an EngineLoop. Before each frame
// (BeforeFrame) it carries out the commands that need no frame -- clock moves, pause, resume,
// quit -- and queues the pointer change of the frame to come; after it (AfterFrame) it counts
// the frame. The drivers RunHeadless (fixed steps on the virtual clock) and RunRealtime (a
// window, measured steps paced to the target frame rate) do both; a test may drive it by hand.
//
// Gestures, frame by frame:
//   tap    press at the target; release there
//   type   the text handed to the focused text field (as the platform's text input does), one
//          frame
//   drag   press at the start; DragMoveFrames moves along the straight line to the end; release
//          at the end
// `wait Ns` counts unscaled frame time, so a held time scale (an advertisement on show) cannot
// stretch it forever. Headless, a frame that leaves a backend request in flight takes its step
// in real time too, so the virtual clock never outruns the network.
//
// Targets are resolved when their command starts. A target that does not exist, is not shown
// or is not interactable ends the script with an error naming the line and the reason:
//   cells   the board must exist, the cell must be on the board and in use at the player's
//           level, and the board must take touches (no dialog has stopped it)
//   buttons a UI widget of that name (Engine::UIRegistry) that is shown and that a press at its
//           centre reaches; a disabled button is pressed like any other and does nothing. When no
//           widget has the name, a ScriptTarget (a tap area in the world) of that name, shown,
//           interactable and on the screen
//   points  a camera to convert world points; every point on the screen
// In the background (after `pause`) no frame runs: waits and gestures there are errors, and
// `clock +S` is how time passes.
#include "engine/core/Vector2.h"
#include "game/scene/script/ScriptCommand.h"
#include "game/scene/script/ScriptError.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class EngineLoop;
}

class ScriptPlayer {
public:
    // Exit code of a run stopped by a bad script line or target.
    static constexpr int ExitScriptError = 3;
    // Frames of movement between the press and the release of a drag.
    static constexpr int DragMoveFrames = 6;

    explicit ScriptPlayer(std::vector<ScriptCommand> commands);

    // Frames run before the first command until `ready` holds (a script that begins in the game
    // scene waits for the login and the loading). After limitSeconds of unscaled time without it
    // the run stops with an error saying that `what` was not reached.
    void WaitBeforeStart(std::function<bool()> ready, double limitSeconds, std::string what);

    // Driving by hand. BeforeFrame returns whether the script wants the frame to be stepped;
    // false once it has ended (every command done, quit, or an error).
    bool BeforeFrame(Engine::EngineLoop& loop);
    void AfterFrame();

    // Whole runs; 0 when the script ended normally (or the window was closed), ExitScriptError
    // when it stopped on an error.
    int RunHeadless(Engine::EngineLoop& loop, float fixedDt);
    int RunRealtime(Engine::EngineLoop& loop);

    // State.
    bool finished() const { return m_Finished; }
    bool quit() const { return m_Quit; }
    const ScriptError& error() const { return m_Error; }
    int framesRun() const { return m_FramesRun; }
    // The engine's frame count when the first command began (0 without WaitBeforeStart).
    int startFrame() const { return m_StartFrame; }
    int commandsDone() const { return static_cast<int>(m_Index); }
    // Line of the command in progress or next (0 when none is left).
    int currentLine() const;

    // The screen position of a canvas pixel: the 720 x 1280 canvas fitted whole and centred.
    static Engine::Vector2 CanvasToScreen(float x, float y);

private:
    enum class Stage { Start, Running };

    bool Fail(const ScriptCommand& command, std::string reason);
    void Next();
    // Resolves the command's pointer positions (screen pixels); false after Fail.
    bool ResolveGesture(const ScriptCommand& command);
    bool ResolveCell(const ScriptCommand& command, int column, int row, Engine::Vector2& screen);
    bool ResolveLine(const ScriptCommand& command, Engine::Vector2& screen);
    // A widget or tap area by name (the command's first or second).
    bool ResolveButton(const ScriptCommand& command, const std::string& name, Engine::Vector2& screen);
    bool ResolveWorld(const ScriptCommand& command, float x, float y, const char* what,
                      Engine::Vector2& screen);
    static bool IsDrag(const ScriptCommand& command);

    std::vector<ScriptCommand> m_Commands;
    std::size_t m_Index = 0;
    Stage m_Stage = Stage::Start;
    // The command in progress.
    int m_FramesLeft = 0;
    double m_Elapsed = 0.0;
    int m_GestureFrame = 0; // frames of the gesture already stepped
    Engine::Vector2 m_From;
    Engine::Vector2 m_To;

    std::function<bool()> m_StartReady;
    double m_StartLimit = 0.0;
    double m_StartWaited = 0.0;
    std::string m_StartWhat;
    int m_StartFrame = 0;

    bool m_InBackground = false;
    bool m_Finished = false;
    bool m_Quit = false;
    int m_FramesRun = 0;
    ScriptError m_Error;
};

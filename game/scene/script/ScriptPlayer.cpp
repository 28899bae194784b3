/*
 * Plays script commands as a small state machine wrapped around an engine loop's frames. A driver
 * repeats BeforeFrame, Step, AfterFrame in that order: BeforeFrame decides what the coming frame
 * needs, and AfterFrame advances the counters it tests next time. m_Index picks the command and
 * m_Stage tells whether it has begun; the Resolve methods turn a gesture's target into m_From and
 * m_To before the press is injected. Errors go through Fail or, for the wait before the start, are
 * set directly; either way m_Finished ends the run and the driver derives its exit code from
 * m_Error.
 */
#include "game/scene/script/ScriptPlayer.h"

#include "framework/sdk/simulated/SimulatedSDKPlugin.h"

#include "engine/app/EngineLoop.h"
#include "engine/core/TypeName.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/LogExcerpt.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/UtcClock.h"
#include "game/scene/DebugOperations.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRegistry.h"
#include "game/services/ApplicationManager.h"
#include "game/core/IDialog.h"
#include "game/scene/script/ScriptTarget.h"
#include "game/board/GameManager.h"
#include "game/core/PlayerData.h"
#include "login/WebRequestWrapper.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Kind = ScriptCommand::Kind;

// Seconds a wait may fall short by (float frame steps do not add up exactly).
constexpr double kWaitTolerance = 1e-6;

// Both edges are inclusive, so on a 720 pixel wide screen x = 0 and x = 720 both pass. A NaN
// coordinate fails every comparison and is refused.
bool OnScreen(Engine::Vector2 point) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(Engine::Screen::width()) &&
           point.y <= static_cast<float>(Engine::Screen::height());
}

// "UIShop" for the open dialog, or "" when none is open.
std::string OpenDialogName() {
    const ApplicationManager* application = ApplicationManager::InstanceLookup();
    // Without an application manager the result is the same as with no dialog open. The null check
    // must precede typeid(*dialog), which needs a real object to name.
    const IDialog* dialog = application != nullptr ? application->GetDialog() : nullptr;
    return dialog != nullptr ? Engine::ShortTypeName(typeid(*dialog)) : std::string();
}

// The widget a press at the point would reach, "" when none.
std::string WidgetAt(Engine::Vector2 screen) {
    Engine::EventSystem::Hit hit;
    // An empty result also covers a hit that carries no object; ResolveButton words its error
    // differently in that case.
    if (!Engine::EventSystem::Current().Raycast(screen, hit) || hit.object == nullptr)
        return {};
    return hit.object->name();
}

} // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : m_Commands(std::move(commands)) {}

// Fail leaves m_Index where it is, so after a script error this still gives the failing command's
// line.
int ScriptPlayer::currentLine() const {
    return m_Index < m_Commands.size() ? m_Commands[m_Index].line : 0;
}

// Returns false so that a caller can fail and leave in one statement: from BeforeFrame it means no
// frame is wanted, from a Resolve method that there is no position. The command is not stepped
// over, so commandsDone() does not count it.
bool ScriptPlayer::Fail(const ScriptCommand& command, std::string reason) {
    m_Error = {command.line, std::move(reason)};
    m_Finished = true;
    return false;
}

// Clears the counters so that no command inherits progress from the one before. m_From and m_To
// may stay stale because ResolveGesture sets them before a press uses them; m_InBackground has to
// survive, since it spans commands.
void ScriptPlayer::Next() {
    ++m_Index;
    m_Stage = Stage::Start;
    m_FramesLeft = 0;
    m_Elapsed = 0.0;
    m_GestureFrame = 0;
}

// Decides whether BeforeFrame puts moves between press and release. A new drag kind has to be
// listed here, or it would be pressed at m_From and released at m_To in the next frame with no
// movement between.
bool ScriptPlayer::IsDrag(const ScriptCommand& command) {
    return command.kind == Kind::DragCellToCell || command.kind == Kind::DragCellToLine ||
           command.kind == Kind::DragScreen || command.kind == Kind::DragButton;
}

// Call this before the first BeforeFrame: as long as m_StartReady is set, AfterFrame counts only
// the start wait and would not advance a command in progress. An empty function means no wait at
// all.
void ScriptPlayer::WaitBeforeStart(std::function<bool()> ready, double limitSeconds, std::string what) {
    m_StartReady = std::move(ready);
    m_StartLimit = limitSeconds;
    m_StartWaited = 0.0;
    m_StartWhat = std::move(what);
}

bool ScriptPlayer::BeforeFrame(Engine::EngineLoop& loop) {
    // After a timeout m_StartReady stays set, so the m_Finished test is what keeps the condition
    // from being asked again.
    if (m_StartReady && !m_Finished) {
        if (!m_StartReady()) {
            // The condition is asked before the limit is checked, so one that comes true during
            // the last allowed frame still counts. With a limit of 0 it is asked once, and the run
            // ends if it does not hold.
            if (m_StartWaited < m_StartLimit)
                return true;
            m_Error = {0, fmt::format("{} was not reached within {} s", m_StartWhat, m_StartLimit)};
            m_Finished = true;
            return false;
        }
        // Clearing the function ends the start phase for AfterFrame too. The first command then
        // begins in this same call, without an extra frame.
        m_StartReady = nullptr;
        m_StartFrame = Engine::Time::frameCount();
    }
    // Commands that need no frame call Next and continue, so several can run in one call; the loop
    // is left when a frame is needed, on an error or at the end.
    while (!m_Finished && m_Index < m_Commands.size()) {
        const ScriptCommand& command = m_Commands[m_Index];
        if (m_Stage == Stage::Start) {
            switch (command.kind) {
            case Kind::Clock:
                if (!Engine::UtcClock::Advance(std::chrono::seconds(command.clockSeconds)))
                    return Fail(command, fmt::format("the clock cannot move more than {} seconds from where "
                                                     "it started",
                                                     Engine::UtcClock::MaxOffset.count()));
                Next();
                continue;
            case Kind::Pause:
                if (m_InBackground)
                    return Fail(command, "the application is already in the background");
                m_InBackground = true;
                loop.SetPaused(true);
                Next();
                continue;
            case Kind::Resume:
                if (!m_InBackground)
                    return Fail(command, "the application is not in the background (no pause before)");
                m_InBackground = false;
                loop.SetPaused(false);
                Next();
                continue;
            case Kind::Sdk: {
                auto* plugin = Kestrel::Framework::SDK::SimulatedSDKPlugin::Current();
                std::string problem;
                if (plugin == nullptr)
                    return Fail(command, "sdk needs the simulated plug-in (--sdk simulated)");
                if (!plugin->ApplyOutcomeText(command.name, &problem))
                    return Fail(command, "sdk: " + problem);
                Next();
                continue;
            }
            case Kind::Debug:
                // The amount travels in command.seconds for each operation that has one. Any name
                // not matched here reaches LevelUp, so a new operation needs its own branch before
                // the else.
                if (command.name == "coins")
                    DebugOperations::AddGold(command.seconds, 0);
                else if (command.name == "diamonds")
                    DebugOperations::AddDiamonds(static_cast<std::int32_t>(command.seconds));
                else if (command.name == "multicoins")
                    DebugOperations::AddMultiRewardCoins(static_cast<int>(command.seconds));
                else
                    DebugOperations::LevelUp();
                Next();
                continue;
            case Kind::Type: {
                if (m_InBackground)
                    return Fail(command, "no frame runs in the background: resume first");
                const Engine::GameObject* selected = Engine::EventSystem::Current().selected();
                const auto* field =
                    selected != nullptr ? selected->GetComponent<Engine::InputField>() : nullptr;
                if (field == nullptr || !field->isFocused())
                    return Fail(command, "no text field has the focus (tap one first: tap button NAME)");
                // As the platform's text input delivers it: in the next frame, to the focused field.
                Engine::UIInput::InjectText(command.name);
                // One frame delivers the text: AfterFrame lowers this to 0, and the next
                // BeforeFrame moves on to the following command.
                m_FramesLeft = 1;
                m_Stage = Stage::Running;
                return true;
            }
            case Kind::Quit:
                loop.RequestQuit();
                m_Quit = true;
                // Next comes before the end is marked so that quit counts among the commands done.
                Next();
                m_Finished = true;
                return false;
            default:
                break;
            }
            if (m_InBackground)
                return Fail(command, "no frame runs in the background: resume first (clock +S lets time "
                                     "pass there)");
            if (command.kind == Kind::WaitFrames) {
                // Zero must be skipped here, because returning true below would already cost a
                // frame. For "wait 2" m_FramesLeft goes 2, 1, 0 over two frames, and the
                // BeforeFrame that sees 0 starts the next command at once.
                if (command.frames == 0) {
                    Next();
                    continue;
                }
                m_FramesLeft = command.frames;
            } else if (command.kind == Kind::WaitSeconds) {
                if (command.seconds <= kWaitTolerance) {
                    Next();
                    continue;
                }
                m_Elapsed = 0.0;
            } else {
                // Positions are fixed at this moment; a target that moves during the gesture is
                // not followed. Resolving comes first so that a failed target never leaves the
                // pointer pressed.
                if (!ResolveGesture(command))
                    return false;
                Engine::Input::InjectPress(m_From);
            }
            m_Stage = Stage::Running;
            return true;
        }

        // A command in progress: is another frame needed, and with what pointer change?
        switch (command.kind) {
        case Kind::WaitFrames:
        case Kind::Type:
            if (m_FramesLeft > 0)
                return true;
            break;
        // The tolerance saves a surplus frame. With steps of 0.02f, slightly less than 0.02, fifty
        // frames add up to about 0.99999998; "wait 1s" ends there because 0.999999 is enough,
        // where an exact test would ask for a fifty-first.
        case Kind::WaitSeconds:
            if (m_Elapsed < command.seconds - kWaitTolerance)
                return true;
            break;
        default: {
            // m_GestureFrame frames have run since the press: the moves, then the release.
            const int moves = IsDrag(command) ? DragMoveFrames : 0;
            // AfterFrame has already counted the press, so this starts at 1. A drag moves in
            // frames 1 to 6 with t = 1/6 up to 1, releases at 7 and is over at 8: eight frames
            // with the press. A tap has moves = 0, so it skips the division, releases at 1 and
            // takes two frames.
            const int frame = m_GestureFrame;
            if (frame <= moves) {
                const float t = static_cast<float>(frame) / static_cast<float>(moves);
                Engine::Input::InjectMove(
                    {m_From.x + (m_To.x - m_From.x) * t, m_From.y + (m_To.y - m_From.y) * t});
                return true;
            }
            if (frame == moves + 1) {
                Engine::Input::InjectRelease(m_To);
                return true;
            }
            break;
        }
        }
        Next();
    }
    // Reached once the commands run out, and again on every later call, which keeps returning
    // false.
    m_Finished = true;
    return false;
}

// Call once after each stepped frame. A missed call would make BeforeFrame repeat the same pointer
// change or wait, and a second one would skip part of it. m_FramesRun includes the frames of the
// start wait.
void ScriptPlayer::AfterFrame() {
    ++m_FramesRun;
    if (m_StartReady) {
        m_StartWaited += static_cast<double>(Engine::Time::unscaledDeltaTime());
        return;
    }
    if (m_Finished || m_Index >= m_Commands.size() || m_Stage != Stage::Running)
        return;
    switch (m_Commands[m_Index].kind) {
    case Kind::WaitFrames:
    case Kind::Type:
        --m_FramesLeft;
        break;
    case Kind::WaitSeconds:
        m_Elapsed += static_cast<double>(Engine::Time::unscaledDeltaTime());
        break;
    default:
        ++m_GestureFrame;
        break;
    }
}

// ---- targets -----------------------------------------------------------------------------------

bool ScriptPlayer::ResolveGesture(const ScriptCommand& command) {
    switch (command.kind) {
    case Kind::TapCell:
        if (!ResolveCell(command, command.column, command.row, m_From))
            return false;
        m_To = m_From;
        return true;
    case Kind::DragCellToCell:
        // The && stops at the first failure, so the error names the starting cell even when both
        // cells are bad.
        return ResolveCell(command, command.column, command.row, m_From) &&
               ResolveCell(command, command.column2, command.row2, m_To);
    case Kind::DragCellToLine:
        return ResolveCell(command, command.column, command.row, m_From) && ResolveLine(command, m_To);
    case Kind::TapButton:
        if (!ResolveButton(command, command.name, m_From))
            return false;
        m_To = m_From;
        return true;
    case Kind::DragButton:
        return ResolveButton(command, command.name, m_From) && ResolveButton(command, command.name2, m_To);
    case Kind::TapWorld:
        if (!ResolveWorld(command, command.x, command.y, "world point", m_From))
            return false;
        m_To = m_From;
        return true;
    case Kind::TapScreen:
        m_From = m_To = CanvasToScreen(command.x, command.y);
        return true;
    case Kind::DragScreen:
        m_From = CanvasToScreen(command.x, command.y);
        m_To = CanvasToScreen(command.x2, command.y2);
        return true;
    default:
        return Fail(command, "not a gesture");
    }
}

bool ScriptPlayer::ResolveCell(const ScriptCommand& command, int column, int row, Engine::Vector2& screen) {
    const GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr)
        return Fail(command, "no merge board in the loaded scenes");
    // The grid check comes first, and the position is asked for only once the cell has passed
    // every test. Touch readiness comes last, so a wrong cell is reported as such even while a
    // dialog is open.
    if (board->IsOutOfGrid(column, row))
        return Fail(command,
                    fmt::format("cell ({}, {}) is not on the board, which has {} columns and {} rows", column,
                                row, board->GetColumn(), board->GetRow()));
    if (board->IsOutOfMaxBase(column, row))
        return Fail(command,
                    fmt::format("cell ({}, {}) is not in use at level {}: the board uses its first {} "
                                "cells, row by row",
                                column, row, PlayerData::Level, board->GetMaxNodeActive()));
    if (!board->IsTouchReady()) {
        const std::string dialog = OpenDialogName();
        return Fail(command, dialog.empty()
                                 ? fmt::format("the board takes no touch now (cell ({}, {}))", column, row)
                                 : fmt::format("the board takes no touch while {} is open (cell ({}, {}))",
                                               dialog, column, row));
    }
    const Engine::Vector3 centre = board->GetPositionWithIndex(column, row);
    return ResolveWorld(command, centre.x, centre.y, "cell", screen);
}

// Does not test whether the board takes touches; the starting cell of the same drag, resolved
// before this, has done so.
bool ScriptPlayer::ResolveLine(const ScriptCommand& command, Engine::Vector2& screen) {
    const GameManager* board = GameManager::InstanceLookup();
    if (board == nullptr)
        return Fail(command, "no merge board in the loaded scenes");
    if (board->_TransformLine == nullptr)
        return Fail(command, "the board has no race line");
    const Engine::Vector3 line = board->GetPositionStartLine();
    return ResolveWorld(command, line.x, line.y, "race line", screen);
}

bool ScriptPlayer::ResolveButton(const ScriptCommand& command, const std::string& name,
                                 Engine::Vector2& screen) {
    const Engine::UIWidgetInfo widget = Engine::UIRegistry::Find(name);
    // A registered widget settles the matter: if it is hidden or covered the command fails, even
    // when a tap area has the same name.
    if (widget) {
        if (!widget.shown)
            return Fail(command, fmt::format("widget \"{}\" is not shown", Engine::Excerpt(name)));
        if (!widget.reachable) {
            const std::string cover = WidgetAt(widget.screenCenter);
            return Fail(command, cover.empty() ? fmt::format("widget \"{}\" does not take presses",
                                                             Engine::Excerpt(name))
                                               : fmt::format("widget \"{}\" is covered by \"{}\"",
                                                             Engine::Excerpt(name), cover));
        }
        screen = widget.screenCenter;
        return true;
    }
    const ScriptTarget* target = ScriptTarget::Find(name);
    if (target == nullptr)
        return Fail(command, fmt::format("no widget or tap area called \"{}\"", Engine::Excerpt(name)));
    if (!target->shown())
        return Fail(command, fmt::format("tap area \"{}\" is not shown", Engine::Excerpt(name)));
    if (!target->IsInteractable())
        return Fail(command, fmt::format("tap area \"{}\" is not interactable now", Engine::Excerpt(name)));
    const Engine::Vector3 centre = target->center();
    return ResolveWorld(command, centre.x, centre.y, "tap area", screen);
}

bool ScriptPlayer::ResolveWorld(const ScriptCommand& command, float x, float y, const char* what,
                                Engine::Vector2& screen) {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr)
        return Fail(command, fmt::format("no camera shows the world, so the {} cannot be reached", what));
    // World targets are taken to lie in the plane z = 0. The parameter "what" serves only the
    // error texts.
    const Engine::Vector3 point = camera->WorldToScreenPoint({x, y, 0.0f});
    screen = {point.x, point.y};
    if (!OnScreen(screen))
        return Fail(command, fmt::format("the {} at world ({:.2f}, {:.2f}) is off the screen", what, x, y));
    return true;
}

Engine::Vector2 ScriptPlayer::CanvasToScreen(float x, float y) {
    // The canvas is fitted into the screen whole and centred (Engine::Canvas).
    const float scale = Engine::Canvas::canvasScaleFactor();
    // Half of the space left over goes on each side. On a 1200 x 1920 screen the scale is 1.5,
    // left is 0.5 * (1200 - 1080) = 60 and bottom is 0, so canvas point (100, 50) becomes (210,
    // 75).
    const float left =
        0.5f * (static_cast<float>(Engine::Screen::width()) - Engine::Canvas::kReferenceWidth * scale);
    const float bottom =
        0.5f * (static_cast<float>(Engine::Screen::height()) - Engine::Canvas::kReferenceHeight * scale);
    return {left + x * scale, bottom + y * scale};
}

// ---- drivers -----------------------------------------------------------------------------------

int ScriptPlayer::RunHeadless(Engine::EngineLoop& loop, float fixedDt) {
    Engine::Time::UseVirtualClock(true);
    const auto step = std::chrono::duration<float>(fixedDt);
    while (!loop.quitRequested() && BeforeFrame(loop)) {
        loop.Step(fixedDt);
        AfterFrame();
        // The virtual clock does not run ahead of a backend request: the network answers in
        // real time, and a script's waits are meant in the game's time.
        if (const WebRequestWrapper* web = WebRequestWrapper::Instance; web != nullptr && web->InFlight() > 0)
            std::this_thread::sleep_for(step);
    }
    return m_Error ? ExitScriptError : 0;
}

int ScriptPlayer::RunRealtime(Engine::EngineLoop& loop) {
    using Clock = std::chrono::steady_clock;
    Engine::Time::UseVirtualClock(false);
    auto last = Clock::now();
    while (!loop.quitRequested() && BeforeFrame(loop)) {
        // Read anew for every frame, so a changed target rate takes effect at once; a rate of zero
        // or less falls back to 60.
        const int target = Engine::Time::targetFrameRate() > 0 ? Engine::Time::targetFrameRate() : 60;
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        // The platform sent the window to the background: the script waits for its return.
        while (loop.paused() && !m_InBackground && !loop.quitRequested()) {
            loop.backend().PumpEvents(loop);
            std::this_thread::sleep_for(period);
            // Moving the reference time along keeps the time spent in the background out of the
            // next measured step.
            last = Clock::now();
        }
        if (loop.quitRequested())
            break;
        const auto now = Clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        // The cap keeps one long stall from reaching the game as a single huge step.
        loop.Step(std::min(measured, Engine::Time::maximumDeltaTime()));
        AfterFrame();
        // Counted from the start of the frame, so its work is taken off the sleep: at 60 frames a
        // second, 5 ms of work leaves about 11.7 ms. A frame that overruns is followed at once,
        // with no attempt to catch up.
        const auto next = now + period;
        if (Clock::now() < next)
            std::this_thread::sleep_until(next);
    }
    return m_Error ? ExitScriptError : 0;
}

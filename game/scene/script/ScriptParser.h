#pragma once
// Reads a play script: plain text, one command per line, in order. A '#' starts a comment that
// runs to the end of the line; blank lines and comment-only lines are skipped. Words are
// separated by spaces or tabs; a line may end in "\r\n"; a UTF-8 byte-order mark at the start
// is skipped. Words quoted in errors are shortened and escaped (Engine::Excerpt).
//
//   wait N                    let N frames pass (0 <= N <= MaxWaitFrames)
//   wait Ns                   let N seconds pass (N a decimal number, 0 <= N <= MaxWaitSeconds)
//   tap cell C R              press and release on a grid cell (column C, row R)
//   drag cell C R cell C2 R2  from one cell to another
//   drag cell C R line        from a cell onto the race line
//   tap button NAME           press and release on a named widget (or world tap area)
//   tap world X Y             press and release at a world point
//   tap screen X Y            press and release at a canvas pixel (720 x 1280, origin bottom-left)
//   drag screen X Y X2 Y2     between two canvas pixels
//   clock +S                  move the UTC clock S whole seconds forward (an "s" may follow);
//                             the moves of a script add up to at most MaxClockTotalSeconds
//   sdk KIND OUTCOME          the simulated plug-in's answer for one ad kind from now on
//                             (rewarded, interstitial, banner, feed, splash; fill, nofill,
//                             error CODE, noclose)
//   debug OPERATION [N]       a debug control: coins N (add N coins), diamonds N (add N
//                             diamonds), multicoins N (N seconds of multiplied coins), levelup
//   type TEXT                 type TEXT into the text field that has the focus (tap it first):
//                             the rest of the line after "type" and one blank, up to a '#' or
//                             the end, trailing blanks dropped; inner blanks are kept
//   pause / resume            the application goes to / comes back from the background
//   quit                      quit as the window's close button does
//
// Parsing is all or nothing: the first bad line gives the error (with its line number) and no
// commands. Whether a cell, widget or point exists is a question for the run, not the parser;
// only what no game could ever have (negative cells, points off the canvas) is refused here.
#include "engine/time/UtcClock.h"
#include "game/scene/script/ScriptCommand.h"
#include "game/scene/script/ScriptError.h"

#include <string_view>
#include <vector>

class ScriptParser {
public:
    static constexpr int MaxWaitFrames = 60 * 60 * 60 * 24;          // a day at 60 frames a second
    static constexpr double MaxWaitSeconds = 60.0 * 60.0 * 24.0;     // a day
    static constexpr long long MaxClockSeconds = 10LL * 366 * 86400; // about ten years
    // All the clock moves of one script together: the UTC clock's own bound.
    static constexpr long long MaxClockTotalSeconds = Engine::UtcClock::MaxOffset.count();

    // Fills commands (cleared first) from the script's text; an error leaves commands empty.
    static ScriptError Parse(std::string_view text, std::vector<ScriptCommand>& commands);
    // One line; false (and the reason) for a bad one; a blank or comment line gives true and
    // sets isEmpty.
    static bool ParseLine(std::string_view line, int lineNumber, ScriptCommand& command, bool& isEmpty,
                          std::string& reason);
};

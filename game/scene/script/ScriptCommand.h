#pragma once
// One line of a play script, as the parser understood it. Commands keep their line number so
// that every report can point at the script's text.
//
// Coordinates: cells are (column, row) of the merge grid; world points are the game world's
// units; screen points are canvas pixels of the 720 x 1280 portrait canvas (origin bottom-left,
// y up), wherever the canvas lies on the window.
#include <cstdint>
#include <string>

struct ScriptCommand {
    enum class Kind {
        WaitFrames,     // wait N
        WaitSeconds,    // wait Ns
        TapCell,        // tap cell C R
        DragCellToCell, // drag cell C R cell C2 R2
        DragCellToLine, // drag cell C R line
        TapButton,      // tap button NAME
        TapWorld,       // tap world X Y
        TapScreen,      // tap screen X Y
        DragScreen,     // drag screen X Y X2 Y2
        DragButton,     // drag button NAME button NAME2
        Clock,          // clock +S
        Pause,          // pause
        Resume,         // resume
        Quit,           // quit
        Sdk,            // sdk KIND OUTCOME (the simulated plug-in's answer for one ad kind)
        Debug,          // debug OPERATION [N] (a debug control: coins, diamonds, multicoins, levelup)
        Type,           // type TEXT (typed into the focused text field)
    };

    Kind kind = Kind::WaitFrames;
    int line = 0; // 1-based line of the script

    // Arguments; which ones a kind uses is in the comment of its kind.
    int frames = 0;                // WaitFrames
    double seconds = 0.0;          // WaitSeconds; Debug: the amount
    std::int64_t clockSeconds = 0; // Clock
    int column = 0, row = 0;       // the first cell
    int column2 = 0, row2 = 0;     // the second cell
    float x = 0.0f, y = 0.0f;      // the first point
    float x2 = 0.0f, y2 = 0.0f;    // the second point
    std::string name;  // TapButton, DragButton; Sdk: "KIND OUTCOME"; Debug: the operation; Type: the text
    std::string name2; // DragButton: where the drag ends
};

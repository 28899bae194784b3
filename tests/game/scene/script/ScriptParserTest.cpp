/*
 * Checks how script text is turned into commands, without starting the game. A script goes in as
 * text and comes out either as a list of ScriptCommand in script order, each with its line number,
 * or as a ScriptError with a line and a reason and an empty list. The error converts to true on
 * failure, so ASSERT_FALSE around Parse means success. Two tables hold the accepted and refused
 * forms and two tests walk them, so a change of the grammar mostly means a change of rows; the
 * other tests cover line counting, the sum of clock moves, byte-order marks and the size and
 * escaping of messages.
 */
#include "game/scene/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = ScriptCommand::Kind;

// The rows fill this struct by position, so a field added or moved in the middle shifts the values
// of the existing rows. A row may stop early, but to reach `name` it has to write out the eleven
// values before it. Fields left out are still compared, so the parser must leave arguments that a
// command does not use at zero or empty.
struct GoodLine {
    const char* text;
    Kind kind;
    // The arguments the line must give (those of other kinds are left at their defaults).
    int frames = 0;
    double seconds = 0.0;
    long long clockSeconds = 0;
    int column = 0, row = 0, column2 = 0, row2 = 0;
    float x = 0.0f, y = 0.0f, x2 = 0.0f, y2 = 0.0f;
    const char* name = "";
};

// The s decides the kind of a wait: "wait 30" is frames, "wait 2s" seconds; for the clock it
// changes nothing, as +90s gives 90. Tabs, a comment and a carriage return at the end are dropped.
// After "type" one blank separates and the next belongs to the text, so "type  a b&c" gives " a
// b&c". The canvas edge counts as inside: y 1280 is accepted here, while x 721 is refused in the
// table of bad scripts.
const GoodLine kGoodLines[] = {
    {"wait 30", Kind::WaitFrames, 30},
    {"wait 0", Kind::WaitFrames, 0},
    {"wait 2s", Kind::WaitSeconds, 0, 2.0},
    {"wait 0.25s", Kind::WaitSeconds, 0, 0.25},
    {"  wait\t5   # five frames", Kind::WaitFrames, 5},
    {"wait 10\r", Kind::WaitFrames, 10},
    {"tap cell 1 2", Kind::TapCell, 0, 0.0, 0, 1, 2},
    {"drag cell 0 0 cell 3 1", Kind::DragCellToCell, 0, 0.0, 0, 0, 0, 3, 1},
    {"drag cell 2 1 line", Kind::DragCellToLine, 0, 0.0, 0, 2, 1},
    {"tap button shop.buy.3", Kind::TapButton, 0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "shop.buy.3"},
    {"tap button language.zh-Hans", Kind::TapButton, 0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "language.zh-Hans"},
    {"tap world -1.5 2.25", Kind::TapWorld, 0, 0.0, 0, 0, 0, 0, 0, -1.5f, 2.25f},
    {"tap screen 360 640", Kind::TapScreen, 0, 0.0, 0, 0, 0, 0, 0, 360.0f, 640.0f},
    {"tap screen 0 1280", Kind::TapScreen, 0, 0.0, 0, 0, 0, 0, 0, 0.0f, 1280.0f},
    {"drag screen 360 300 360 900.5", Kind::DragScreen, 0, 0.0, 0, 0, 0, 0, 0, 360.0f, 300.0f, 360.0f,
     900.5f},
    {"clock +3600", Kind::Clock, 0, 0.0, 3600},
    {"clock +90s", Kind::Clock, 0, 0.0, 90},
    {"clock +0", Kind::Clock, 0, 0.0, 0},
    {"pause", Kind::Pause},
    {"resume", Kind::Resume},
    {"quit   # the store is committed", Kind::Quit},
    {"type tester", Kind::Type, 0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "tester"},
    // The text is the rest of the line: inner blanks stay, the comment and trailing blanks go.
    {"  type  a b&c   # the account\r", Kind::Type, 0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, " a b&c"},
    {"type 绑定 账号", Kind::Type, 0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "绑定 账号"},
};

TEST(ScriptParserTest, GoodLinesGiveTheirCommand) {
    for (const GoodLine& good : kGoodLines) {
        std::vector<ScriptCommand> commands;
        const ScriptError error = ScriptParser::Parse(good.text, commands);
        ASSERT_FALSE(error) << "\"" << good.text << "\" parses, not: " << error.reason;
        // Needed before commands[0] is read, which would be out of range on an empty list.
        ASSERT_EQ(commands.size(), 1u) << "\"" << good.text << "\" is one command";
        const ScriptCommand& c = commands[0];
        EXPECT_EQ(c.kind, good.kind) << "kind of \"" << good.text << "\"";
        EXPECT_EQ(c.line, 1) << "line of \"" << good.text << "\"";
        EXPECT_EQ(c.frames, good.frames) << "frames of \"" << good.text << "\"";
        EXPECT_DOUBLE_EQ(c.seconds, good.seconds) << "seconds of \"" << good.text << "\"";
        EXPECT_EQ(c.clockSeconds, good.clockSeconds) << "clock seconds of \"" << good.text << "\"";
        EXPECT_EQ(c.column, good.column) << "column of \"" << good.text << "\"";
        EXPECT_EQ(c.row, good.row) << "row of \"" << good.text << "\"";
        EXPECT_EQ(c.column2, good.column2) << "second column of \"" << good.text << "\"";
        EXPECT_EQ(c.row2, good.row2) << "second row of \"" << good.text << "\"";
        EXPECT_FLOAT_EQ(c.x, good.x) << "x of \"" << good.text << "\"";
        EXPECT_FLOAT_EQ(c.y, good.y) << "y of \"" << good.text << "\"";
        EXPECT_FLOAT_EQ(c.x2, good.x2) << "x2 of \"" << good.text << "\"";
        EXPECT_FLOAT_EQ(c.y2, good.y2) << "y2 of \"" << good.text << "\"";
        EXPECT_EQ(c.name, good.name) << "name of \"" << good.text << "\"";
    }
}

// `reason` is searched for inside the message, so a row pins only the part that matters and the
// wording around it may change.
struct BadScript {
    const char* text;
    int line;           // the line the error names
    const char* reason; // a part of the reason
};

const BadScript kBadScripts[] = {
    {"jump 3", 1, "unknown command \"jump\""},
    {"Wait 3", 1, "unknown command \"Wait\""},
    {"wait", 1, "missing values"},
    {"wait 3 4", 1, "unexpected \"4\""},
    {"wait -1", 1, "not a number of frames"},
    {"wait 1.5", 1, "seconds take an s"},
    {"wait abc", 1, "not a number of frames"},
    {"wait s", 1, "not a number of seconds"},
    {"wait -2s", 1, "not a number of seconds"},
    {"wait 100000s", 1, "not a number of seconds"},
    {"wait 99999999", 1, "not a number of frames"},
    {"tap", 1, "tap needs a target"},
    {"tap car 1 2", 1, "cannot tap \"car\""},
    {"tap cell 1", 1, "missing values"},
    {"tap cell 1 2 3", 1, "unexpected \"3\""},
    {"tap cell -1 0", 1, "column \"-1\" is not a whole number"},
    {"tap cell 0 x", 1, "row \"x\" is not a whole number"},
    {"tap cell 1.5 0", 1, "column \"1.5\""},
    {"tap button", 1, "missing values"},
    {"tap button shop close", 1, "unexpected \"close\""},
    {"tap world 1", 1, "missing values"},
    {"tap world 1 y", 1, "is not a point"},
    {"tap world nan 0", 1, "is not a point"},
    {"tap screen 721 10", 1, "outside the 720 x 1280 canvas"},
    {"tap screen 10 -1", 1, "outside the 720 x 1280 canvas"},
    {"drag", 1, "drag needs a start"},
    {"drag world 0 0 1 1", 1, "cannot drag from \"world\""},
    {"drag cell 0 0", 1, "missing values"},
    {"drag cell 0 0 road", 1, "cannot drag to \"road\""},
    {"drag cell 0 0 cell 1", 1, "missing values"},
    {"drag cell 0 0 line now", 1, "unexpected \"now\""},
    {"drag cell 0 0 cell 1 -2", 1, "row \"-2\""},
    {"drag screen 0 0 10", 1, "missing values"},
    {"drag screen 0 0 10 2000", 1, "outside the 720 x 1280 canvas"},
    {"clock 60", 1, "not a forward move"},
    {"clock -60", 1, "not a forward move"},
    {"clock +", 1, "not a forward move"},
    {"clock +1.5", 1, "not a forward move"},
    {"clock +99999999999", 1, "not a forward move"},
    {"pause now", 1, "unexpected \"now\""},
    {"quit 0", 1, "unexpected \"0\""},
    {"type", 1, "type needs a text"},
    {"type    # nothing to type", 1, "type needs a text"},
    // Line numbers count every line: blank lines, comments and Windows line ends included.
    {"# a comment\n\nwait 2\ntap cell 0 0\nwait two", 5, "not a number of frames"},
    {"wait 1\r\n\r\n# x\r\nclock 5\r\n", 4, "not a forward move"},
};

TEST(ScriptParserTest, BadLinesNameTheirLineAndReason) {
    for (const BadScript& bad : kBadScripts) {
        // The list starts with one command in it, so that a parser which leaves old contents alone
        // on an error fails the empty check below.
        std::vector<ScriptCommand> commands{ScriptCommand{}};
        const ScriptError error = ScriptParser::Parse(bad.text, commands);
        ASSERT_TRUE(error) << "\"" << bad.text << "\" is refused";
        EXPECT_EQ(error.line, bad.line) << "the error of \"" << bad.text << "\" names line " << bad.line;
        EXPECT_NE(error.reason.find(bad.reason), std::string::npos)
            << "the reason for \"" << bad.text << "\" says \"" << bad.reason << "\", not: " << error.reason;
        EXPECT_TRUE(commands.empty()) << "a refused script gives no commands (\"" << bad.text << "\")";
    }
}

TEST(ScriptParserTest, CommandsKeepTheirOrderAndLines) {
    const char* text = "# set-up\n"
                       "wait 2\n"
                       "\n"
                       "   \t\n"
                       "tap cell 0 1   # the first car\n"
                       "drag cell 0 1 line\n"
                       "#wait 100\n"
                       "quit";
    std::vector<ScriptCommand> commands;
    ASSERT_FALSE(ScriptParser::Parse(text, commands)) << "the script parses";
    // Also keeps the loop below inside kinds and lines, which have four entries each.
    ASSERT_EQ(commands.size(), 4u) << "four commands: comments and blank lines are skipped";
    const Kind kinds[] = {Kind::WaitFrames, Kind::TapCell, Kind::DragCellToLine, Kind::Quit};
    const int lines[] = {2, 5, 6, 8};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i].kind, kinds[i]) << "command " << i << " in script order";
        EXPECT_EQ(commands[i].line, lines[i]) << "command " << i << " keeps its line";
    }
}

// No commands is a success, not an error, whether the text is empty, blank or all comments, and
// with or without a final line end.
TEST(ScriptParserTest, EmptyScriptHasNoCommands) {
    for (const char* text : {"", "\n\n", "# only a comment\n   # and another"}) {
        std::vector<ScriptCommand> commands;
        EXPECT_FALSE(ScriptParser::Parse(text, commands)) << "an empty script is fine";
        EXPECT_TRUE(commands.empty()) << "and has no commands";
    }
}

TEST(ScriptParserTest, ClockMovesAreBoundedTogetherNotOnlyLineByLine) {
    // Each line is within its own limit; 24 of them are 240 years, past the end of the clock.
    std::string text;
    for (int i = 0; i < 24; ++i)
        text += "clock +" + std::to_string(ScriptParser::MaxClockSeconds) + "\n";
    std::vector<ScriptCommand> commands;
    const ScriptError error = ScriptParser::Parse(text, commands);
    ASSERT_TRUE(error) << "the sum of the clock moves is refused";
    // Whole division gives the number of full-size moves that fit under the total. There is one
    // move to a line, so move number fitting + 1 is the first to pass the bound and its line
    // number is the same; this needs fitting to be below the 24 lines written above.
    const long long fitting = ScriptParser::MaxClockTotalSeconds / ScriptParser::MaxClockSeconds;
    EXPECT_EQ(error.line, fitting + 1) << "on the first line that passes the bound";
    EXPECT_NE(error.reason.find("add up to more than"), std::string::npos) << error.reason;
    EXPECT_TRUE(commands.empty()) << "and the script gives no commands";

    std::string fits;
    // The waits in between show that other commands neither use up the total nor reset it in a way
    // that matters to an accepted script.
    for (long long i = 0; i < fitting; ++i)
        fits += "clock +" + std::to_string(ScriptParser::MaxClockSeconds) + "\nwait 1\n";
    EXPECT_FALSE(ScriptParser::Parse(fits, commands)) << "moves up to the bound are fine";
    // If the script's total were larger than the clock's offset limit, a script could parse and
    // then ask for a move the clock has no room for.
    EXPECT_LE(ScriptParser::MaxClockTotalSeconds, Engine::UtcClock::MaxOffset.count())
        << "the script's bound is within the clock's";
}

TEST(ScriptParserTest, AByteOrderMarkAtTheStartIsSkipped) {
    std::vector<ScriptCommand> commands;
    ASSERT_FALSE(ScriptParser::Parse("\xEF\xBB\xBFwait 3\ntap cell 0 0\n", commands))
        << "a script saved with a UTF-8 byte-order mark parses";
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, Kind::WaitFrames) << "the first line is read as its command";
    EXPECT_EQ(commands[0].frames, 3);
    const ScriptError inside = ScriptParser::Parse("wait 3\n\xEF\xBB\xBFwait 3\n", commands);
    EXPECT_TRUE(inside) << "a mark elsewhere is no part of any command";
    EXPECT_EQ(inside.line, 2);
}

TEST(ScriptParserTest, HugeOrBinaryWordsAreShortAndEscapedInErrors) {
    std::vector<ScriptCommand> commands;
    // 1 << 20 is 1048576, the byte count the message has to show.
    const std::string huge(1 << 20, 'x');
    const ScriptError long_ = ScriptParser::Parse(huge, commands);
    ASSERT_TRUE(long_) << "a 1 MB word is no command";
    EXPECT_LT(long_.reason.size(), 300u) << "the reason quotes an excerpt, not the whole line";
    EXPECT_NE(long_.reason.find("(1048576 bytes)"), std::string::npos)
        << "and says how long the word was: " << long_.reason;
    // The length 8 is given because the text holds a NUL: built from the bare literal, the string
    // would end after "ju". The eight bytes are j, u, NUL, m, p, 0x01, a blank and 3. In the
    // message the NUL must appear as the two characters \0 and the control byte as the four
    // characters \x01.
    const ScriptError binary = ScriptParser::Parse(std::string("ju\0mp\x01 3", 8), commands);
    ASSERT_TRUE(binary);
    EXPECT_EQ(binary.reason.find('\0'), std::string::npos) << "no raw NUL reaches the message";
    EXPECT_NE(binary.reason.find("ju\\0mp\\x01"), std::string::npos)
        << "NUL and control bytes are escaped: " << binary.reason;
    // Here the command and the column are fine and the huge word is the row, so the message about
    // an argument is checked, not the one about an unknown command.
    const ScriptError tap = ScriptParser::Parse("tap cell 1 " + huge, commands);
    ASSERT_TRUE(tap);
    EXPECT_LT(tap.reason.size(), 300u) << "arguments are cut too";
}

TEST(ScriptParserTest, ErrorDescriptionNamesFileAndLine) {
    EXPECT_EQ((ScriptError{12, "no widget"}).Describe("play.txt"), "play.txt:12: no widget")
        << "file:line: reason";
    EXPECT_EQ((ScriptError{0, "cannot be read"}).Describe("play.txt"), "play.txt: cannot be read")
        << "without a line: file: reason";
}

} // namespace

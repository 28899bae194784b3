/*
 * Turns the text of a play script into a list of commands, or into one error with its line number.
 * Parse cuts the text into lines and hands each to ParseLine, which splits it into words and picks
 * a branch by the first word. The branches check form and ranges through a shared LineReader,
 * which stores the reason of a failure. The result is all or nothing: the first bad line empties
 * the list. Whether a named widget or a cell exists is not checked at this stage.
 */
#include "game/scene/script/ScriptParser.h"

#include "framework/sdk/simulated/SimulatedSDKPlugin.h"

#include "engine/log/LogExcerpt.h"
#include "engine/time/UtcClock.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

using Kind = ScriptCommand::Kind;
using Engine::Excerpt;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits at spaces and tabs, up to the comment.
void Words(std::string_view line, std::vector<std::string_view>& words) {
    // The words are views into the line and copy nothing, so they are valid only as long as the
    // script text is.
    words.clear();
    // A '#' starts a comment even inside a word: "tap button a#b" taps "a".
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::size_t i = 0;
    while (i < line.size()) {
        // Counting '\r' as a blank lets scripts with Windows line ends parse like the others.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
}

// The whole word must be used up: "12x" fails although 12 was read. The value may have changed
// even then, so callers use it only after a true result.
template <typename T> bool Number(std::string_view word, T& value) {
    if (word.empty())
        return false;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars takes no leading '+'; a plain decimal text is all a script needs.
        const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
        // from_chars also accepts "inf" and "nan", which would get past or confuse the range
        // checks of the callers; isfinite refuses them.
        return error == std::errc() && end == last && std::isfinite(value);
    } else {
        // A number too big for the type comes back as an error here, not as a wrapped value.
        const auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last;
    }
}

// Reads the words of one command; the first problem is kept as the reason.
class LineReader {
public:
    // Both arguments are kept as references, so the words and the reason must outlive the reader.
    LineReader(const std::vector<std::string_view>& words, std::string& reason)
        : m_Words(words), m_Reason(reason) {}

    // Call this, or test the size in another way, before the methods that take a position: they
    // index the words unchecked. For surplus words the first extra one is quoted, so "pause now"
    // complains about "now".
    bool Count(std::size_t expected, const char* form) {
        if (m_Words.size() == expected)
            return true;
        if (m_Words.size() > expected)
            return Fail(fmt::format("unexpected \"{}\" after the command; the form is \"{}\"",
                                    Excerpt(m_Words[expected]), form));
        return Fail(fmt::format("missing values; the form is \"{}\"", form));
    }
    // Only negative numbers are refused; the size of the grid is not known here.
    bool Cell(std::size_t at, int& column, int& row) {
        return Index(at, "column", column) && Index(at + 1, "row", row);
    }
    bool CanvasPoint(std::size_t at, float& x, float& y) {
        if (!Number(m_Words[at], x) || !Number(m_Words[at + 1], y))
            return Fail(fmt::format("\"{} {}\" is not a point (two decimal numbers)", Excerpt(m_Words[at]),
                                    Excerpt(m_Words[at + 1])));
        // The edges count as inside, so a point exactly at the canvas width or height is accepted.
        if (x < 0.0f || y < 0.0f || x > Engine::Canvas::kReferenceWidth ||
            y > Engine::Canvas::kReferenceHeight)
            return Fail(fmt::format("screen point ({}, {}) lies outside the {} x {} canvas",
                                    Excerpt(m_Words[at]), Excerpt(m_Words[at + 1]),
                                    Engine::Canvas::kReferenceWidth, Engine::Canvas::kReferenceHeight));
        return true;
    }
    // World points have no limits, so negative coordinates are fine.
    bool WorldPoint(std::size_t at, float& x, float& y) {
        if (!Number(m_Words[at], x) || !Number(m_Words[at + 1], y))
            return Fail(fmt::format("\"{} {}\" is not a point (two decimal numbers)", Excerpt(m_Words[at]),
                                    Excerpt(m_Words[at + 1])));
        return true;
    }
    // Returns false so that a caller can report and leave in one statement. It overwrites the
    // reason; the first problem survives because callers stop at the first false.
    bool Fail(std::string reason) {
        m_Reason = std::move(reason);
        return false;
    }

private:
    bool Index(std::size_t at, const char* what, int& value) {
        if (!Number(m_Words[at], value) || value < 0)
            return Fail(
                fmt::format("{} \"{}\" is not a whole number of at least 0", what, Excerpt(m_Words[at])));
        return true;
    }

    const std::vector<std::string_view>& m_Words;
    std::string& m_Reason;
};

bool ParseWait(const std::vector<std::string_view>& words, ScriptCommand& command, LineReader& reader) {
    if (!reader.Count(2, "wait N (frames) or wait Ns (seconds)"))
        return false;
    std::string_view value = words[1];
    // The suffix picks the unit: "wait 2s" is 2 seconds, "wait 2" is 2 frames. A bare "s" leaves
    // an empty word, which Number refuses. Calling back() is fine because Words stores no empty
    // words.
    if (value.back() == 's') {
        value.remove_suffix(1);
        double seconds = 0.0;
        if (!Number(value, seconds) || seconds < 0.0 || seconds > ScriptParser::MaxWaitSeconds)
            return reader.Fail(fmt::format("\"{}\" is not a number of seconds from 0 to {}",
                                           Excerpt(words[1]), ScriptParser::MaxWaitSeconds));
        command.kind = Kind::WaitSeconds;
        command.seconds = seconds;
        return true;
    }
    int frames = 0;
    // Frames are whole: for "1.5" the integer parse stops at the point and the word is refused.
    if (!Number(value, frames) || frames < 0 || frames > ScriptParser::MaxWaitFrames)
        return reader.Fail(
            fmt::format("\"{}\" is not a number of frames from 0 to {} (seconds take an s: 2s)",
                        Excerpt(words[1]), ScriptParser::MaxWaitFrames));
    command.kind = Kind::WaitFrames;
    command.frames = frames;
    return true;
}

bool ParseTap(const std::vector<std::string_view>& words, ScriptCommand& command, LineReader& reader) {
    // A lone "tap" leaves the target empty, which matches no branch and ends in the message that
    // lists the targets.
    const std::string_view target = words.size() > 1 ? words[1] : std::string_view{};
    if (target == "cell") {
        command.kind = Kind::TapCell;
        // Count comes first, and the && keeps Cell from reading words that are not there. The kind
        // is already set if this fails, so a failed command must not be used.
        return reader.Count(4, "tap cell C R") && reader.Cell(2, command.column, command.row);
    }
    if (target == "button") {
        command.kind = Kind::TapButton;
        if (!reader.Count(3, "tap button NAME"))
            return false;
        command.name = std::string(words[2]);
        return true;
    }
    if (target == "world") {
        command.kind = Kind::TapWorld;
        return reader.Count(4, "tap world X Y") && reader.WorldPoint(2, command.x, command.y);
    }
    if (target == "screen") {
        command.kind = Kind::TapScreen;
        return reader.Count(4, "tap screen X Y") && reader.CanvasPoint(2, command.x, command.y);
    }
    return reader.Fail(target.empty() ? "tap needs a target: cell, button, world or screen"
                                      : fmt::format("cannot tap \"{}\": the targets are cell, button, world "
                                                    "and screen",
                                                    Excerpt(target)));
}

bool ParseDrag(const std::vector<std::string_view>& words, ScriptCommand& command, LineReader& reader) {
    const std::string_view source = words.size() > 1 ? words[1] : std::string_view{};
    if (source == "screen") {
        command.kind = Kind::DragScreen;
        return reader.Count(6, "drag screen X Y X2 Y2") && reader.CanvasPoint(2, command.x, command.y) &&
               reader.CanvasPoint(4, command.x2, command.y2);
    }
    if (source == "button") {
        command.kind = Kind::DragButton;
        if (!reader.Count(5, "drag button NAME button NAME2"))
            return false;
        if (words[3] != "button")
            return reader.Fail(
                fmt::format("cannot drag to \"{}\": a drag from a button ends at a button", words[3]));
        command.name = std::string(words[2]);
        command.name2 = std::string(words[4]);
        return true;
    }
    if (source != "cell")
        return reader.Fail(source.empty() ? "drag needs a start: cell, button or screen"
                                          : fmt::format("cannot drag from \"{}\": drags start at a cell, a "
                                                        "button or a screen point",
                                                        Excerpt(source)));
    const char* form = "drag cell C R cell C2 R2, or drag cell C R line";
    // The two forms have 5 and 7 words, so the exact count has to wait until word 4 tells which
    // one this is. At least 5 words are needed to read the cell and that word.
    if (words.size() < 5)
        return reader.Fail(fmt::format("missing values; the form is \"{}\"", form));
    if (!reader.Cell(2, command.column, command.row))
        return false;
    if (words[4] == "line") {
        command.kind = Kind::DragCellToLine;
        return reader.Count(5, "drag cell C R line");
    }
    if (words[4] == "cell") {
        command.kind = Kind::DragCellToCell;
        // The second cell starts at word 5, after "drag cell C R cell".
        return reader.Count(7, "drag cell C R cell C2 R2") && reader.Cell(5, command.column2, command.row2);
    }
    return reader.Fail(
        fmt::format("cannot drag to \"{}\": drops go to a cell or the line", Excerpt(words[4])));
}

bool ParseClock(const std::vector<std::string_view>& words, ScriptCommand& command, LineReader& reader) {
    if (!reader.Count(2, "clock +S"))
        return false;
    std::string_view value = words[1];
    long long seconds = -1;
    // The plus sign is required, so "clock 90" is refused. The size test ensures that something is
    // left after the sign, which back() below relies on.
    bool good = value.size() > 1 && value.front() == '+';
    if (good) {
        value.remove_prefix(1);
        // The s is optional: "+90s" and "+90" both give 90. "+s" leaves nothing and fails in
        // Number; "+-5" is read as -5 and fails the range test.
        if (value.back() == 's')
            value.remove_suffix(1);
        good = Number(value, seconds) && seconds >= 0 && seconds <= ScriptParser::MaxClockSeconds;
    }
    if (!good)
        return reader.Fail(fmt::format("\"{}\" is not a forward move of the clock: +S, with S whole seconds "
                                       "from 0 to {}",
                                       Excerpt(words[1]), ScriptParser::MaxClockSeconds));
    command.kind = Kind::Clock;
    command.clockSeconds = seconds;
    return true;
}

} // namespace

// An empty or comment-only line succeeds with isEmpty set and a default command, which would read
// as a wait of 0 frames, so callers must test isEmpty first. The reason is written only on
// failure.
bool ScriptParser::ParseLine(std::string_view line, int lineNumber, ScriptCommand& command, bool& isEmpty,
                             std::string& reason) {
    std::vector<std::string_view> words;
    Words(line, words);
    isEmpty = words.empty();
    command = ScriptCommand{};
    command.line = lineNumber;
    if (isEmpty)
        return true;
    LineReader reader(words, reason);
    const std::string_view verb = words[0];
    if (verb == "wait")
        return ParseWait(words, command, reader);
    if (verb == "tap")
        return ParseTap(words, command, reader);
    if (verb == "drag")
        return ParseDrag(words, command, reader);
    if (verb == "clock")
        return ParseClock(words, command, reader);
    if (verb == "sdk") {
        // sdk KIND OUTCOME, where OUTCOME is fill, nofill, error CODE or noclose.
        Kestrel::Framework::SDK::AnySDKDefine::SdkType type;
        Kestrel::Framework::SDK::SimulatedSDKPlugin::AdOutcome outcome;
        std::string problem;
        // Four words are allowed because the error outcome carries a code; the others take three.
        if (words.size() < 3 || words.size() > 4)
            return reader.Fail(
                "sdk takes KIND OUTCOME (for example: sdk rewarded nofill, sdk banner error 3001)");
        if (!Kestrel::Framework::SDK::SimulatedSDKPlugin::ParseAdKind(words[1], type))
            return reader.Fail(fmt::format(
                "sdk: the kind is rewarded, interstitial, banner, feed or splash, not \"{}\"", words[1]));
        // Kind and outcome are parsed just to catch mistakes while reading the script. The command
        // carries the text instead: "sdk banner error 3001" is stored as the name "banner error
        // 3001".
        const std::string text =
            words.size() == 4 ? fmt::format("{} {}", words[2], words[3]) : std::string(words[2]);
        if (!Kestrel::Framework::SDK::SimulatedSDKPlugin::ParseAdOutcome(text, outcome, &problem))
            return reader.Fail("sdk: " + problem);
        command.kind = Kind::Sdk;
        command.name = fmt::format("{} {}", words[1], text);
        return true;
    }
    if (verb == "debug") {
        const std::string_view operation = words.size() > 1 ? words[1] : std::string_view{};
        command.kind = Kind::Debug;
        command.name = std::string(operation);
        // This is the one operation without an amount, so seconds stays 0.
        if (operation == "levelup")
            return reader.Count(2, "debug levelup");
        if (operation != "coins" && operation != "diamonds" && operation != "multicoins")
            return reader.Fail("debug takes coins N, diamonds N, multicoins N or levelup");
        const std::string form = fmt::format("debug {} N", operation);
        if (!reader.Count(3, form.c_str()))
            return false;
        long long amount = -1;
        if (!Number(words[2], amount) || amount < 0 || amount > 1000000000LL)
            return reader.Fail(fmt::format("debug {}: \"{}\" is not a whole number from 0 to 1000000000",
                                           operation, words[2]));
        // The amount travels in the seconds field; a double holds whole numbers up to the limit of
        // 1000000000 exactly.
        command.seconds = static_cast<double>(amount);
        return true;
    }
    if (verb == "type") {
        // The text is the line's rest, not its words: a name may hold blanks.
        std::string_view rest = line;
        if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos)
            rest = rest.substr(0, hash);
        // Only blanks can stand before the verb, so the first match is the verb itself, even in
        // "type prototype".
        const std::size_t at = rest.find("type");
        rest = rest.substr(at + 4);
        // Just one separator is removed, so further leading blanks belong to the text; trailing
        // blanks are all cut. A line of "type" and blanks ends up empty and is refused.
        if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        if (rest.empty())
            return reader.Fail("type needs a text: type TEXT (for example: type tester)");
        command.kind = Kind::Type;
        command.name = std::string(rest);
        return true;
    }
    if (verb == "pause" || verb == "resume" || verb == "quit") {
        command.kind = verb == "pause" ? Kind::Pause : verb == "resume" ? Kind::Resume : Kind::Quit;
        return reader.Count(1, verb == "pause" ? "pause" : verb == "resume" ? "resume" : "quit");
    }
    // Verbs are compared exactly, so "Tap" with a capital lands here too.
    return reader.Fail(
        fmt::format("unknown command \"{}\" (wait, tap, drag, clock, sdk, debug, type, pause, resume, quit)",
                    Excerpt(verb)));
}

ScriptError ScriptParser::Parse(std::string_view text, std::vector<ScriptCommand>& commands) {
    commands.clear();
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    long long clockTotal = 0;
    int lineNumber = 0;
    std::size_t start = 0;
    // Using <= lets an empty text, or one ending in a newline, give one last empty line, which is
    // counted but adds no command. At start == size, substr still returns an empty view.
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        ScriptCommand command;
        bool isEmpty = false;
        std::string reason;
        if (!ParseLine(line, lineNumber, command, isEmpty, reason)) {
            commands.clear();
            return {lineNumber, std::move(reason)};
        }
        // Each move is bounded, and so is their sum: the clock's offset has a limit of its own.
        if (command.kind == Kind::Clock && !isEmpty) {
            // The total is tested after every addition, so it passes the limit by at most one
            // bounded move and cannot overflow.
            clockTotal += command.clockSeconds;
            if (clockTotal > MaxClockTotalSeconds) {
                commands.clear();
                return {lineNumber, fmt::format("the clock moves of the script add up to more than {} "
                                                "seconds (about a century)",
                                                MaxClockTotalSeconds)};
            }
        }
        // The command is moved away here, so the clock check has to come before.
        if (!isEmpty)
            commands.push_back(std::move(command));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // An error without a reason converts to false, which is how callers recognise success.
    return {};
}

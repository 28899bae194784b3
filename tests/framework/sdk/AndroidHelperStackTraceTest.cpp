// AndroidHelper's frame parsing: which expression the first line picks, the map each line yields,
// and bounded time on pathological lines.
#include "framework/sdk/AndroidHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kestrel::Framework::SDK::AndroidHelper;
using Frame = AndroidHelper::Frame;

// Checks how AndroidHelper turns stack trace text into maps with the keys class, method, file and
// line. Single lines go through ParseFrameString with the expression a case asks for; whole traces
// go through ParseStackTraceString, which settles on one expression from the first line and reads
// the remaining lines with it. Expected maps come from F and are compared whole, so a missing or
// extra key fails as well. The oversized line kHuge serves both groups, to reach the point where
// matching gives up.
TEST(AndroidHelperStackTraceTest, ExpressionsAreTheFixedTexts) {
    EXPECT_EQ(AndroidHelper::FrameArgsRegex, "\\s?\\(.*\\)");
    EXPECT_EQ(AndroidHelper::FrameRegexWithoutFileInfo,
              "(?<class>[^\\s]+)\\.(?<method>[^\\s\\.]+)\\s?\\(.*\\)");
    EXPECT_EQ(AndroidHelper::FrameRegexWithFileInfo,
              "(?<class>[^\\s]+)\\.(?<method>[^\\s\\.]+)\\s?\\(.*\\) .*[/|\\\\](?<file>.+):(?<line>\\d+)");
    EXPECT_EQ(AndroidHelper::StringDelimiters.size(), 1u);
    EXPECT_EQ(AndroidHelper::StringDelimiters[0], "\n");
}

// withFile selects the expression. An empty expected value means the line must give no frame at
// all, which is not the same as a frame with empty texts.
struct FrameCase {
    const char* name;
    bool withFile;
    std::string line;
    std::optional<Frame> expected;
};

// Prints the name alone, so a failing parameter does not put the 100 KB pathological line into the
// test output.
std::ostream& operator<<(std::ostream& out, const FrameCase& c) {
    return out << c.name;
}

Frame F(std::string cls, std::string method, std::string file, std::string line) {
    return Frame{{"class", std::move(cls)},
                 {"method", std::move(method)},
                 {"file", std::move(file)},
                 {"line", std::move(line)}};
}

class ParseFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ParseFrameTest, YieldsClassMethodFileAndLine) {
    const FrameCase& c = GetParam();
    const std::string& regex =
        c.withFile ? AndroidHelper::FrameRegexWithFileInfo : AndroidHelper::FrameRegexWithoutFileInfo;
    const std::optional<Frame> frame = AndroidHelper::ParseFrameString(regex, c.line);
    EXPECT_EQ(frame, c.expected) << c.name;
}

// The unit is 8 characters long, so the line ends up as 12800 repeats. It has dots, brackets,
// slashes and colons in plenty but no digit after a colon, so the file expression can never match
// and has a huge number of splits to try.
const std::string kHuge = [] {
    std::string line;
    while (line.size() < 100 * 1024)
        line += "a.b() /:";
    return line;
}();

// The method group admits no dot, so Game.Board.Merge splits at its last one. The greedy run
// before the separator takes everything up to the last slash, which leaves Board.cs and 42 of
// "/assets/Game/Board.cs:42". With an unknown file name the 9 is dropped too: the class stands in
// as the file and the line becomes "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFrameTest,
    ::testing::Values(FrameCase{"WithFile", true, "Game.Board.Merge (int) (at /assets/Game/Board.cs:42)",
                                F("Game.Board", "Merge", "Board.cs", "42")},
                      FrameCase{"WithFileBackslash", true, "Board.Merge () (at C:\\proj\\Board.cs:7)",
                                F("Board", "Merge", "Board.cs", "7")},
                      FrameCase{"FilenameUnknownBecomesClassAndZero", true,
                                "Board.Merge () (at /<filename unknown>:9)",
                                F("Board", "Merge", "Board", "0")},
                      FrameCase{"WithoutFileTakesClassAndZero", false, "Game.Board.Merge (int)",
                                F("Game.Board", "Merge", "Game.Board", "0")},
                      FrameCase{"WithoutFileIgnoresAFilePart", false, "Board.Merge () (at /a/B.cs:3)",
                                F("Board", "Merge", "Board", "0")},
                      FrameCase{"NoArgumentsNoFrame", false, "Game.Board.Merge", std::nullopt},
                      FrameCase{"NoFilePartNoFrameWithFileExpression", true, "Board.Merge ()", std::nullopt},
                      FrameCase{"EmptyLine", false, "", std::nullopt},
                      FrameCase{"PathologicalLineRefusedWithFile", true, kHuge, std::nullopt}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// A.B carries a file part, so the longer expression stays in force for the whole text, and E.F (),
// which the short expression would accept, is lost.
TEST(AndroidHelperStackTraceTest, FirstLineWithFileInfoPicksTheFileExpressionForAll) {
    const auto frames = AndroidHelper::ParseStackTraceString(
        "A.B () (at /assets/A.cs:1)\nC.D (int) (at /assets/C.cs:2)\nE.F ()\n\nnot a frame\n");
    ASSERT_EQ(frames.size(), 2u) << "lines without a file part do not parse with the file expression";
    EXPECT_EQ(frames[0], F("A", "B", "A.cs", "1"));
    EXPECT_EQ(frames[1], F("C", "D", "C.cs", "2"));
}

TEST(AndroidHelperStackTraceTest, FirstLineWithoutFileInfoPicksTheShortExpression) {
    const auto frames = AndroidHelper::ParseStackTraceString("A.B ()\nC.D () (at /assets/C.cs:2)\n");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], F("A", "B", "A", "0"));
    EXPECT_EQ(frames[1], F("C", "D", "C", "0")) << "the file part is not read with the short expression";
}

// The first piece is not skipped when it fails to match, so the valid A.B () behind it is never
// reached, even if that first piece is only the empty text before a leading newline.
TEST(AndroidHelperStackTraceTest, FirstLineThatIsNoFrameGivesNoFrames) {
    EXPECT_TRUE(AndroidHelper::ParseStackTraceString("not a frame\nA.B ()\n").empty());
    EXPECT_TRUE(AndroidHelper::ParseStackTraceString("\nA.B ()\n").empty()) << "an empty first piece counts";
    EXPECT_TRUE(AndroidHelper::ParseStackTraceString("").empty());
}

TEST(AndroidHelperStackTraceTest, PathologicalFirstLineFallsBackAndStillParsesTheRest) {
    const auto frames =
        AndroidHelper::ParseStackTraceString(kHuge + "\nGame.Run () (at /assets/Game.cpp:12)\n");
    // The first frame is the huge line itself, read by the short expression. Because that
    // expression now applies to every line, Game.Run loses Game.cpp:12 and reports its class and
    // "0".
    ASSERT_EQ(frames.size(), 2u)
        << "the file expression gives up on the first line, the short one reads both";
    EXPECT_EQ(frames[1], F("Game", "Run", "Game", "0"));
}

} // namespace

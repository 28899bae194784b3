// Engine::Regex: named groups, single-line mode, counting, and the match limit that turns a
// runaway match into a refusal instead of seconds of backtracking.
#include "engine/log/Exception.h"
#include "engine/text/Regex.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Regex;

TEST(RegexTest, NamedGroupsGiveTheirTextAndAbsentGroupsNothing) {
    const Regex regex("(?<class>[^\\s]+)\\.(?<method>[^\\s\\.]+)(?: line (?<line>\\d+))?");
    const std::string subject = "  Game.Board.Merge rest";
    const Regex::Match match = regex.Find(subject);
    ASSERT_TRUE(match.Success());
    // The first group takes all of "Game.Board.Merge", then gives back characters until the
    // pattern's dot can match. That leaves "Merge" for the second group.
    EXPECT_EQ(match.Group("class").value_or("?"), "Game.Board") << "greedy class up to the last dot";
    EXPECT_EQ(match.Group("method").value_or("?"), "Merge");
    EXPECT_FALSE(match.Group("line").has_value()) << "an optional group that did not take part";
    EXPECT_FALSE(match.Group("nosuch").has_value()) << "an unknown group";
    // The two leading spaces are skipped. The length is 10 for "Game.Board", 1 for the dot and 5
    // for "Merge", because " rest" does not fit the optional line part.
    EXPECT_EQ(match.Index(), 2u);
    EXPECT_EQ(match.Length(), 16u);
}

TEST(RegexTest, DotAllLetsDotCrossLineBreaks) {
    const std::string subject = "IOException: first\nsecond";
    // Without the flag a dot stops at a line break, so the last group ends after "first".
    const Regex plain("^(?<t>\\S+):\\s*(?<m>.*)");
    const Regex dotAll("^(?<t>\\S+):\\s*(?<m>.*)", Regex::DotAll);
    EXPECT_EQ(plain.Find(subject).Group("m").value_or("?"), "first");
    EXPECT_EQ(dotAll.Find(subject).Group("m").value_or("?"), "first\nsecond");
}

TEST(RegexTest, CountsNonOverlappingMatchesUpToTheCap) {
    const Regex regex("a\\.b");
    EXPECT_EQ(regex.Count("a.b a.b a.b", 10), 3);
    EXPECT_EQ(regex.Count("a.b a.b a.b", 2), 2) << "stops at the cap";
    EXPECT_EQ(regex.Count("nothing", 2), 0);
}

TEST(RegexTest, RunawayMatchIsRefusedNotMissed) {
    const Regex regex("(?<c>[^\\s]+)\\.(?<m>[^\\s\\.]+)\\s?\\(.*\\) .*[/|\\\\](?<f>.+):(?<l>\\d+)");
    std::string line;
    // The line repeats an eight-character piece that contains no digit, so the final group can
    // never match. Each greedy part before it still offers many places to split, and trying them
    // all is what exhausts the limit.
    while (line.size() < 100 * 1024)
        line += "a.b() /:";
    const Regex::Match match = regex.Find(line);
    EXPECT_TRUE(match.Refused()) << "the limit gives up on a line no backtracking matcher would finish";
    EXPECT_FALSE(match.Success());
    EXPECT_EQ(regex.Count(line, 2), -1) << "a refused count is unknown, not zero";
    EXPECT_TRUE(regex.Find("Game.Run () /assets/Game.cpp:12").Success()) << "a normal line still matches";
}

TEST(RegexTest, CompilesWithJit) {
    EXPECT_TRUE(Regex("a+b").jitCompiled()) << "this platform allows JIT";
}

TEST(RegexTest, BadPatternThrowsNamingIt) {
    try {
        // The group is never closed, so the constructor must throw; FAIL is reached only if it
        // does not.
        Regex bad("(?<open>abc");
        FAIL() << "expected an ArgumentException";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("(?<open>abc"), std::string::npos) << e.what();
    }
}

} // namespace

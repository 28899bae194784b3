/*
 * Feeds command lines to the options parser and checks the parsed fields, the error text and the
 * arguments it did not recognise. Every case goes through one helper that builds an argument array
 * in the form main receives. Bad input is expected to show up as an error string with the defaults
 * still in place.
 */
#include "engine/app/EngineOptions.h"

#include <gtest/gtest.h>

using Engine::EngineOptions;

namespace {
EngineOptions ParseLine(std::vector<const char*> args) {
    // The program name takes slot 0, as in argv. The vector is passed by value, so the insert
    // changes a copy and the table of cases below stays intact.
    args.insert(args.begin(), "game");
    return EngineOptions::Parse(static_cast<int>(args.size()), args.data());
}
} // namespace

TEST(EngineOptionsTest, HeadlessRunOptionsAreRead) {
    const EngineOptions o =
        ParseLine({"--headless", "--frames", "120", "--fixed-dt", "0.5", "--lang", "fr_FR"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_FLOAT_EQ(o.fixedDt, 0.5f);
    EXPECT_EQ(o.lang, "fr_FR");
    EXPECT_TRUE(o.error().empty()) << o.error();
}

TEST(EngineOptionsTest, BadValuesAreReportedAndKeepTheDefaults) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // NaN has its own row because every ordered comparison with it is false, so a check that only
    // rejects values below 0.001 or above 1 would let it through.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames: not a whole number of at least 0: ten"},
        {{"--frames", "-1"}, "--frames: not a whole number of at least 0: -1"},
        {{"--fixed-dt", "0"}, "--fixed-dt: not a number of seconds from 0.001 to 1: 0"},
        {{"--fixed-dt", "nan"}, "--fixed-dt: not a number of seconds from 0.001 to 1: nan"},
        // A step this small would make a one-second wait take 1e30 frames.
        {{"--fixed-dt", "1e-30"}, "--fixed-dt: not a number of seconds from 0.001 to 1: 1e-30"},
        {{"--fixed-dt", "0.0009"}, "--fixed-dt: not a number of seconds from 0.001 to 1: 0.0009"},
        {{"--fixed-dt", "2"}, "--fixed-dt: not a number of seconds from 0.001 to 1: 2"},
        {{"--frames"}, "--frames: a value is missing"},
    };
    for (const auto& c : cases) {
        const EngineOptions o = ParseLine(c.args);
        EXPECT_EQ(o.error(), c.error);
        // Both defaults are checked for every row, so a bad value for one option must not alter
        // the other either.
        EXPECT_EQ(o.frames, 600) << "default frames kept";
        EXPECT_FLOAT_EQ(o.fixedDt, 1.0f / 60.0f) << "default step kept";
    }
}

TEST(EngineOptionsTest, FixedStepRangeEndsAreAccepted) {
    EXPECT_FLOAT_EQ(ParseLine({"--fixed-dt", "0.001"}).fixedDt, 0.001f)
        << "a millisecond is the shortest step";
    EXPECT_FLOAT_EQ(ParseLine({"--fixed-dt", "1"}).fixedDt, 1.0f) << "a second is the longest step";
}

TEST(EngineOptionsTest, FramesRemembersWhetherItWasGiven) {
    EXPECT_FALSE(ParseLine({"--headless"}).framesGiven) << "the headless default is not a given count";
    // Zero is a valid count, so the number alone can't tell whether the option was given; the flag
    // does.
    const EngineOptions o = ParseLine({"--frames", "0"});
    EXPECT_TRUE(o.framesGiven) << "--frames 0 is given";
    EXPECT_EQ(o.frames, 0);
}

TEST(EngineOptionsTest, UnknownArgumentsAreLeftForTheApplication) {
    const EngineOptions o = ParseLine({"--save-dir", "/tmp/x", "--headless"});
    // The unknown option and its value are both kept, in order, and parsing still goes on to read
    // the flag after them.
    EXPECT_EQ(o.unknown(), (std::vector<std::string>{"--save-dir", "/tmp/x"}));
    EXPECT_TRUE(o.headless);
}

// Layout files are outside input: the checks must name the file and place of every fault, and a
// hostile file (deep nesting, numbers past the float range) must give an error, not a crash.
#include "engine/resources/JsonNesting.h"
#include "engine/scene/SceneLayout.h"

#include <gtest/gtest.h>

#include <string>

using Engine::SceneLayout;

namespace {

// A root object with children nested `depth` levels below it.
std::string NestedChildren(std::size_t depth) {
    // Plain loops build the text, so even 100,000 levels need no recursion here. A depth of 0
    // gives a single "leaf" object.
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < depth; ++i)
        text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (std::size_t i = 0; i < depth; ++i)
        text += "]}";
    text += "]}";
    return text;
}

// One refused layout. The error is compared for equality, so a change in the wording of a message
// has to be repeated in the cases.
struct BadLayout {
    const char* name;
    std::string text;
    std::string error; // the whole message
};

// googletest finds this function through argument-dependent lookup when it prints a parameter.
// Without it the struct would be shown as a dump of its bytes.
void PrintTo(const BadLayout& c, std::ostream* os) {
    *os << c.name;
}

// The result becomes part of the test's name, so names must be unique and consist of letters,
// digits and underscores.
std::string PrintName(const testing::TestParamInfo<BadLayout>& info) {
    return info.param.name;
}

class SceneLayoutRejectTest : public testing::TestWithParam<BadLayout> {};

TEST_P(SceneLayoutRejectTest, NamesFileAndPlace) {
    std::string error;
    const auto layout = SceneLayout::Parse("data/scenes/Bad.json", GetParam().text, error);
    EXPECT_FALSE(layout.has_value()) << "the layout is refused";
    EXPECT_EQ(error, GetParam().error) << "the error names the file and the place";
}

// The reported path is cut off. Counting keys and indexes separately, eight steps are shown before
// the dots, here as in the values.a case below.
const std::string kDeepPlace = "objects[0].children[0].children[0].children[0]...";

// The number cases use values that fit a double but not a float, whose largest value is about
// 3.4028e38. So 1e308 and -1e39 are valid JSON numbers and fail only at the range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLayoutRejectTest,
    testing::Values(
        // The sanitizer build overflowed its stack at 5,000 levels, the plain build at 100,000.
        BadLayout{"Children5000Deep", NestedChildren(5000),
                  "data/scenes/Bad.json: " + kDeepPlace + ": nested more than 64 levels deep"},
        BadLayout{"Children100000Deep", NestedChildren(100000),
                  "data/scenes/Bad.json: " + kDeepPlace + ": nested more than 64 levels deep"},
        BadLayout{"DeepValues",
                  R"({"values": {"a": )" + std::string(3000, '[') + std::string(3000, ']') + "}}",
                  "data/scenes/Bad.json: values.a[0][0][0][0][0][0]...: nested more than 64 levels deep"},
        BadLayout{"PositionPastFloat", R"({"objects": [{"name": "Board", "position": [0, 1e308]}]})",
                  "data/scenes/Bad.json: objects[0].position[1]: not a finite number in the float range"},
        BadLayout{"ScalePastFloat", R"({"objects": [{"children": [{"scale": [-1e39, 1, 1]}]}]})",
                  "data/scenes/Bad.json: objects[0].children[0].scale[0]: not a finite number in the float "
                  "range"},
        BadLayout{"AnglePastFloat", R"({"objects": [{"angle": 1e308}]})",
                  "data/scenes/Bad.json: objects[0].angle: not a finite number in the float range"}),
    PrintName);

TEST(SceneLayoutTest, NestingUpToTheLimitIsRead) {
    // 64 JSON levels: the document, "objects", then an object and its "children" per level.
    std::string error;
    // NestedChildren(n) opens 2n + 3 containers: two around everything, two per level and one for
    // the leaf. For 30 that is 63, within the limit of 64; for 32 it is 67.
    const auto layout = SceneLayout::Parse("ok.json", NestedChildren(30), error);
    EXPECT_TRUE(layout.has_value()) << "30 levels of children are a layout: " << error;
    EXPECT_FALSE(SceneLayout::Parse("bad.json", NestedChildren(32), error).has_value())
        << "32 levels pass the limit";
    const auto big =
        SceneLayout::Parse("ok.json", R"({"objects": [{"position": [3.4e38, -3.4e38]}]})", error);
    EXPECT_TRUE(big.has_value()) << "the largest floats are positions: " << error;
}

TEST(JsonNestingTest, MeasuresDepthWithoutRecursion) {
    std::string place;
    EXPECT_TRUE(Engine::CheckJsonNesting(nlohmann::json(3), 0, place)) << "a scalar has no depth";
    // Containers are what counts: the outer array is level 1, the object level 2 and [2] level 3.
    // A limit of 3 therefore passes, while a limit of 2 fails at the array under "a".
    EXPECT_TRUE(Engine::CheckJsonNesting(nlohmann::json::parse("[[1], {\"a\": [2]}]"), 3, place));
    EXPECT_FALSE(Engine::CheckJsonNesting(nlohmann::json::parse("[[1], {\"a\": [2]}]"), 2, place));
    EXPECT_EQ(place, "[1].a") << "the place where the limit was passed";
    const nlohmann::json deep = nlohmann::json::parse(std::string(200000, '[') + std::string(200000, ']'));
    EXPECT_FALSE(Engine::CheckJsonNesting(deep, 100, place)) << "200,000 levels are measured, not recursed";
}

} // namespace

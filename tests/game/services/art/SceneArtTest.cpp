// Board, track, boxes, flags and dialog pictures: the properties the screens rely on.
#include "game/services/art/BoardArt.h"
#include "game/services/art/BoxArt.h"
#include "game/services/art/FlagArt.h"
#include "game/services/art/PanelArt.h"
#include "game/services/art/TrackArt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pixels are packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The helpers
// return int so that differences between channels can go negative.
int R(std::uint32_t p) {
    return (p >> 16) & 0xFF;
}
int G(std::uint32_t p) {
    return (p >> 8) & 0xFF;
}
int B(std::uint32_t p) {
    return p & 0xFF;
}

} // namespace

TEST(SceneArtTest, RacingLineRunsOnTheAsphalt) {
    const int w = TrackArt::kWidth, h = TrackArt::kHeight;
    Engine::Image track = TrackArt::Track(w, h);
    std::vector<Engine::Point> line = TrackArt::CentreLine(w, h, 64);
    ASSERT_EQ(line.size(), 64u);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Look a little to the side of the dashed lane line painted on the centre.
        const Engine::Point& p = line[i];
        // Adding the size before subtracting 1 keeps the unsigned index from wrapping below zero:
        // for i = 0 and 64 points it gives 63, the last point of the closed line.
        const Engine::Point& prev = line[(i + line.size() - 1) % line.size()];
        const Engine::Point& next = line[(i + 1) % line.size()];
        // The direction at a point is taken from its two neighbours, which must not coincide or
        // the division by len below would fail.
        double tx = next.x - prev.x, ty = next.y - prev.y, len = std::hypot(tx, ty);
        // Turning the direction by a quarter gives the sideways offset of 12 pixels. For a
        // leftward direction (-10, 0) the sample lies at (p.x, p.y - 12), above the line on
        // screen.
        std::uint32_t px =
            track.At(static_cast<int>(p.x - ty / len * 12), static_cast<int>(p.y + tx / len * 12));
        EXPECT_LT(std::abs(G(px) - R(px)), 30) << "grey asphalt, not lawn, at (" << p.x << "," << p.y << ")";
        EXPECT_LT(G(px), 120) << "dark road at (" << p.x << "," << p.y << ")";
    }
}

TEST(SceneArtTest, RacingLineIsEvenlySpacedFromTheBottomStraight) {
    std::vector<Engine::Point> line = TrackArt::CentreLine(720, 560, 100);
    TrackArt::Layout l = TrackArt::LayoutFor(720, 560);
    EXPECT_NEAR(line[0].x, l.cx, 1e-9) << "starts mid bottom straight";
    EXPECT_NEAR(line[0].y, l.cy + l.radius, 1e-9);
    EXPECT_LT(line[1].x, line[0].x) << "runs leftwards along the bottom (clockwise on screen)";
    // The first step is the yardstick for the others. Distances are straight chords, which for
    // equal arc length come out slightly shorter in a bend than on a straight, and the 2 percent
    // tolerance absorbs that. The closing step from the last point back to the first is not
    // measured.
    double first = std::hypot(line[1].x - line[0].x, line[1].y - line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Engine::Point& a = line[i - 1];
        const Engine::Point& b = line[i];
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), first, first * 0.02) << "step " << i << " is even";
    }
    EXPECT_TRUE(TrackArt::CentreLine(720, 560, 0).empty()) << "no points asked, none given";
}

TEST(SceneArtTest, FlagsShowTheirColours) {
    struct Case {
        const char* code;
        double x, y; // where to look, as fractions of the flag
        int r, g, b;
    } cases[] = {
        {"zh-CHS", 0.8, 0.7, 0xDE, 0x29, 0x10}, {"fr", 0.2, 0.5, 0x00, 0x55, 0xA4},
        {"fr", 0.8, 0.5, 0xEF, 0x41, 0x35},     {"de", 0.5, 0.28, 0x00, 0x00, 0x00},
        {"de", 0.5, 0.68, 0xFF, 0xCE, 0x00},    {"ru", 0.5, 0.5, 0x00, 0x39, 0xA6},
        {"en", 0.36, 0.76, 0x01, 0x21, 0x69},
    };
    for (const Case& c : cases) {
        Engine::Image flag = FlagArt::Render(c.code, 200, 140);
        // Fractions become pixels of the 200 by 140 picture, so 0.2 and 0.5 for "fr" read pixel
        // (40, 70).
        std::uint32_t p = flag.At(static_cast<int>(200 * c.x), static_cast<int>(140 * c.y));
        // A tolerance of 60 per channel accepts some shading but still tells the two "fr" samples
        // apart, whose reds are 0 and 239.
        EXPECT_NEAR(R(p), c.r, 60) << c.code << " red at " << c.x << "," << c.y;
        EXPECT_NEAR(G(p), c.g, 60) << c.code << " green";
        EXPECT_NEAR(B(p), c.b, 60) << c.code << " blue";
    }
    EXPECT_EQ(FlagArt::Codes().size(), 5u) << "five languages";
    // Leaves the size to the defaults and checks only that some picture comes back, not which one.
    Engine::Image unknown = FlagArt::Render("xx");
    EXPECT_FALSE(unknown.Empty()) << "an unknown code still gives a flag";
}

TEST(SceneArtTest, TheThreeBoxesAndTheButtonStatesDiffer) {
    Engine::Image boxes[] = {BoxArt::Render(BoxArt::Kind::Random), BoxArt::Render(BoxArt::Kind::Reward),
                             BoxArt::Render(BoxArt::Kind::Shop)};
    // Unequal hashes show that the pictures differ somewhere, not how. The three pairs are tested
    // separately because a != b and b != c do not imply a != c.
    EXPECT_NE(boxes[0].Hash(), boxes[1].Hash());
    EXPECT_NE(boxes[1].Hash(), boxes[2].Hash());
    EXPECT_NE(boxes[0].Hash(), boxes[2].Hash());
    using P = PanelArt;
    Engine::Image normal = P::Button(P::ButtonColor::Green, P::ButtonState::Normal);
    Engine::Image pressed = P::Button(P::ButtonColor::Green, P::ButtonState::Pressed);
    Engine::Image disabled = P::Button(P::ButtonColor::Green, P::ButtonState::Disabled);
    EXPECT_NE(normal.Hash(), pressed.Hash()) << "pressing shows";
    EXPECT_NE(normal.Hash(), disabled.Hash()) << "disabled shows";
    // A disabled button is grey: its face has no dominant green.
    std::uint32_t face = disabled.At(120, 40);
    EXPECT_LT(std::abs(G(face) - R(face)), 30) << "disabled is grey";
    // Reads the same pixel as for the disabled button, so the two colours are compared at one spot
    // on the face.
    std::uint32_t live = normal.At(120, 40);
    EXPECT_GT(G(live), R(live) + 40) << "the normal green button is green";
}

TEST(SceneArtTest, SlotIndicatorsAreLitAndUnlit) {
    Engine::Image lit = BoardArt::Slot(true), unlit = BoardArt::Slot(false);
    // Half the slot size gives the same middle pixel in both pictures, so only the lighting can
    // make the difference.
    const int c = BoardArt::kSlotSize / 2;
    EXPECT_GT(G(lit.At(c, c)), G(unlit.At(c, c)) + 60) << "the lit indicator glows green";
}

/*
 * Checks rendered car pictures by measuring their pixels instead of comparing them with stored
 * images. Two helpers reduce a pair of pictures to one fraction, either of clearly changed pixels
 * or of mismatched outline, and the tests hold that fraction above a small threshold. One
 * 128-pixel picture per level of the table is rendered on first use and shared between tests, so a
 * picture compared with those must be 128 pixels too. Other tests cover the badge, levels outside
 * the table, the ghost and the mapping from level to tier.
 */
#include "game/services/art/CarArt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Share of pixels whose colour or coverage differs clearly between two pictures.
double DifferentFraction(const Engine::Image& a, const Engine::Image& b) {
    // Both pictures need the same dimensions, since b is indexed by a's pixel count, and a must
    // not be empty because that count is the divisor.
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        std::uint32_t p = a.Pixels()[i], q = b.Pixels()[i];
        int worst = 0;
        // Compares the four 8-bit channels, the top one included, and keeps the largest gap:
        // 0xFF102030 against 0xFF105030 gives 48, which is over 40 and counts.
        for (int s = 0; s < 32; s += 8) {
            worst = std::max(worst,
                             std::abs(static_cast<int>((p >> s) & 0xFF) - static_cast<int>((q >> s) & 0xFF)));
        }
        differ += worst > 40;
    }
    return static_cast<double>(differ) / a.Pixels().size();
}

// Share of pixels covered in exactly one of the two pictures: a difference of shape alone.
double SilhouetteDifference(const Engine::Image& a, const Engine::Image& b) {
    std::size_t differ = 0, covered = 0;
    for (std::size_t i = 0; i < a.Pixels().size(); ++i) {
        // Faint and half-transparent pixels count as uncovered, so soft edges do not add to the
        // outline.
        bool x = (a.Pixels()[i] >> 24) > 200, y = (b.Pixels()[i] >> 24) > 200;
        differ += x != y;
        // The divisor is the union of both shapes, not the whole picture: two shapes of 100 pixels
        // sharing 80 give 40 / 120, about 0.33.
        covered += x || y;
    }
    return covered ? static_cast<double>(differ) / covered : 0.0;
}

const std::vector<Engine::Image>& Cars() {
    static const std::vector<Engine::Image> kCars = [] {
        std::vector<Engine::Image> v;
        // Levels start at 1 but the vector at 0, so index a holds level a + 1.
        for (int level = 1; level <= CarArt::kLevelCount; ++level) {
            v.push_back(CarArt::Render(level, 128));
        }
        return v;
    }();
    return kCars;
}

} // namespace

TEST(CarArtTest, ThereAreAtLeastFortyLevels) {
    EXPECT_GE(CarArt::kLevelCount, 40);
    EXPECT_EQ(CarArt::kLevelCount % CarArt::kLevelsPerTier, 0) << "tiers are complete";
}

TEST(CarArtTest, EveryTwoLevelsLookClearlyDifferent) {
    const auto& cars = Cars();
    for (int a = 0; a < CarArt::kLevelCount; ++a) {
        for (int b = a + 1; b < CarArt::kLevelCount; ++b) {
            EXPECT_GT(DifferentFraction(cars[a], cars[b]), 0.05)
                << "levels " << a + 1 << " and " << b + 1 << " differ in at least 5% of the picture";
        }
    }
}

TEST(CarArtTest, TiersHaveTheirOwnSilhouettes) {
    std::vector<Engine::Image> racers;
    for (int tier = 0; tier < CarArt::kTierCount; ++tier) {
        // Takes the first level of each tier; with five levels per tier, tier 1 gives 1 * 5 + 1 =
        // 6.
        racers.push_back(CarArt::RenderRacer(tier * CarArt::kLevelsPerTier + 1, 128));
    }
    for (int a = 0; a < CarArt::kTierCount; ++a) {
        for (int b = a + 1; b < CarArt::kTierCount; ++b) {
            EXPECT_GT(SilhouetteDifference(racers[a], racers[b]), 0.08)
                << CarArt::TierName(a) << " and " << CarArt::TierName(b) << " have different outlines";
        }
    }
}

TEST(CarArtTest, BadgeSitsInTheTopRightAndOnlyOnTheBoardPicture) {
    const int size = 160;
    CarArt::Badge badge = CarArt::BadgeArea(size);
    EXPECT_GT(badge.cx, size / 2.0) << "right half";
    EXPECT_LT(badge.cy, size / 2.0) << "top half";
    EXPECT_LE(badge.cx + badge.radius, size) << "inside the picture";
    EXPECT_GE(badge.cy - badge.radius, 0);
    for (int level : {1, 17, 33, 50}) {
        Engine::Image board = CarArt::Render(level, size), racer = CarArt::RenderRacer(level, size);
        const int x = static_cast<int>(badge.cx), y = static_cast<int>(badge.cy);
        EXPECT_EQ(board.AlphaAt(x, y), 255) << "level " << level << ": the badge centre is solid";
        // The badge centre is one flat colour where the number goes.
        std::uint32_t centre = board.At(x, y);
        // Samples three points on a diagonal; the middle one is the centre itself and matches
        // trivially.
        for (int d = -3; d <= 3; d += 3) {
            std::uint32_t p = board.At(x + d, y + d);
            for (int s = 0; s < 24; s += 8) {
                EXPECT_NEAR(static_cast<int>((p >> s) & 0xFF), static_cast<int>((centre >> s) & 0xFF), 24)
                    << "level " << level << ": the badge interior is clean around its centre";
            }
        }
        EXPECT_GT(DifferentFraction(board, racer), 0.01) << "level " << level << ": the racer has no badge";
    }
}

TEST(CarArtTest, LevelsPastTheTableStillHavePictures) {
    Engine::Image beyond = CarArt::Render(CarArt::kLevelCount + 3, 128);
    EXPECT_GT(DifferentFraction(beyond, Cars().back()), 0.05)
        << "a level past the table gets its own colours";
    EXPECT_EQ(CarArt::Render(0, 64).Hash(), CarArt::Render(1, 64).Hash()) << "levels below 1 draw as level 1";
}

TEST(CarArtTest, GhostIsAFadedSilhouette) {
    Engine::Image ghost = CarArt::RenderGhost(12, 128);
    int maxAlpha = 0;
    std::size_t covered = 0;
    for (std::uint32_t p : ghost.Pixels()) {
        maxAlpha = std::max<int>(maxAlpha, p >> 24);
        // Any non-zero alpha counts here, because a picture that stays below 140 would never pass
        // the 200 used for outlines.
        covered += (p >> 24) > 0;
    }
    EXPECT_LT(maxAlpha, 140) << "translucent everywhere";
    EXPECT_GT(covered, ghost.Pixels().size() / 10) << "but shaped like a car";
}

TEST(CarArtTest, TierOfLevels) {
    // The pairs 5 and 6 sit on either side of a tier boundary, while 51 and -4 show that levels
    // outside the table clamp to the last and first tier.
    struct Case {
        int level, tier;
    } cases[] = {{1, 0}, {5, 0}, {6, 1}, {40, 7}, {50, 9}, {51, 9}, {-4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CarArt::TierOf(c.level), c.tier) << "level " << c.level;
    }
}

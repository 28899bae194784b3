/*
 * Checks the sprite catalogue as a whole: its names, the sizes it declares and the pixels it
 * renders. Most tests walk the entry list and the rendered images side by side, relying on both
 * having the same order. One single-threaded rendering is shared by these tests as the reference,
 * and fresh renderings are compared with it by hash to show that neither repetition nor thread
 * count changes a picture.
 */
#include "game/services/art/ArtCatalog.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Rendered once for the whole suite: the checks below look at every sprite.
const std::vector<Engine::Image>& Rendered() {
    // A function-local static is built on the first call and reused afterwards, so whichever test
    // runs first pays for the rendering. The argument 1 is the thread count, which makes this the
    // serial reference for the threaded test.
    static const std::vector<Engine::Image> kImages = ArtCatalog::RenderAll(1);
    return kImages;
}

// Gives the share of pixels that are visibly painted, from 0 to 1. Alpha is the top byte of a
// pixel, and a value of 16 or less counts as not covered, so faint edges do not pass for content.
double CoveredFraction(const Engine::Image& img) {
    std::size_t covered = 0;
    for (std::uint32_t p : img.Pixels()) {
        covered += (p >> 24) > 16;
    }
    // An image without pixels yields 0 instead of a division by zero. The cast comes before the
    // division, which would otherwise be done in integers and give only 0 or 1.
    return img.Pixels().empty() ? 0.0 : static_cast<double>(covered) / img.Pixels().size();
}

} // namespace

TEST(ArtCatalogTest, NamesAreUniqueAndFindable) {
    std::set<std::string> names;
    // Bound by reference, since the check below compares addresses and a copy would have its own.
    for (const ArtCatalog::Entry& e : ArtCatalog::Entries()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " is listed once";
        // Comparing pointers shows that Find returns the entry in the catalogue itself. With a
        // repeated name it could return just one of the two, and the other would fail here.
        EXPECT_EQ(ArtCatalog::Find(e.name), &e) << e.name << " is found by name";
        EXPECT_GT(e.width, 0) << e.name;
        EXPECT_GT(e.height, 0) << e.name;
    }
    EXPECT_EQ(ArtCatalog::Find("no_such_sprite"), nullptr) << "an unknown name finds nothing";
}

TEST(ArtCatalogTest, EverySpriteTheScreensNeedIsListed) {
    // A minimum, not the full list: the catalogue may hold more, such as the blue button used
    // further down. A sprite a screen comes to depend on belongs here, so that renaming or
    // dropping it fails a test.
    const char* required[] = {"car_01",
                              "car_40",
                              "car_50",
                              "racer_01",
                              "racer_50",
                              "ghost_01",
                              "box_random",
                              "box_reward",
                              "box_shop",
                              "cell_empty",
                              "racing_marker",
                              "merge_outline",
                              "slot_lit",
                              "slot_unlit",
                              "track",
                              "track_start",
                              "track_finish",
                              "icon_coin",
                              "icon_diamond",
                              "icon_coca",
                              "icon_level_star",
                              "icon_box",
                              "icon_missions",
                              "icon_wheel",
                              "icon_shop",
                              "icon_speedup",
                              "icon_settings",
                              "icon_merge",
                              "icon_gift",
                              "icon_trophy",
                              "icon_clock",
                              "icon_check",
                              "panel_light",
                              "button_green_normal",
                              "button_green_pressed",
                              "button_green_disabled",
                              "flag_zh-CHS",
                              "flag_en",
                              "flag_fr",
                              "flag_de",
                              "flag_ru",
                              "fx_spark",
                              "fx_star",
                              "fx_coin",
                              "fx_confetti_0",
                              "fx_firework"};
    for (const char* name : required) {
        EXPECT_NE(ArtCatalog::Find(name), nullptr) << name << " is in the catalogue";
    }
}

TEST(ArtCatalogTest, EverySpriteHasItsSizeAndVisibleContent) {
    const auto& entries = ArtCatalog::Entries();
    const auto& images = Rendered();
    // The loop uses one index for both lists, so a difference in length has to end the test before
    // anything is read.
    ASSERT_EQ(images.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Engine::Image& img = images[i];
        EXPECT_EQ(img.Width(), entries[i].width) << entries[i].name << " width";
        EXPECT_EQ(img.Height(), entries[i].height) << entries[i].name << " height";
        // More than one pixel in a hundred must be painted. For a 100 x 100 sprite that means at
        // least 101 pixels.
        EXPECT_GT(CoveredFraction(img), 0.01) << entries[i].name << " shows something";
    }
}

TEST(ArtCatalogTest, BackgroundsAreOpaqueAndSpritesHaveTransparentCorners) {
    const auto& entries = ArtCatalog::Entries();
    const auto& images = Rendered();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Engine::Image& img = images[i];
        // Indices of the last column and row, so that the corner checks stay inside the image.
        const int w = img.Width() - 1, h = img.Height() - 1;
        if (entries[i].opaque) {
            // Exact comparison is sound here: when all pixels count, the division is a number by
            // itself and gives exactly 1.0.
            EXPECT_EQ(CoveredFraction(img), 1.0) << entries[i].name << " covers its whole area";
            continue;
        }
        // The first element spells out std::pair, which fixes the list's type and lets the others
        // be plain braces. Corners must have alpha 0 exactly, a stricter demand than the threshold
        // of 16 used for coverage.
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}}) {
            EXPECT_EQ(img.AlphaAt(x, y), 0)
                << entries[i].name << " corner (" << x << "," << y << ") is transparent";
        }
    }
}

TEST(ArtCatalogTest, RenderingTwiceGivesTheSamePixels) {
    const auto& entries = ArtCatalog::Entries();
    const auto& images = Rendered();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Each sprite is drawn again on its own, so a picture that depended on earlier drawing or
        // on unseeded randomness would differ from the one made in the full run.
        EXPECT_EQ(ArtCatalog::Render(entries[i]).Hash(), images[i].Hash())
            << entries[i].name << " is deterministic";
    }
}

TEST(ArtCatalogTest, RenderAtAnotherSize) {
    const ArtCatalog::Entry* button = ArtCatalog::Find("button_blue_normal");
    // The entry is dereferenced next, so a missing name has to stop the test.
    ASSERT_NE(button, nullptr);
    // The explicit width and height take the place of those in the entry.
    Engine::Image big = ArtCatalog::Render(*button, 480, 120);
    EXPECT_EQ(big.Width(), 480);
    EXPECT_EQ(big.Height(), 120);
    // The picture has 480 * 120 = 57600 pixels, so more than 17280 must be covered. A button drawn
    // at its listed size in a corner of a larger canvas could fall short of that.
    EXPECT_GT(CoveredFraction(big), 0.3) << "the button fills most of its picture at any size";
}

TEST(ArtCatalogThreadTest, ThreadCountDoesNotChangeThePictures) {
    // Images must come back in entry order whichever thread finishes first, because they are
    // compared with the serial ones index by index.
    const std::vector<Engine::Image> parallel = ArtCatalog::RenderAll(4);
    const auto& serial = Rendered();
    ASSERT_EQ(parallel.size(), serial.size());
    for (std::size_t i = 0; i < serial.size(); ++i) {
        EXPECT_EQ(parallel[i].Hash(), serial[i].Hash())
            << ArtCatalog::Entries()[i].name << " same on 4 threads";
    }
}

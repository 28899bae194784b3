/*
 * Checks the Image pixel buffer: construction, bounds-checked reads, conversion to straight RGBA,
 * hashing, and PNG output and input. Pixels are 32-bit words with premultiplied colour, alpha in
 * the top byte, then red, green and blue. The PNG tests write fixed file names into the system
 * temp folder and remove them at the end, so two runs at the same time would share those files.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

using Engine::Image;

TEST(ImageTest, NewImageIsTransparentOfItsSize) {
    Image img(7, 3);
    EXPECT_EQ(img.Width(), 7);
    EXPECT_EQ(img.Height(), 3);
    ASSERT_EQ(img.Pixels().size(), 21u) << "width * height pixels";
    for (std::uint32_t p : img.Pixels()) {
        EXPECT_EQ(p, 0u) << "a new image is fully transparent";
    }
}

TEST(ImageTest, BadSizesAreProgrammingErrors) {
    EXPECT_THROW(Image(-1, 4), std::invalid_argument) << "negative width";
    // Three pixels are passed where 2 * 2 = 4 are needed.
    EXPECT_THROW(Image(2, 2, std::vector<std::uint32_t>(3)), std::invalid_argument)
        << "pixel count must be w*h";
    // Zero is a legal size, unlike -1, and gives an image without pixels.
    EXPECT_TRUE(Image(0, 5).Empty()) << "a zero-width image is empty";
}

TEST(ImageTest, OutOfRangeReadsAreTransparent) {
    // Pixels are stored row by row, so At(x, y) is entry y * 2 + x: At(0, 1) reads the third
    // value, 0x80402010.
    Image img(2, 2, {0xFF112233u, 0xFF445566u, 0x80402010u, 0u});
    EXPECT_EQ(img.At(1, 0), 0xFF445566u);
    EXPECT_EQ(img.At(0, 1), 0x80402010u);
    EXPECT_EQ(img.AlphaAt(0, 1), 0x80);
    // Each pair leaves the image on a different side. (2, 0) matters most: its index 0 * 2 + 2 = 2
    // is still inside the buffer, so without a check on x it would return the first pixel of the
    // next row.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(img.At(x, y), 0u) << "(" << x << "," << y << ") lies outside and reads transparent";
    }
}

TEST(ImageTest, StraightRgbaUndoesPremultiplication) {
    // Half-transparent: premultiplied 0x40 red at alpha 0x80 is straight red 0x80.
    Image img(3, 1, {0x80400000u, 0xFF00FF00u, 0x00000000u});
    // The bytes come out as R, G, B, A, so pixel n starts at index 4 * n: rgba[4] to rgba[7] are
    // the green pixel and rgba[11] is the alpha of the last one. For the first pixel, 64 * 255 /
    // 128 = 127.5 has to round up to 128.
    std::vector<std::uint8_t> rgba = img.ToStraightRgba();
    ASSERT_EQ(rgba.size(), 12u);
    EXPECT_EQ(rgba[0], 128) << "red divided by alpha";
    EXPECT_EQ(rgba[3], 128) << "alpha kept";
    EXPECT_EQ(rgba[4], 0);
    EXPECT_EQ(rgba[5], 255) << "opaque green stays green";
    EXPECT_EQ(rgba[7], 255);
    EXPECT_EQ(rgba[11], 0) << "transparent stays transparent";
}

TEST(ImageTest, HashFollowsContentAndSize) {
    // a and d hold the same pixel list but are 2x1 and 1x2, so the hash must take in the size as
    // well as the pixels.
    Image a(2, 1, {1u, 2u}), b(2, 1, {1u, 2u}), c(2, 1, {1u, 3u}), d(1, 2, {1u, 2u});
    EXPECT_EQ(a.Hash(), b.Hash()) << "equal pictures hash equal";
    EXPECT_NE(a.Hash(), c.Hash()) << "one pixel changed changes the hash";
    EXPECT_NE(a.Hash(), d.Hash()) << "same pixels in another shape hash differently";
}

TEST(ImageTest, SavePngRoundTripsThePixels) {
    // No colour channel exceeds its pixel's alpha, as premultiplied data requires; a larger one
    // could not survive the conversion to straight alpha and back.
    Image img(
        4, 2,
        {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80404040u, 0u, 0xFFFFFFFFu, 0x40200000u, 0xFF000000u});
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mr_image_roundtrip.png";
    ASSERT_TRUE(img.SavePng(path.string())) << "writing into the temp folder works";
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.string().c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << "the file is a readable PNG";
    ASSERT_EQ(cairo_image_surface_get_width(s), 4);
    ASSERT_EQ(cairo_image_surface_get_height(s), 2);
    const auto* data = cairo_image_surface_get_data(s);
    // Cairo may pad its rows, so rows are stepped by the stride in bytes and not by width * 4.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Cairo's ARGB32 pixels are native-endian words with alpha in the top byte, so they
            // compare with Image values without swapping bytes.
            std::uint32_t got = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
            std::uint32_t want = img.At(x, y);
            // PNG stores straight alpha, so half-transparent pixels may move by one step.
            for (int shift = 0; shift < 32; shift += 8) {
                int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
                EXPECT_NEAR(g, w, 1) << "pixel (" << x << "," << y << ") channel " << shift / 8
                                     << " survives PNG";
            }
        }
    }
    cairo_surface_destroy(s);
    std::filesystem::remove(path);
}

TEST(ImageTest, SavePngReportsFailure) {
    Image img(2, 2);
    EXPECT_FALSE(img.SavePng("/nonexistent-folder/x.png")) << "an unwritable path gives false, not a throw";
    // The temp folder can be written, so the false result comes from the empty image and not from
    // the path.
    EXPECT_FALSE(Image().SavePng((std::filesystem::temp_directory_path() / "mr_empty.png").string()))
        << "an empty image is not written";
}

TEST(ImageLoadTest, LoadPngReadsBackWhatSavePngWroteAndRefusesOtherFiles) {
    const Image img(3, 1, {0xFFFF0000u, 0x80404040u, 0u});
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mr_image_load.png";
    ASSERT_TRUE(img.SavePng(path.string()));
    Image loaded;
    ASSERT_TRUE(Image::LoadPng(path.string(), loaded)) << "a PNG we wrote reads back";
    // Equal hashes need exact pixels, with no one-step tolerance as above. 0x80404040 allows that:
    // 64 at alpha 128 is stored as 128, and 128 * 128 / 255 = 64.25 rounds back to 64.
    EXPECT_EQ(loaded.Hash(), img.Hash()) << "same size and premultiplied pixels";
    const std::filesystem::path text = std::filesystem::temp_directory_path() / "mr_image_load.txt";
    std::FILE* file = std::fopen(text.string().c_str(), "w");
    // Stops here on failure, because fputs and fclose must not be given a null file.
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    EXPECT_FALSE(Image::LoadPng(text.string(), loaded)) << "a text file is no PNG";
    EXPECT_FALSE(Image::LoadPng("/nonexistent/x.png", loaded)) << "a missing file is refused";
    std::filesystem::remove(path);
    std::filesystem::remove(text);
}

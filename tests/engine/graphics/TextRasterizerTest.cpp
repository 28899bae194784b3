// Glyph masks and line layout of the font library: scripts mixed on a line, wrapping by words
// and by ideographs, outline masks, and bytes that are not UTF-8.
#include "engine/graphics/TextRasterizer.h"
#include "engine/graphics/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TextRasterizer::IsFontAvailable(FontStyle::Normal))
            FAIL() << "the CJK font must be installed (fonts-noto-cjk)";
    }
    // Coverage is the alpha in the top byte of each pixel. Only pixels more than half covered
    // count, which leaves out the faint edges of smoothed glyphs.
    static int CoveredPixels(const Image& mask) {
        int count = 0;
        for (std::uint32_t p : mask.Pixels())
            if ((p >> 24) > 128)
                ++count;
        return count;
    }
    // Zero for wrap or outline turns that feature off. The size of 32 is the one the tests also
    // measure with, so measured widths can serve as wrap widths here.
    static TextBitmap Draw(const std::string& text, int wrap = 0, int outline = 0) {
        TextLayoutRequest request;
        request.text = text;
        request.pixelSize = 32;
        request.wrapWidth = wrap;
        request.outlinePixels = outline;
        TextBitmap bitmap;
        TextRasterizer::Rasterize(request, bitmap);
        return bitmap;
    }
};

TEST_F(TextRasterizerTest, ChineseCyrillicAndLatinAllProduceGlyphs) {
    for (const char* text : {"合并", "Гонка", "Merge", "绑定失败：账号不存在"}) {
        const TextBitmap bitmap = Draw(text);
        EXPECT_EQ(bitmap.lineCount, 1) << text;
        // An empty mask would count 0, so a low limit is enough to tell drawn text from nothing,
        // whatever the exact shapes of the font.
        EXPECT_GT(CoveredPixels(bitmap.fill.image()), 40) << text << " should draw visible glyphs";
    }
}

TEST_F(TextRasterizerTest, WrappingBreaksAtSpacesAndBetweenIdeographs) {
    // Wrap widths are measured with the font itself instead of being written as pixel numbers. The
    // few pixels added in the cases absorb rounding but are too narrow to let in another 32 pixel
    // ideograph.
    const auto width = [](const char* text) {
        return TextRasterizer::MeasureLine(text, FontStyle::Normal, 32);
    };
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        int wrap;
        Lines lines;
    };
    // Both spaces at a break vanish from the lines, while an empty line between two newlines is
    // kept. In the row with the full-width comma two ideographs would fit, but a line may not
    // begin with that comma, so 车 moves down with it and 赛 stands alone.
    const Case cases[] = {
        {"Merge Rally", 0, {"Merge Rally"}},
        {"Merge Rally", width("Merge") + 4, {"Merge", "Rally"}},
        {"Merge  Rally", width("Merge  Ral"), {"Merge", "Rally"}},
        {"one\ntwo\n\nthree", 0, {"one", "two", "", "three"}},
        {"赛车赛车赛车", width("赛车") + 2, {"赛车", "赛车", "赛车"}},
        {"赛车，赛车", width("赛车") + 2, {"赛", "车，", "赛车"}},
        {"Go 合并赛车!", width("Go 合并") + 2, {"Go 合并", "赛车!"}},
    };
    for (const Case& c : cases) {
        TextLayoutRequest request;
        request.text = c.text;
        request.pixelSize = 32;
        request.wrapWidth = c.wrap;
        EXPECT_EQ(TextRasterizer::LayoutLines(request), c.lines) << c.text << " wrapped at " << c.wrap;
        // The same text goes through layout and through drawing, which must agree on the number of
        // lines.
        const TextBitmap bitmap = Draw(c.text, c.wrap);
        EXPECT_EQ(bitmap.lineCount, static_cast<int>(c.lines.size())) << c.text;
        // A wrap width of 0 means no limit, so there is nothing to compare the bitmap with.
        if (c.wrap > 0) {
            EXPECT_LE(bitmap.width, c.wrap) << c.text << ": no line wider than the wrap width";
        }
    }
}

TEST_F(TextRasterizerTest, WordLongerThanTheLineIsCutWhereItStopsFitting) {
    TextLayoutRequest request;
    request.text = "Supercalifragilistic";
    request.pixelSize = 32;
    // Exactly five letters' width for a word of twenty, without a space to break at, so it has to
    // be cut inside more than once.
    request.wrapWidth = TextRasterizer::MeasureLine("Super", FontStyle::Normal, 32);
    const std::vector<std::string> lines = TextRasterizer::LayoutLines(request);
    ASSERT_GE(lines.size(), 3u) << "the word is cut into pieces";
    std::string joined;
    for (const std::string& line : lines) {
        // Every line must take at least one character, or cutting would make no progress.
        EXPECT_FALSE(line.empty());
        // The two pixels allow for rounding when a piece is measured alone.
        EXPECT_LE(TextRasterizer::MeasureLine(line, FontStyle::Normal, 32), request.wrapWidth + 2) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "Supercalifragilistic") << "no character is lost or repeated";
}

TEST_F(TextRasterizerTest, OutlineMaskSurroundsTheFill) {
    const TextBitmap plain = Draw("Rally");
    const TextBitmap outlined = Draw("Rally", 0, 3);
    EXPECT_TRUE(plain.outline.empty()) << "no outline mask unless asked for";
    EXPECT_EQ(outlined.margin, 3);
    // Three pixels on the left and three on the right make the 6.
    EXPECT_EQ(outlined.width, plain.width + 6) << "the margin is added on both sides";
    EXPECT_EQ(outlined.outline.width(), outlined.fill.width()) << "both masks share one rectangle";
    // Multiplying before dividing keeps the half in whole numbers: 101 pixels give a limit of 151,
    // where 3 / 2 on its own would be 1.
    EXPECT_GT(CoveredPixels(outlined.outline.image()), CoveredPixels(outlined.fill.image()) * 3 / 2)
        << "the outline covers more than the glyphs it surrounds";
}

TEST_F(TextRasterizerTest, BadBytesAreReplacedNotPassedOn) {
    // 0xFF can never start a character, and 0xC3 announces a second byte that does not come before
    // the text ends.
    const TextBitmap bitmap = Draw(std::string("ok\xFF\xC3"));
    EXPECT_EQ(bitmap.lineCount, 1);
    EXPECT_GT(bitmap.width, Draw("ok").width) << "the bad bytes show as replacement characters";
}

TEST_F(TextRasterizerTest, BestFitShrinksUntilTheTextFits) {
    TextLayoutRequest request;
    request.text = "Tägliche Belohnung abholen";
    const int width = TextRasterizer::MeasureLine(request.text, FontStyle::Normal, 20);
    // The limit is the width measured at size 20 plus one pixel, so 20 fits and 21 should not. The
    // height of 100 is generous for a single line and does not decide.
    EXPECT_EQ(TextRasterizer::BestFitSize(request, 10, 40, width + 1, 100), 20)
        << "the largest size whose line fits the width";
    // The text needs size 20 to fit, but the range starts at 30. The minimum is returned even
    // though the line is then too wide, so a caller cannot take the result as proof of a fit.
    EXPECT_EQ(TextRasterizer::BestFitSize(request, 30, 40, width, 100), 30) << "never below the minimum";
}

TEST(Utf8Test, StepsCountsAndRepairs) {
    // The characters take 1, 2, 3 and 4 bytes and start at offsets 0, 1, 3 and 6; the text ends at
    // 10. All the steps below move between these offsets, and character index 3 corresponds to
    // byte offset 6.
    const std::string text = "a\xC3\xA9\xE8\xBD\xA6\xF0\x9F\x98\x80"; // a é 车 😀
    EXPECT_EQ(Utf8::Length(text), 4u);
    EXPECT_EQ(Utf8::Next(text, 0), 1u);
    EXPECT_EQ(Utf8::Next(text, 1), 3u);
    EXPECT_EQ(Utf8::Next(text, 3), 6u);
    EXPECT_EQ(Utf8::Previous(text, text.size()), 6u);
    EXPECT_EQ(Utf8::Previous(text, 6), 3u);
    EXPECT_EQ(Utf8::OffsetOf(text, 3), 6u);
    EXPECT_EQ(Utf8::IndexOf(text, 6), 3u);
    EXPECT_TRUE(Utf8::IsValid(text));
    struct Bad {
        const char* bytes;
        const char* repaired;
    };
    // Every rejected byte becomes one U+FFFD, written EF BF BD: the overlong pair gives two and
    // the encoded surrogate three. Valid neighbours such as x and y stay as they are.
    const Bad cases[] = {
        {"\xFF", "\xEF\xBF\xBD"},                                 // not a lead byte
        {"\xC3", "\xEF\xBF\xBD"},                                 // cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"x\x80y", "x\xEF\xBF\xBDy"},                             // stray continuation
    };
    for (const Bad& c : cases) {
        EXPECT_FALSE(Utf8::IsValid(c.bytes)) << "bytes of case " << c.repaired;
        EXPECT_EQ(Utf8::Sanitized(c.bytes), c.repaired);
    }
    // The byte before has no lead byte to belong to, so the step back ends at 1 and does not run
    // on to the x at 0.
    EXPECT_EQ(Utf8::Previous("x\x80", 2), 1u) << "a stray continuation byte is one step of its own";
}

} // namespace

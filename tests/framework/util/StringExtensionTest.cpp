/*
 * Checks that Java's 32-bit string hash is reproduced from UTF-8 text, in a plain form and in one
 * that ignores ASCII letter case, and that path separators are converted in both directions. Both
 * hash tests walk the same table, which also holds malformed UTF-8: there the result depends on
 * how many replacement characters each broken sequence turns into, so the decoding rules are
 * pinned along with the arithmetic.
 */
#include "framework/util/StringExtension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using Kestrel::Framework::Utility::StringExtension;

namespace {

struct HashCase {
    const char* name;
    // Some literals are split into pieces because a hex escape swallows every hex digit after it:
    // "\xFF" followed directly by b would be read as one longer escape.
    std::string text; // UTF-8 (possibly malformed)
    // The hash is h = h * 31 + unit over UTF-16 units, wrapping at 32 bits, hence the negative
    // values. One replacement unit gives 65533 and two give 65533 * 31 + 65533 = 2097056, so the
    // table shows that a truncated 3-byte sequence counts as one unit and an overlong 2-byte one
    // as two.
    std::int32_t java;
    // Where it is written as a sum, the change comes from a single letter: lowering A adds 32
    // times the letter's weight. The weight is 1 in last place and 31 * 31 * 31 = 29791 with three
    // units after it, an emoji counting as two.
    std::int32_t javaIgnoreCase;
};

// Expected values are String.hashCode of the same text on the Java side (the ignore-case column:
// the text with only A-Z lowered). Units: "中文" = 4E2D 6587 -> 20013 * 31 + 25991 = 646394;
// U+1F600 = D83D DE00 -> 55357 * 31 + 56832 = 1772899. Malformed bytes count as FFFD (65533).
const HashCase kCases[] = {
    {"empty", "", 0, 0},
    {"ascii", "hello", 99162322, 99162322},
    {"mixed case wraps negative", "Hello World", -862545276, 1794106052},
    {"log line", "GameApp Init", 1427926529, 1199915425},
    {"preference key", "NewAppRetryData", -1879788815, 1244861169},
    {"class name", "SDKPlugin", -1205886995, 271947757},
    {"long sentence", "The quick brown fox jumps over the lazy dog", -609428141, -2082818701},
    {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", 646394, 646394},
    {"emoji is a surrogate pair", "\xF0\x9F\x98\x80", 1772899, 1772899},
    {"emoji between letters",
     "a\xF0\x9F\x98\x80"
     "b",
     57849694, 57849694},
    {"two astral ideographs", "\xF0\xA0\x80\x80\xF0\xA0\x80\x81", 1705125761, 1705125761},
    {"latin accents are not folded",
     "\xC3\x9Cn\xC3\xAF"
     "c\xC3\xB6"
     "d\xC3\xA9",
     1055431381, 1055431381},
    {"capital accents stay", "\xC3\x80\xC3\x89\xC3\x8E", 190949, 190949},
    {"truncated 3-byte", "\xE4\xB8", 65533, 65533},
    {"stray byte",
     "a\xFF"
     "b",
     2124838, 2124838},
    {"overlong 2-byte", "\xC0\xAF", 2097056, 2097056},
    {"encoded surrogate", "\xED\xA0\x80", 65533, 65533},
    {"encoded surrogate then letter",
     "\xED\xA0\x80"
     "A",
     2031588, 2031588 - 'A' + 'a'},
    {"truncated surrogate", "\xED\xA0", 65533, 65533},
    {"last before surrogates", "\xED\x9F\xBF", 55295, 55295},
    {"overlong 3-byte", "\xE0\x80\x80", 65074269, 65074269},
    {"broken 3-byte then letter",
     "\xE4\xB8"
     "A",
     2031588, 2031588 - 'A' + 'a'},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", 2017367872, 2017367872},
    {"emoji then truncated emoji", "A\xF0\x9F\x98\x80\xF0\x9F", 56961817, 56961817 + ('a' - 'A') * 29791},
    {"lone continuation bytes", "\x80\x80", 2097056, 2097056},
};

} // namespace

TEST(StringExtensionTest, JavaHashCodeMatchesJavaStrings) {
    for (const HashCase& c : kCases)
        EXPECT_EQ(StringExtension::JavaHashCode(c.text), c.java) << c.name;
}

TEST(StringExtensionTest, JavaHashCodeIgnoreCaseLowersOnlyAsciiLetters) {
    for (const HashCase& c : kCases)
        EXPECT_EQ(StringExtension::JavaHashCodeIgnoreCase(c.text), c.javaIgnoreCase) << c.name;
    EXPECT_EQ(StringExtension::JavaHashCodeIgnoreCase("HELLO"), StringExtension::JavaHashCode("hello"));
    // These are the characters directly before and after the ranges A-Z and a-z, apart from the
    // one after z, so a range check that is off by one at either end of A-Z changes the hash.
    EXPECT_EQ(StringExtension::JavaHashCodeIgnoreCase("[@Z`]"), StringExtension::JavaHashCode("[@z`]"))
        << "only A-Z move; the neighbours '@' '[' '`' stay";
}

TEST(StringExtensionTest, PathSeparators) {
    struct Case {
        const char* in;
        const char* linux;
        const char* windows;
    };
    // Every input goes through both functions, so text already in the wanted form must come out
    // unchanged. The Chinese row checks that multi-byte characters survive: their UTF-8 bytes are
    // all 0x80 or above and cannot be mistaken for a separator.
    const Case cases[] = {
        {"", "", ""},
        {"a\\b\\c.txt", "a/b/c.txt", "a\\b\\c.txt"},
        {"a/b/c.txt", "a/b/c.txt", "a\\b\\c.txt"},
        {"C:\\data/mixed\\path/", "C:/data/mixed/path/", "C:\\data\\mixed\\path\\"},
        {"\xE4\xB8\xAD/\xE6\x96\x87", "\xE4\xB8\xAD/\xE6\x96\x87", "\xE4\xB8\xAD\\\xE6\x96\x87"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtension::make_linux(c.in), c.linux) << c.in;
        EXPECT_EQ(StringExtension::make_windows(c.in), c.windows) << c.in;
    }
}

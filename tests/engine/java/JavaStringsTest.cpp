/*
 * Checks the two converters between UTF-8 and UTF-16 in both directions. Well-formed text must
 * survive the round trip unchanged, while malformed bytes and unpaired surrogates turn into U+FFFD
 * instead of failing.
 */
#include "engine/java/JavaStrings.h"

#include <gtest/gtest.h>

using Engine::Utf16ToUtf8;
using Engine::Utf8ToUtf16;

namespace {

TEST(JavaStringsTest, WellFormedTextRoundTripsThroughUtf16) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"empty", "", u""},
        {"ASCII", "loadAd", u"loadAd"},
        {"two-byte", "Привет", u"Привет"},
        {"three-byte Chinese", "激励广告", u"激励广告"},
        {"four-byte emoji as a surrogate pair", "a😀b",
         u"a\xD83D\xDE00"
         "b"},
        {"an embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    // The output buffers are reused across cases, so a converter that appended instead of
    // replacing would fail from the third case on.
    std::u16string wide;
    std::string narrow;
    for (const Case& c : cases) {
        Utf8ToUtf16(c.utf8, wide);
        EXPECT_EQ(wide, c.utf16) << c.what << " to UTF-16";
        Utf16ToUtf8(c.utf16.data(), c.utf16.size(), narrow);
        EXPECT_EQ(narrow, c.utf8) << c.what << " back to UTF-8";
    }
}

TEST(JavaStringsTest, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // The number of U+FFFD is part of the contract: the cut-off pair E6 BF gives one, while C0 and
    // AF, which can never form a sequence, give one each.
    const Case cases[] = {
        {"a stray continuation byte", "a\x80z", u"a\xFFFDz"},
        {"a truncated sequence at the end", "a\xE6\xBF", u"a\xFFFD"},
        {"a truncated sequence before ASCII", "\xE6\xBFz", u"\xFFFDz"},
        {"an overlong encoding", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\xFFFD"},
        {"beyond U+10FFFF", "\xF5\x80\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    };
    std::u16string wide;
    for (const Case& c : cases) {
        Utf8ToUtf16(c.utf8, wide);
        EXPECT_EQ(wide, c.utf16) << c.what;
    }
    std::string narrow;
    // The array has no terminator, hence the explicit length 4.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    Utf16ToUtf8(lone, 4, narrow);
    EXPECT_EQ(narrow, "a\xEF\xBF\xBD"
                      "b\xEF\xBF\xBD")
        << "unpaired surrogates become U+FFFD";
}

} // namespace

/*
 * Turns device locale strings into supported language codes and checks the look-ups between codes
 * and ids. The parameterised suite hands locale text straight to the mapping, so it needs no
 * environment. The last test goes through the device path, where an override takes precedence over
 * LC_ALL; both are process-wide state, which it puts back at the end.
 */
#include "game/core/LanguageEnums.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Language = LanguageEnums::LanguageId;

struct LocaleCase {
    const char* locale;
    const char* code;
};

class LanguageDeviceTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageDeviceTest, MapsTheDeviceLocaleToASupportedCode) {
    EXPECT_EQ(LanguageEnums::GetLanguageCodeForLocale(GetParam().locale), GetParam().code)
        << "device locale \"" << GetParam().locale << "\"";
}

// Region, encoding and modifier do not matter for the European codes, and neither does case: FR
// gives fr. Chinese needs a region or script after zh to be recognised, and both scripts share the
// one code zh-CHS.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageDeviceTest,
                         testing::Values(LocaleCase{"en_US.UTF-8", "en"}, LocaleCase{"fr_FR.UTF-8", "fr"},
                                         LocaleCase{"de-DE", "de"}, LocaleCase{"ru_RU.KOI8-R", "ru"},
                                         LocaleCase{"FR", "fr"},
                                         LocaleCase{"pt_BR.UTF-8", "en"},     // no Portuguese texts
                                         LocaleCase{"zh_CN.UTF-8", "zh-CHS"}, // simplified
                                         LocaleCase{"zh_TW.UTF-8", "zh-CHS"}, // traditional
                                         LocaleCase{"zh-Hant-HK", "zh-CHS"}, LocaleCase{"zh-Hans", "zh-CHS"},
                                         LocaleCase{"zh", "en"}, // plain Chinese names no script
                                         LocaleCase{"C", "en"}, LocaleCase{"POSIX", "en"},
                                         LocaleCase{"", "en"}, LocaleCase{"de_DE@euro", "de"}));

TEST(LanguageEnumsTest, CodesAndIdsMatchTheTable) {
    EXPECT_EQ(LanguageEnums::GetLanguageKey(Language::Chinese), "zh-CHS") << "code of Chinese";
    EXPECT_EQ(LanguageEnums::GetLanguageKey(Language::Russian), "ru") << "code of Russian";
    EXPECT_EQ(LanguageEnums::GetLanguageId("de"), Language::German) << "id of de";
    EXPECT_EQ(LanguageEnums::GetLanguageId("zh-CHS"), Language::Chinese) << "id of zh-CHS";
    // Unlike the locale mapping, this look-up compares the code exactly.
    EXPECT_EQ(LanguageEnums::GetLanguageId("DE"), Language::English) << "ordinal comparison: DE is unknown";
    EXPECT_EQ(LanguageEnums::GetLanguageId("pt"), Language::English) << "unknown codes give English";
    EXPECT_EQ(LanguageEnums::GetLanguageKey(static_cast<Language>(9)), "en") << "a value outside the table";
}

TEST(LanguageEnumsTest, DeviceLocaleComesFromTheOverrideOrTheEnvironment) {
    const char* previous = std::getenv("LC_ALL");
    // Copied before setenv runs, because the text behind the getenv pointer may change with the
    // variable. Afterwards previous is only compared with null, which tells an unset variable from
    // an empty one.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(LanguageEnums::GetLanguageDevice(), "ru") << "LC_ALL decides without an override";
    LanguageEnums::SetDeviceLocaleOverride("zh_TW");
    EXPECT_EQ(LanguageEnums::GetLanguageDevice(), "zh-CHS") << "the override wins";
    LanguageEnums::SetDeviceLocaleOverride("");
    if (previous != nullptr)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

} // namespace

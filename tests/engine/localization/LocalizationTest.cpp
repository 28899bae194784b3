/*
 * Tests language switching on top of JSON text files written to a temporary data folder. A switch
 * loads the file of the chosen culture, changes what GetText returns and tells the listeners;
 * lookups without a usable text return the key. The manager is used through static calls, so the
 * fixture has to put the files in place before a test asks for text. The last test covers how a
 * locale name is mapped to a system language.
 */
#include "../EngineFixture.h"

#include "engine/localization/LocalizationManager.h"

using Engine::LocalizationManager;
using Engine::SystemLanguage;

namespace {

class Localization : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, then the temporary folder is chosen, and only then are files
        // written, so that they land in that folder.
        EngineFixture::SetUp();
        UseTempData();
        WriteData("lang/en.json", R"({"Text_label_free": "Free", "Text_label_shop": "Shop"})");
        // The number 5 is deliberate: the entry must be skipped with an error while its neighbour
        // still loads.
        WriteData("lang/fr.json", R"({"Text_label_free": "Gratuit", "Text_label_shop": 5})");
        WriteData("lang/zh-CHS.json", R"({"Text_label_free": "免费"})");
    }

public:
    // Public because the tests name it as &Localization::OnChanged from derived classes, which C++
    // does not allow for a protected member.
    void OnChanged(std::string_view code) { changes.emplace_back(code); }
    std::vector<std::string> changes;
};

} // namespace

TEST_F(Localization, CulturesComeInTheFixedOrder) {
    std::vector<std::string> codes;
    for (const auto& culture : LocalizationManager::GetSupportedCultures())
        codes.push_back(culture.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"zh-CHS", "en", "fr", "de", "ru"}));
}

TEST_F(Localization, SwitchingChangesTextsAndNotifiesEveryListenerOnEverySwitch) {
    // Inside TEST_F, this points to a generated subclass; the cast makes the object type match the
    // member function pointer. The same pair is added twice here and must count as one listener.
    LocalizationManager::AddLanguageChangedListener(
        {static_cast<Localization*>(this), &Localization::OnChanged});
    LocalizationManager::AddLanguageChangedListener(
        {static_cast<Localization*>(this), &Localization::OnChanged});
    EXPECT_EQ(LocalizationManager::GetText("Text_label_free"), "Free") << "English before any switch";
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("zh-CHS"));
    EXPECT_EQ(LocalizationManager::GetText("Text_label_free"), "免费");
    EXPECT_EQ(LocalizationManager::GetText("Text_label_shop"), "Text_label_shop")
        << "a missing text shows its key";
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("zh-CHS"));
    // Two switches with one listener give two entries; had the duplicate been kept, there would be
    // four.
    EXPECT_EQ(changes, (std::vector<std::string>{"zh-CHS", "zh-CHS"}))
        << "one call per switch (the duplicate listener is kept once), also for the current language";
    LocalizationManager::RemoveLanguageChangedListener(
        {static_cast<Localization*>(this), &Localization::OnChanged});
    LocalizationManager::SetCurrentLanguage("en");
    EXPECT_EQ(changes.size(), 2u) << "a removed listener is not told";
}

TEST_F(Localization, UnsupportedCodeIsRefusedAndBadEntriesAreSkipped) {
    // Keeps the expected errors off the console; the capture below still receives them.
    Engine::Debug::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("pt")) << "not a supported culture";
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en") << "nothing changed";
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("fr"));
    EXPECT_EQ(LocalizationManager::GetText("Text_label_free"), "Gratuit");
    EXPECT_FALSE(LocalizationManager::HasText("Text_label_shop")) << "a number is not a text";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "data/lang/fr.json: Text_label_shop: not a string"));
    // Succeeds without a de.json, since a switch is accepted by the list of supported cultures and
    // not by the presence of a file.
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("de"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "data/lang/de.json: cannot be read"));
    Engine::Debug::SetConsoleEnabled(true);
    EXPECT_EQ(LocalizationManager::GetText("Text_label_free"), "Text_label_free") << "no file: keys show";
}

TEST_F(Localization, SystemLanguageComesFromTheLocaleName) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The cases cover both separators, an encoding suffix and a missing region. For Chinese, the
    // script or region decides: CN gives Simplified, Hant or HK gives Traditional, and a bare "zh"
    // stays plain Chinese.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"fr_FR", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"pt_BR", SystemLanguage::Portuguese},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::SystemLanguageFromLocale(c.locale), c.language) << "locale \"" << c.locale << "\"";
    }
    // The override is a locale name, not a language, so it goes through the same mapping as the
    // cases above.
    LocalizationManager::SetSystemLocaleOverride("pt_PT");
    EXPECT_EQ(LocalizationManager::systemLanguage(), SystemLanguage::Portuguese) << "the override wins";
    EXPECT_EQ(LocalizationManager::SystemLocale(), "pt_PT");
}

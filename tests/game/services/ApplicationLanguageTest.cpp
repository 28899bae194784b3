/*
 * Checks how the player's language reaches the texts on screen, and that the shipped text files
 * are complete. A language code goes from the device locale or the save into PlayerData, and the
 * ApplicationLanguage component then fills static text fields and posts RefreshLanguage. Those
 * fields outlive the component and the scene, so some tests overwrite them to tell a reload from
 * an old value. The tests of the shipped texts need no engine fixture and read the JSON files
 * directly.
 */
#include "tests/game/services/AppFixture.h"

#include "engine/resources/Application.h"
#include "game/services/ApplicationLanguage.h"
#include "game/core/LanguageEnums.h"
#include "game/core/StringExtensions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::LocalizationManager;
using Language = LanguageEnums::LanguageId;

class ApplicationLanguageTest : public AppFixture {
protected:
    // The language binding with a bus that counts RefreshLanguage.
    ApplicationLanguage* MakeLanguage() {
        // The bus has to exist before the component is added, because the component posts
        // RefreshLanguage while it wakes and a later bus would miss that. When a bus is already
        // there, it is left alone, so the counter is not registered twice.
        if (ActionEventDispatcher::InstanceLookup() == nullptr)
            AddDispatcher()->RegisterEvent<ActionEnums::ActionID::RefreshLanguage>(&refreshed,
                                                                                   &ActionCounter::OnAction);
        return GameObject::Create("Language")->AddComponent<ApplicationLanguage>();
    }
    // A fresh install whose device reports localeName.
    void FreshInstall(const char* localeName) {
        // The order matters: the saved language is deleted and the locale set before Restart,
        // because loading the save is what picks a language when none is stored.
        Engine::PlayerPrefs::DeleteAll();
        LocalizationManager::SetSystemLocaleOverride(localeName);
        Restart();
    }

    // The bus keeps a pointer to this counter. TearDown resets the scene before the fixture's
    // members are destroyed, so the counter outlives the bus.
    ActionCounter refreshed;
};

TEST_F(ApplicationLanguageTest, WakingSwitchesToTheSavedLanguageAndAnnouncesIt) {
    // The component reads this while it wakes, so it must be set before MakeLanguage.
    PlayerData::DefaultLanguage = "de";
    MakeLanguage();
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "de") << "the service speaks the saved language";
    EXPECT_EQ(ApplicationLanguage::Text_label_settings, "Einstellungen") << "German texts loaded";
    EXPECT_EQ(ApplicationLanguage::Text_label_shop, "Shop") << "every field filled";
    EXPECT_EQ(refreshed.count, 1) << "RefreshLanguage posted once";
}

struct FirstStartCase {
    const char* locale;
    const char* code;
    const char* settings; // Text_label_settings in that language
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FirstStartCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FirstStartCase& c, std::ostream* out) {
    *out << c.locale;
}

class FirstStartTest : public ApplicationLanguageTest, public testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, TheDeviceLanguageChoosesTheTexts) {
    const FirstStartCase& c = GetParam();
    FreshInstall(c.locale);
    // This is checked before the component exists: the language comes from loading the save, and
    // the component merely follows it.
    EXPECT_EQ(PlayerData::DefaultLanguage, c.code) << "language chosen from device locale " << c.locale;
    MakeLanguage();
    EXPECT_EQ(ApplicationLanguage::Text_label_settings, c.settings) << "texts of " << c.code;
}

// The region decides for Chinese: zh_TW, zh-Hant-HK and zh_CN all give zh-CHS, while a bare zh
// falls back to English. For French and German the region is ignored, so fr_CA gives fr and de_AT
// gives de. Portuguese and Japanese have no texts and end at en.
INSTANTIATE_TEST_SUITE_P(Cases, FirstStartTest,
                         testing::Values(FirstStartCase{"pt_BR.UTF-8", "en", "Settings"},
                                         FirstStartCase{"zh_TW.UTF-8", "zh-CHS", "设置"},
                                         FirstStartCase{"zh-Hant-HK", "zh-CHS", "设置"},
                                         FirstStartCase{"zh_CN.UTF-8", "zh-CHS", "设置"},
                                         FirstStartCase{"zh", "en", "Settings"},
                                         FirstStartCase{"ru_RU.UTF-8", "ru", "Настройки"},
                                         FirstStartCase{"fr_CA", "fr", "Paramètres"},
                                         FirstStartCase{"de_AT", "de", "Einstellungen"},
                                         FirstStartCase{"en_GB", "en", "Settings"},
                                         FirstStartCase{"ja_JP.UTF-8", "en", "Settings"}));

TEST_F(ApplicationLanguageTest, ChangingTheLanguageRewritesTextsAndSurvivesARestart) {
    PlayerData::DefaultLanguage = "en";
    MakeLanguage();
    ASSERT_EQ(ApplicationLanguage::Text_label_language, "Language") << "English first";
    // Waking has already posted once, so the change is measured against this count and not against
    // zero.
    const int before = refreshed.count;

    ApplicationLanguage::ChangeLanguage(Language::Russian);
    EXPECT_EQ(ApplicationLanguage::Text_label_language, "Язык") << "texts switched at once";
    EXPECT_EQ(refreshed.count, before + 1) << "RefreshLanguage posted for the change";
    EXPECT_EQ(PlayerData::DefaultLanguage, "ru") << "the choice is the player's language";

    ApplicationLanguage::ChangeLanguage("fr");
    EXPECT_EQ(ApplicationLanguage::Text_label_language, "Langue") << "by code too";

    // Restart: the store reopens, the save loads, the scene is built again.
    Engine::SceneManager::Reset();
    LocalizationManager::Reset();
    // The static field survives the scene reset and would still read "Langue". Clearing it makes
    // the last check prove that the texts were loaded again.
    ApplicationLanguage::Text_label_language.clear();
    Restart();
    EXPECT_EQ(PlayerData::DefaultLanguage, "fr") << "the chosen code was saved";
    MakeLanguage();
    EXPECT_EQ(ApplicationLanguage::Text_label_language, "Langue") << "French after the restart";
}

TEST_F(ApplicationLanguageTest, UnsupportedCodesChangeNothing) {
    // The code pt is not among the five supported ones, so the texts stay with the language the
    // service already has. That is English, from the fixture's en_US locale.
    PlayerData::DefaultLanguage = "pt"; // a damaged or foreign save
    MakeLanguage();
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Free") << "texts come from the service's language";
    EXPECT_EQ(refreshed.count, 1) << "and are announced";

    // German is chosen first so that a refused code can be told apart from a fall back to English,
    // which would show "Free" again.
    ApplicationLanguage::ChangeLanguage(Language::German);
    ApplicationLanguage::ChangeLanguage("xx");
    EXPECT_EQ(PlayerData::DefaultLanguage, "de") << "a refused code is not saved";
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "Gratis") << "the texts stay German";
}

TEST_F(ApplicationLanguageTest, DestroyedBindingStopsListening) {
    ApplicationLanguage* language = MakeLanguage();
    Engine::Object::Destroy(language->gameObject());
    // This marker would be overwritten by any reload of the Russian texts. ChangeLanguage is
    // static, so it still works and saves without a component.
    ApplicationLanguage::Text_label_free = "unchanged";
    ApplicationLanguage::ChangeLanguage("ru");
    EXPECT_EQ(ApplicationLanguage::Text_label_free, "unchanged") << "no binding, no reload";
    EXPECT_EQ(PlayerData::DefaultLanguage, "ru") << "the choice is still saved";
}

TEST_F(ApplicationLanguageTest, SupportedLanguagesAndLookUp) {
    EXPECT_EQ(ApplicationLanguage::GetSizeLanguage(), 5) << "five languages";
    std::vector<std::string> codes;
    for (const auto& culture : ApplicationLanguage::GetSupportLanguage())
        codes.push_back(culture.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"zh-CHS", "en", "fr", "de", "ru"}))
        << "in the service's order";

    // No ApplicationLanguage component exists in this test, so the lookup depends on the
    // localization service alone.
    LocalizationManager::SetCurrentLanguage("zh-CHS");
    EXPECT_EQ(StringExtensions::Localize("Text_label_shop"), "商店") << "direct lookup";
    EXPECT_EQ(StringExtensions::Localize("Text_no_such_key"), "Text_no_such_key") << "a gap shows its key";
}

// --- The shipped texts ---------------------------------------------------------------------------

std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches a number in braces, so "{0} of {1}" yields {0} and {1}. The result is a multiset
    // because repeats count: a translation using {0} twice differs from one using it once. The
    // expression is static to be compiled a single time.
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

TEST(ShippedTextsTest, EveryLanguageHasEveryKeyWithItsPlaceholders) {
    // Keys missing from this table must have no placeholder at all; the comparison below uses an
    // empty set for them. A new text with a placeholder therefore needs an entry here.
    const std::map<std::string, std::multiset<std::string>> expected = {
        {"Text_description_mission_own_item", {"{0}", "{1}"}},
        {"Text_description_mission_merge", {"{0}"}},
        {"Text_description_mission_get_bonus", {"{0}"}},
        {"Text_description_add_seconds", {"{0}"}},
        {"Text_description_earning_shop", {"{0}"}},
        {"Text_description_discount_shop", {"{0}"}},
        {"Text_description_earning_each_sec", {"{0}"}},
        {"Text_description_multi_reward_shop", {"{0}"}},
    };
    for (const auto& culture : LocalizationManager::GetSupportedCultures()) {
        const auto file = Engine::Application::dataPath() / "lang" / (culture.code + ".json");
        std::ifstream in(file);
        ASSERT_TRUE(in) << file << " exists";
        const auto texts = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(texts.is_object()) << file << " is a JSON object";
        // The loop below proves that the listed keys are present, and this total proves that
        // nothing else is, such as a leftover or misspelt key. Car names are part of the total
        // here, but their content is checked in the next test.
        EXPECT_EQ(texts.size(),
                  ApplicationLanguage::TextKeys.size() + ApplicationLanguage::ExtraTextKeys.size() +
                      ApplicationLanguage::LookupTextKeys.size() + ApplicationLanguage::CarNameCount)
            << file << ": exactly the text keys, the extra keys, the looked-up ones and the car names";
        std::vector<std::string_view> keys(ApplicationLanguage::TextKeys.begin(),
                                           ApplicationLanguage::TextKeys.end());
        keys.insert(keys.end(), ApplicationLanguage::ExtraTextKeys.begin(),
                    ApplicationLanguage::ExtraTextKeys.end());
        keys.insert(keys.end(), ApplicationLanguage::LookupTextKeys.begin(),
                    ApplicationLanguage::LookupTextKeys.end());
        for (std::string_view key : keys) {
            const auto entry = texts.find(std::string(key));
            // This must stop the test, since the lines below read through the iterator and take
            // the value as a string, which throws for another JSON type.
            ASSERT_TRUE(entry != texts.end() && entry->is_string()) << file << ": " << key << " is a text";
            const std::string text = entry->get<std::string>();
            EXPECT_FALSE(text.empty()) << file << ": " << key << " is not empty";
            const auto wanted = expected.find(std::string(key));
            EXPECT_EQ(Placeholders(text),
                      wanted != expected.end() ? wanted->second : std::multiset<std::string>{})
                << file << ": " << key << " keeps exactly its placeholders";
        }
    }
}

// Every car of the item table has a name in every language: a name of its own (no two cars
// alike), short enough for a shop row, and written in the language's script where it has one.
TEST(ShippedTextsTest, EveryLanguageNamesEveryCar) {
    std::ifstream itemsFile(Engine::Application::dataPath() / "tables" / "items.json");
    const auto items = nlohmann::json::parse(itemsFile, nullptr, false);
    ASSERT_TRUE(items.is_object() && items["items"].is_array()) << "the item table reads";
    // The table and the constant must grow together: a new item needs a higher CarNameCount and a
    // name in each language file.
    ASSERT_EQ(items["items"].size(), static_cast<std::size_t>(ApplicationLanguage::CarNameCount))
        << "one car name key per item level";
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& culture : LocalizationManager::GetSupportedCultures()) {
        const auto file = Engine::Application::dataPath() / "lang" / (culture.code + ".json");
        std::ifstream in(file);
        const auto texts = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(texts.is_object()) << file << " is a JSON object";
        // A new set for each language: two languages may share a name, but two cars within one
        // language may not.
        std::set<std::string> seen;
        for (const auto& item : items["items"]) {
            const std::string key = ApplicationLanguage::CarNameKey(item["Level"].get<int>());
            const auto entry = texts.find(key);
            ASSERT_TRUE(entry != texts.end() && entry->is_string()) << file << ": " << key << " is a text";
            const std::string name = entry->get<std::string>();
            EXPECT_FALSE(name.empty()) << file << ": " << key << " is not empty";
            EXPECT_TRUE(Placeholders(name).empty()) << file << ": " << key << " has no placeholder";
            EXPECT_TRUE(seen.insert(name).second)
                << file << ": " << key << " \"" << name << "\" names one car only";
            // In UTF-8 the bytes of non-ASCII characters have the top bit set, while Latin letters
            // and digits do not. One such byte is enough, so a name may mix a Latin model code
            // with Chinese or Russian words.
            if (culture.code == "zh-CHS" || culture.code == "ru") {
                EXPECT_TRUE(std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }))
                    << file << ": " << key << " \"" << name << "\" is written in the language's script";
            }
            // Names are added in item order, so the same index means the same car in each
            // language, which the comparison below relies on.
            names[culture.code].push_back(name);
        }
    }
    // French and German use Latin letters, so the byte test cannot tell them from English. Their
    // names are compared with the English ones instead, and at least half must differ, rounded
    // down: a count of 31 would need 15.
    for (const char* code : {"fr", "de"}) {
        int own = 0;
        for (std::size_t i = 0; i < names["en"].size(); ++i)
            own += names[code][i] != names["en"][i] ? 1 : 0;
        EXPECT_GE(own, ApplicationLanguage::CarNameCount / 2) << code << " names most cars in its own words";
    }
}

} // namespace

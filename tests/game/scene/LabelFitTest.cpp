// Every shipped text in every language fits the label that shows it: best fit may shrink a text
// to 85 % of its label's size, never further. The game scene is built with its real HUD and
// screens, each screen is opened in each language, and every shown label whose text is one of
// the language's texts is measured with the real font (the engine's text fitting on the Noto
// CJK face). A label that shows a car name must fit every car name of the language.
//
// Labels are found, not listed: a label written by UILocalizedText is refreshed wherever it is
// (so screens built hidden are checked without being opened); a label a screen writes in code
// is checked once its screen is opened below -- the HUD's screens by the player's taps on their
// buttons and tabs, the panels the game opens by itself (offline earnings, the new-car
// announcement, the tutorial's messages) through their controllers, and the settings once more
// in the offline version for its binding area. A new screen that writes its labels in code adds
// its opening to OpenScreens.
#include "tests/game/hud/HudSceneFixture.h"

#include "engine/graphics/TextRasterizer.h"
#include "engine/resources/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/setting/DefineConfigMgr.h"
#include "tests/framework/setting/DefineSwitches.h"
#include "game/features/bonus/UIBonusManager.h"
#include "game/features/offline/OfflineManager.h"
#include "game/features/shop/ShopManager.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/features/unlock/UnlockManager.h"
#include "game/features/wheel/UIWheelLucky.h"
#include "game/hud/UILanguageManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/services/UILocalizedText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kSmallestShare = 0.85;
constexpr std::string_view kCarPrefix = "Text_label_car_";

// key -> text of one language, as shipped.
std::map<std::string, std::string> ShippedTexts(const std::string& code) {
    std::ifstream in(Engine::Application::dataPath() / "lang" / (code + ".json"));
    const auto json = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::string> texts;
    if (json.is_object())
        for (const auto& [key, value] : json.items())
            if (value.is_string())
                texts[key] = value.get<std::string>();
    return texts;
}

std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->name();
    for (const Engine::Transform* up = object->transform().parent(); up != nullptr; up = up->parent())
        path = up->gameObject()->name() + "/" + path;
    return path;
}

class LabelFitTest : public HudSceneFixture {
protected:
    using DefineConfigMgr = Kestrel::Framework::Setting::DefineConfigMgr;

    void TearDown() override {
        DefineConfigMgr::ClearOverrides();
        DefineConfigMgr::ResetSwitches();
        HudSceneFixture::TearDown();
    }

    template <class T> static T* FindInScene() {
        std::vector<T*> found;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<T>(found, true);
        return found.empty() ? nullptr : found.front();
    }

    // A screen opened by the player's tap on its HUD button, scanned, and closed by its own close
    // button; more taps (tabs) in between are scanned each.
    void TapScreen(const std::map<std::string, std::string>& texts, const char* button, const char* close,
                   std::initializer_list<const char*> tabs = {}) {
        SCOPED_TRACE(button);
        TapWidget(button);
        StepSeconds(0.5f);
        Scan(texts);
        for (const char* tab : tabs) {
            TapWidget(tab);
            StepSeconds(0.5f);
            Scan(texts);
        }
        TapWidget(close);
        StepSeconds(0.5f);
    }

    struct Finding {
        std::string label;
        std::string text;
        int fitted = 0;
        int size = 0;
    };

    // Measures every shown, fitted label whose text is a text of the language.
    void Scan(const std::map<std::string, std::string>& texts) {
        std::map<std::string, std::vector<std::string>> keysOfText;
        std::vector<std::string> carNames;
        for (const auto& [key, text] : texts) {
            keysOfText[text].push_back(key);
            if (key.rfind(kCarPrefix, 0) == 0)
                carNames.push_back(text);
        }
        std::vector<Engine::Text*> labels;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<Engine::Text>(labels, true);
        for (Engine::Text* label : labels) {
            if (!label->bestFit() || !label->gameObject()->activeInHierarchy())
                continue;
            const auto keys = keysOfText.find(label->text());
            if (keys == keysOfText.end())
                continue;
            bool car = false;
            for (const std::string& key : keys->second) {
                found.insert(key);
                car = car || key.rfind(kCarPrefix, 0) == 0;
            }
            const std::string shown = label->text();
            for (const std::string& text : car ? carNames : std::vector<std::string>{shown}) {
                label->SetText(text);
                Measure(*label);
            }
            label->SetText(shown);
            if (car)
                for (const auto& [key, text] : texts)
                    if (key.rfind(kCarPrefix, 0) == 0)
                        found.insert(key);
        }
    }

    void Measure(const Engine::Text& label) {
        ++measured;
        const int fitted = label.FittedFontSize();
        if (fitted < kSmallestShare * label.fontSize())
            findings.push_back({PathOf(label.gameObject()), label.text(), fitted, label.fontSize()});
    }

    // Every screen of the game scene once, scanned while it is shown.
    void OpenScreens(const std::map<std::string, std::string>& texts) {
        // Labels of UILocalizedText everywhere, shown or not: written, then their screens shown
        // for the scan by the screens' own openings below or by being part of the HUD.
        std::vector<UILocalizedText*> localized;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<UILocalizedText>(localized, true);
        for (UILocalizedText* text : localized)
            text->Refresh();
        Scan(texts); // the HUD

        ShopManager* shop = ShopManager::InstanceLookup();
        ASSERT_NE(shop, nullptr) << "the scene has a shop";
        shop->EnableShop();
        Step(2);
        Scan(texts);
        shop->DisableShop();
        Step(2);

        std::vector<UIBonusManager*> bonus;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<UIBonusManager>(bonus, true);
        ASSERT_FALSE(bonus.empty()) << "the scene has the bonus panel";
        bonus.front()->EnableHud();
        Step(1);
        Scan(texts);
        bonus.front()->Close();
        Step(1);

        hud->OpenLanguage();
        Step(2);
        Scan(texts);
        std::vector<UILanguageManager*> language;
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<UILanguageManager>(language, true);
        ASSERT_FALSE(language.empty()) << "the scene has the language dialog";
        language.front()->DisableHud();
        Step(2);

        // The toasts, each standard alert.
        ApplicationManager* application = ApplicationManager::InstanceLookup();
        ASSERT_NE(application, nullptr) << "the scene has the application manager";
        const std::vector<std::function<void()>> alerts = {
            [application] { application->AlertNoAdsAvailable(); },
            [application] { application->AlertNoMorePark(); },
            [application] { application->AlertCompletedMission(); },
            [application] { application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Cash); },
            [application] { application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds); },
            [application] { application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Coca); },
            [application] { application->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Lock); },
        };
        for (const auto& alert : alerts) {
            alert();
            Step(1);
            Scan(texts);
        }
        StepSeconds(3.0f); // the last toast gone

        // The shop's equipment tab.
        TapScreen(texts, "shop", "shop.close", {"shop.tab.other"});
        // The HUD's dialogs, each with its tabs.
        TapScreen(texts, "speedup", "speedup.close");
        TapScreen(texts, "coca", "coca.close");
        TapScreen(texts, "missions", "missions.close", {"missions.tab.normal", "missions.tab.daily"});
        TapScreen(texts, "diamonds", "diamonds.close");
        TapScreen(texts, "settings", "settings.close");

        // The lucky wheel with its reward panel shown over it.
        TapWidget("wheel");
        StepSeconds(0.5f);
        Scan(texts);
        UIWheelLucky* wheel = FindInScene<UIWheelLucky>();
        ASSERT_NE(wheel, nullptr) << "the scene has the lucky wheel";
        wheel->EnableAnimationReward("", "x5");
        StepSeconds(1.0f);
        Scan(texts);
        wheel->CloseReward();
        TapWidget("wheel.close");
        StepSeconds(0.5f);

        // The offline version's settings, with the account binding area.
        UseVersion(true);
        TapScreen(texts, "settings", "settings.close");
        UseVersion(false);

        // The offline-earnings panel.
        OfflineManager* offline = OfflineManager::InstanceLookup();
        ASSERT_NE(offline, nullptr) << "the scene has the offline-earnings panel";
        offline->EnableOfflineManager();
        StepSeconds(0.5f);
        Scan(texts);
        TapWidget("offline.collect");
        StepSeconds(2.0f);

        // The new-car announcement: its name label must hold every car name.
        UnlockManager* unlock = UnlockManager::InstanceLookup();
        ASSERT_NE(unlock, nullptr) << "the scene has the new-car announcement";
        unlock->UnlockItemLevel(3);
        unlock->EnableHud();
        StepSeconds(0.5f);
        Scan(texts);
        TapWidget("unlock.close");
        StepSeconds(0.5f);

        // The tutorial's welcome messages, each scanned while its bubble is shown.
        TutorialManager* tutorial = TutorialManager::InstanceLookup();
        ASSERT_NE(tutorial, nullptr) << "the scene has the tutorial";
        tutorial->ExecuteMessage({ApplicationLanguage::Text_description_welcome_racer,
                                  ApplicationLanguage::Text_description_racing,
                                  ApplicationLanguage::Text_description_go_go});
        StepSeconds(2.5f);
        for (int message = 0; message < 3; ++message) {
            Scan(texts);
            TapWidget("tutorial.next");
            StepSeconds(1.0f);
        }
        StepSeconds(1.0f);
    }

    std::vector<Finding> findings;
    std::set<std::string> found;
    int measured = 0;
};

TEST_F(LabelFitTest, EveryShippedLabelKeepsAtLeast85PercentOfItsSizeInEveryLanguage) {
    // Without the real font every text would measure as nothing and fit anywhere.
    ASSERT_TRUE(Engine::TextRasterizer::IsFontAvailable(Engine::FontStyle::Bold))
        << "the bold face is installed";
    ASSERT_TRUE(Engine::TextRasterizer::IsFontAvailable(Engine::FontStyle::Normal))
        << "the regular face is installed";
    LoadHud(2);
    for (const auto& culture : Engine::LocalizationManager::GetSupportedCultures()) {
        SCOPED_TRACE(culture.code);
        const auto texts = ShippedTexts(culture.code);
        ASSERT_FALSE(texts.empty()) << culture.code << " has its texts";
        ApplicationLanguage::ChangeLanguage(culture.code);
        Step(2);
        findings.clear();
        found.clear();
        measured = 0;
        OpenScreens(texts);
        for (const Finding& f : findings)
            ADD_FAILURE() << culture.code << ": \"" << f.text << "\" in " << f.label << " is drawn at "
                          << f.fitted << " px of " << f.size << " (" << 100 * f.fitted / f.size
                          << " %, at least " << 100 * kSmallestShare << " % expected)";
        // The screens of today must have been found, or the check would pass on nothing.
        for (const char* key :
             {"Text_label_shop", "Text_label_speed_up", "Text_label_wheel_lucky", "Text_label_normal_quest",
              "Text_label_bonus_reward", "Text_label_free", "Text_label_item", "Text_label_other",
              "Text_label_language", "Text_description_no_more_park", "Text_description_not_enough_cash",
              // the dialogs
              "Text_description_speed_in", "Text_label_currency_exchange", "Text_label_exchange",
              "Text_label_equipment_increase_earn_coins", "Text_label_daily_quest", "Text_label_diamond_shop",
              "Text_label_remove_ads", "Text_label_settings", "Text_label_privacy_policy",
              "Text_label_user_agreement", "Text_label_tap_to_close",
              // the offline version's binding area
              "Text_label_account", "Text_label_bind",
              // the panels the game opens by itself
              "Text_label_offline_earning", "Text_label_get_double_reward", "Text_description_you_earned",
              "Text_label_unlocked", "Text_label_speed", "Text_label_earning",
              "Text_description_welcome_racer", "Text_description_racing", "Text_description_go_go"})
            EXPECT_TRUE(found.count(key) == 1)
                << culture.code << ": a label showing " << key << " was measured";
        for (std::int32_t level = 1; level <= ApplicationLanguage::CarNameCount; ++level)
            EXPECT_TRUE(found.count(ApplicationLanguage::CarNameKey(level)) == 1)
                << culture.code << ": the car name of level " << level << " was measured in a shop row";
        EXPECT_GT(measured, 40) << culture.code << ": labels measured";
    }
}

} // namespace

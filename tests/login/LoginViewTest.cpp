// The login screen's texts come from the shipped language files in the service's current
// language: every text is there in each of the five languages, and switching the language before
// the screen is built changes what it shows.
#include "login/LoginView.h"
#include "login/SceneLoader.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistry.h"
#include "tests/engine/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Engine::LocalizationManager;

class LoginViewTest : public EngineFixture {
protected:
    void TearDown() override {
        Engine::SceneManager::Reset();
        SceneLoader::ResetSession();
        EngineFixture::TearDown();
        LocalizationManager::Reset();
    }
    // The screen built in a scene of its own (its controller is not started).
    void BuildIn(std::string_view language) {
        Engine::SceneManager::Reset();
        ASSERT_TRUE(LocalizationManager::SetCurrentLanguage(language)) << language << " is supported";
        ASSERT_NE(LoginView::Build(), nullptr) << "the screen is built";
    }
    // The text of a widget's label (the widget itself or its first text below it).
    static std::string TextOf(std::string_view widget) {
        const Engine::UIWidgetInfo info = Engine::UIRegistry::Find(widget);
        if (!info)
            return "(no widget " + std::string(widget) + ")";
        const auto* text = info.object->GetComponentInChildren<Engine::Text>(true);
        return text != nullptr ? text->text() : "(no text)";
    }
};

struct Shown {
    const char* widget;
    std::string_view key;
};
const Shown kTexts[] = {
    {"login.subtitle", LoginView::KeySubtitle},
    {"login", LoginView::KeyStart},
    {"login.check.text", LoginView::KeyAgreeTo},
    {"login.privacy", LoginView::KeyPrivacyPolicy},
    {"login.check.and", LoginView::KeyAnd},
    {"login.agreement", LoginView::KeyUserAgreement},
    {"login.confirm.title", LoginView::KeyConfirmTitle},
    {"login.confirm.text", LoginView::KeyConfirmText},
    {"login.agree", LoginView::KeyAgree},
    {"login.cancel", LoginView::KeyCancel},
    {"login.permission", LoginView::KeyPermission},
};

TEST_F(LoginViewTest, EveryTextIsTheCurrentLanguagesInEachLanguage) {
    for (const auto& culture : LocalizationManager::GetSupportedCultures()) {
        BuildIn(culture.code);
        for (const Shown& shown : kTexts) {
            ASSERT_TRUE(LocalizationManager::HasText(shown.key))
                << culture.code << " has a text for " << shown.key;
            const std::string expected = LocalizationManager::GetText(shown.key);
            EXPECT_FALSE(expected.empty()) << culture.code << ": " << shown.key;
            EXPECT_EQ(TextOf(shown.widget), expected) << culture.code << ": " << shown.widget << " shows "
                                                      << shown.key << " of the current language";
        }
    }
}

TEST_F(LoginViewTest, TheLanguageChosenBeforeTheScreenIsBuiltIsTheOneShown) {
    BuildIn("en");
    EXPECT_EQ(TextOf("login"), "Start");
    EXPECT_EQ(TextOf("login.cancel"), "Cancel");
    BuildIn("de");
    EXPECT_EQ(TextOf("login.cancel"), "Abbrechen") << "German texts once German is current";
    BuildIn("zh-CHS");
    EXPECT_EQ(TextOf("login.agree"), "同意") << "Chinese texts once Chinese is current";
}

} // namespace

// A paid offer's tap in this build: the toast says, in the player's language, that purchases
// are not available.
#include "tests/ads/AdsFixture.h"

#include "ads/IapManager.h"
#include "engine/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AdsTestSupport::ToastRecorder;
using AdsTestSupport::Fronts::GameToastFront;

// Runs one purchase attempt per language and checks that it raises a single toast with the
// expected text. Each parameter pairs a language code with that text. The test selects the
// language, installs a recorder as the toast front, makes the call and compares what was recorded.
struct Language {
    const char* code;
    const char* text;
};

class IapManagerToastTest : public ::testing::TestWithParam<Language> {
protected:
    // The current language outlives a test, so it is reset here, where it also happens after a
    // failed assertion.
    void TearDown() override { Engine::LocalizationManager::Reset(); }
};

TEST_P(IapManagerToastTest, APaidOfferToastsThatPurchasesAreNotAvailable) {
    const Language& language = GetParam();
    ASSERT_TRUE(Engine::LocalizationManager::SetCurrentLanguage(language.code)) << language.code;
    ToastRecorder toasts;
    // Declared after the recorder, so the token is destroyed before the object it was installed
    // for.
    const auto token = GameToastFront::Install(toasts);
    IapManager iap;
    iap.BuyProductWithID("diamonds.small");
    // Fatal on purpose: with an empty list, reading the first text below would be out of bounds.
    ASSERT_EQ(toasts.texts.size(), 1u) << "one toast for the tap";
    EXPECT_EQ(toasts.texts[0], language.text) << "the shipped text of " << language.code;
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, IapManagerToastTest,
                         ::testing::Values(Language{"en", "Purchases are not available in this build"},
                                           Language{"zh-CHS", "此版本暂不支持购买"},
                                           Language{"fr",
                                                    "Les achats ne sont pas disponibles dans cette version"},
                                           Language{"de", "Käufe sind in dieser Version nicht verfügbar"},
                                           Language{"ru", "Покупки недоступны в этой версии"}),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // Test names may not contain a hyphen, so zh-CHS becomes zh_CHS.
                             std::string name = info.param.code;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace

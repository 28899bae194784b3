/*
 * Runs the language dialog on a bare canvas, with only the application services, the language
 * service and a switched-off board around it. SetUp builds the dialog last, because it takes its
 * flags and texts from what was created before it. The tests then open it directly or tap its
 * widgets by name, and follow a choice through the localization, the saved player data, the title
 * and the buttons. Sounds never reach a player: a hook collects their ids for the checks. Opening
 * and closing are also checked against the application's dialog slot and the board's touch switch.
 */
#include "tests/game/services/AppFixture.h"

#include "engine/graphics/Sprites.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRegistry.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/core/IDialog.h"
#include "game/core/SoundManagerExtension.h"
#include "game/hud/UILanguageManager.h"
#include "game/hud/UILanguageView.h"
#include "game/board/GameManager.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::UIRegistry;

// A second dialog with nothing but the registration, enough to compete for the application's
// single dialog slot.
class OtherDialog : public Engine::Component, public IDialog {
public:
    void EnableHud() override { ApplicationManager::Instance->SetDialog(this); }
    void DisableHud() override { ApplicationManager::Instance->UnSetDialog(this); }
};

class UILanguageManagerTest : public AppFixture {
protected:
    // The callback captures this and writes to sounds, a member declared later and so destroyed
    // earlier. TearDown therefore ends the hook explicitly instead of leaving it to the
    // destructor.
    std::optional<SoundPlayerHook> m_SoundHook; // the effects, to the test

    void SetUp() override {
        AppFixture::SetUp();
        // Events, input, sprites and the screen are shared by the whole process, so anything left
        // by an earlier test is cleared before the scene is built.
        Engine::EventSystem::Current().Reset();
        Engine::UIInput::Reset();
        Engine::Sprites::Clear();
        Engine::Screen::SetResolution(720, 1280);
        for (std::string_view code : LanguageEnums::LanguageKey)
            Engine::Sprites::Register("flag_" + std::string(code), Engine::Image(8, 6));
        m_SoundHook.emplace([this](std::int32_t id) { sounds.push_back(id); });

        GameObject::Create("Application")->AddComponent<ApplicationManager>();
        GameObject::Create("Language")->AddComponent<ApplicationLanguage>();
        GameObject* board = GameObject::Create("Board");
        // Kept inactive while GameManager is added and disabled, so the component is already
        // switched off when the object becomes active.
        board->SetActive(false);
        // The board's own start-up needs its scene; only its touch switch matters here.
        board->AddComponent<GameManager>()->SetEnabled(false);
        board->SetActive(true);
        canvas = GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        dialog = UILanguageView::Build(*canvas->transform());
    }
    // The hook goes before the scene, so nothing is recorded while objects are being destroyed.
    // The shared state is cleared after the scene that used it.
    void TearDown() override {
        m_SoundHook.reset();
        Engine::SceneManager::Reset();
        Engine::EventSystem::Current().Reset();
        Engine::Sprites::Clear();
        Engine::Screen::Reset();
        AppFixture::TearDown();
    }

    // A tap as the player's finger does it: found by name, pressed and released over frames.
    void Tap(const char* widget) {
        // A failed assertion leaves only this helper, so the calling test goes on and reports its
        // own checks too.
        ASSERT_TRUE(UIRegistry::Tap(widget)) << widget << " is shown and reachable";
        Step(3);
    }
    // Gives null for an unknown code. The tests dereference the result at once, so pass only codes
    // from the supported list.
    Engine::Button* ButtonOf(std::string_view code) const {
        for (std::size_t i = 0; i < dialog->ButtonCount(); ++i)
            if (dialog->GetButtonCode(i) == code)
                return dialog->GetButton(i);
        return nullptr;
    }
    // The tests compare the whole list of sounds with this one id, so a missing, repeated or extra
    // effect fails as well.
    static constexpr std::int32_t kTapOnButton = 6;

    Engine::Canvas* canvas = nullptr;
    UILanguageManager* dialog = nullptr;
    std::vector<std::int32_t> sounds;
};

TEST_F(UILanguageManagerTest, OneButtonPerLanguageWithItsFlagAndName) {
    // Stops the test on a wrong count, since the loop below indexes the buttons and both arrays up
    // to 5.
    ASSERT_EQ(dialog->ButtonCount(), 5u) << "one button per supported language";
    const char* codes[] = {"zh-CHS", "en", "fr", "de", "ru"};
    const char* names[] = {"简体中文", "English", "Français", "Deutsch", "Русский"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dialog->GetButtonCode(i), codes[i]) << "button " << i << " in the service's order";
        Engine::Button* button = dialog->GetButton(i);
        ASSERT_NE(button, nullptr) << codes[i];
        EXPECT_EQ(button->gameObject()->name(), std::string("language.") + codes[i]) << "named for scripts";
        std::vector<Engine::UIImage*> images;
        button->gameObject()->GetComponentsInChildren(images, true);
        ASSERT_EQ(images.size(), 2u) << codes[i] << ": background and flag";
        EXPECT_EQ(images[1]->sprite(), Engine::Sprites::Get(std::string("flag_") + codes[i]))
            << codes[i] << " flag";
        EXPECT_EQ(button->GetComponentInChildren<Engine::Text>(true)->text(), names[i])
            << "the language's own name";
    }
    EXPECT_FALSE(dialog->_ButtonTemplate->gameObject()->activeSelf()) << "the template is hidden";
    EXPECT_FALSE(dialog->IsEnable()) << "closed until opened";
    EXPECT_FALSE(UIRegistry::Find("language.fr").shown) << "nothing shown while closed";
}

TEST_F(UILanguageManagerTest, OnlyTheCurrentLanguageIsNotInteractable) {
    ASSERT_EQ(PlayerData::DefaultLanguage, "en") << "the test device speaks English";
    // Both sides are compared for each button: "en" expects false and the other codes expect true,
    // so one loop covers the locked button and the free ones.
    for (std::size_t i = 0; i < dialog->ButtonCount(); ++i)
        EXPECT_EQ(dialog->GetButton(i)->interactable(), dialog->GetButtonCode(i) != "en")
            << dialog->GetButtonCode(i) << ": only English, the current one, is not interactable";
}

TEST_F(UILanguageManagerTest, OpeningRegistersTheDialogAndStopsBoardTouch) {
    dialog->EnableHud();
    EXPECT_TRUE(ApplicationManager::Instance->IsDialogEnable) << "a dialog is open";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), dialog) << "the language dialog";
    EXPECT_FALSE(GameManager::Instance->IsTouchReady()) << "no board touch behind the dialog";
    EXPECT_EQ(dialog->_LabelLanguage->text(), "Language") << "the title in the current language";
    // A frame has to run before the registry is asked what is shown.
    Step();
    EXPECT_TRUE(UIRegistry::Find("language.fr").shown) << "the buttons are shown";
}

TEST_F(UILanguageManagerTest, TappingALanguageSwitchesSavesAndRefreshes) {
    dialog->EnableHud();
    Step();
    Tap("language.fr");
    EXPECT_EQ(Engine::LocalizationManager::CurrentLanguage(), "fr") << "the game speaks French";
    EXPECT_EQ(PlayerData::DefaultLanguage, "fr") << "the choice is saved";
    EXPECT_EQ(Engine::PlayerPrefs::GetString(PlayerData::KeyDefaultLanguage), "fr") << "in the store";
    EXPECT_EQ(dialog->_LabelLanguage->text(), "Langue") << "the title is rewritten";
    EXPECT_FALSE(ButtonOf("fr")->interactable()) << "French is now the current button";
    EXPECT_TRUE(ButtonOf("en")->interactable()) << "English can be chosen again";
    EXPECT_EQ(sounds, (std::vector<std::int32_t>{kTapOnButton})) << "the button sound";

    Tap("language.en"); // interactable again
    EXPECT_EQ(PlayerData::DefaultLanguage, "en") << "back to English";
    EXPECT_FALSE(UIRegistry::Find("language.en").interactable) << "English is current again";
    // Calls the registry directly because the Tap helper asserts that a tap is accepted, and this
    // one should be refused. The sound count is the evidence: a handled tap would add one.
    const std::size_t heard = sounds.size();
    UIRegistry::Tap("language.en");
    Step(3);
    EXPECT_EQ(sounds.size(), heard) << "the current button does nothing";
    EXPECT_TRUE(dialog->IsEnable()) << "choosing keeps the dialog open";
}

TEST_F(UILanguageManagerTest, CloseButtonUndoesTheOpening) {
    dialog->EnableHud();
    Step();
    Tap("language.close");
    EXPECT_FALSE(dialog->IsEnable()) << "closed";
    EXPECT_FALSE(ApplicationManager::Instance->IsDialogEnable) << "no dialog open";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), nullptr) << "unregistered";
    EXPECT_TRUE(GameManager::Instance->IsTouchReady()) << "board touch back";
    EXPECT_FALSE(UIRegistry::Find("language.fr").shown) << "hidden";
    // Exactly one sound: the tap on the close button makes it, and the opening by EnableHud adds
    // none.
    EXPECT_EQ(sounds, (std::vector<std::int32_t>{kTapOnButton})) << "the button sound on closing";
}

TEST_F(UILanguageManagerTest, AnotherDialogClosesIt) {
    dialog->EnableHud();
    auto* shop = GameObject::Create("Shop")->AddComponent<OtherDialog>();
    // No frame is stepped after this, so the language dialog must close inside the shop's
    // registration.
    shop->EnableHud();
    EXPECT_FALSE(dialog->IsEnable()) << "the language dialog closed for the shop";
    EXPECT_FALSE(dialog->_Hud->activeSelf()) << "and hid";
    EXPECT_EQ(ApplicationManager::Instance->GetDialog(), shop) << "the shop is open";
    // The old dialog closes while the new one registers, so its unregistering must not clear the
    // slot or the flag that now belong to the shop.
    EXPECT_TRUE(ApplicationManager::Instance->IsDialogEnable) << "a dialog is still open";
}

} // namespace

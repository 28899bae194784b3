// The message and notice toasts of the game scene: how long they stay, how they grow in, what a
// new text does to a shown toast, both at once, the standard alerts in every language, and the
// front that reaches them.
#include "tests/game/hud/HudSceneFixture.h"

#include "engine/graphics/Sprites.h"
#include "game/services/ApplicationLanguage.h"
#include "game/core/MessageManagerExtension.h"
#include "game/core/DataPath.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

// Adds the toast's scale to the HUD scene's helpers. Sprites registered by a test live in a
// registry outside the scene, so TearDown clears them for the next test.
class MessageManagerTest : public HudSceneFixture {
protected:
    void TearDown() override {
        Engine::Sprites::Clear();
        HudSceneFixture::TearDown();
    }
    float MessageScale() const { return View()->_PanelMessage->transform().localScale().x; }
};

TEST_F(MessageManagerTest, MessageGrowsInAndHidesAfterASecond) {
    LoadHud();
    MessageManagerExtension::ShowMessage(this, "Hello");
    EXPECT_TRUE(MessageShown()) << "shown at once";
    EXPECT_EQ(MessageText(), "Hello");
    EXPECT_FLOAT_EQ(MessageScale(), 0.0f) << "starting from nothing";
    Step(6); // 0.1 s
    EXPECT_GT(MessageScale(), 0.0f) << "growing";
    // 0.1 s + 0.15 s = 0.25 s, just past the 0.2 s of growth.
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(MessageScale(), 1.0f) << "full size after 0.2 s";
    StepSeconds(0.65f); // 0.9 s in
    EXPECT_TRUE(MessageShown()) << "still shown before its second is up";
    EXPECT_TRUE(messages->IsEnableMessage());
    StepSeconds(0.15f); // 1.05 s in
    EXPECT_FALSE(MessageShown()) << "hidden about a second after it came";
    EXPECT_FALSE(messages->IsEnableMessage());
}

TEST_F(MessageManagerTest, SecondMessageWithinHalfASecondTakesTheSamePanel) {
    LoadHud();
    messages->ShowMessage("first");
    StepSeconds(0.5f);
    messages->ShowMessage("second");
    EXPECT_EQ(MessageText(), "second") << "the latest text is shown";
    // The panel finished growing at 0.2 s; a restart of the growth would show here as a scale of
    // 0.
    EXPECT_FLOAT_EQ(MessageScale(), 1.0f) << "the shown panel does not grow in again";
    EXPECT_FLOAT_EQ(messages->TimeDisable(), 1.0f) << "the time left is set back to a second";
    // This is 1.48 s after the first text, whose own second is over, so the panel can only be up
    // because the time was renewed.
    StepSeconds(0.98f);
    EXPECT_TRUE(MessageShown()) << "the second text stays its full second";
    // The two steps add up to 1.98 s from the second text.
    StepSeconds(1.0f);
    EXPECT_FALSE(MessageShown()) << "and the panel is gone less than two seconds after it";
}

TEST_F(MessageManagerTest, NoticeStaysTwoSecondsWithItsIcon) {
    Engine::Sprite* icon = Engine::Sprites::Register("icon_diamond", Engine::Image(8, 8));
    LoadHud();
    messages->ShowNotice("Unlocked!", icon);
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(View()->_TextNotice->text(), "Unlocked!");
    EXPECT_EQ(View()->_IconNotice->sprite(), icon) << "with its icon";
    EXPECT_TRUE(View()->_IconNotice->enabled());
    // 1.95 s and then 0.1 s more put the checks on both sides of the two-second limit, at 1.95 s
    // and 2.05 s.
    StepSeconds(1.95f);
    EXPECT_TRUE(NoticeShown()) << "a notice stays about two seconds";
    StepSeconds(0.1f);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(messages->IsEnableNotice());

    // Follows a notice with an icon, so the image is known to have been enabled and must be
    // switched off again.
    messages->ShowNotice("No icon", nullptr);
    EXPECT_FALSE(View()->_IconNotice->enabled()) << "no icon: nothing drawn in its place";
}

TEST_F(MessageManagerTest, NoticeAfterAMessageShowsBoth) {
    LoadHud();
    messages->ShowMessage("message");
    StepSeconds(0.3f);
    messages->ShowNotice("notice", nullptr);
    EXPECT_TRUE(MessageShown() && NoticeShown()) << "both toasts at once";
    // Now the message is 1.1 s old and the notice 0.8 s; the later step of 1.3 s brings the notice
    // to 2.1 s.
    StepSeconds(0.8f);
    EXPECT_FALSE(MessageShown()) << "each keeps its own time: the message goes";
    EXPECT_TRUE(NoticeShown()) << "the notice stays";
    StepSeconds(1.3f);
    EXPECT_FALSE(NoticeShown());
}

TEST_F(MessageManagerTest, StandardAlertsSpeakTheCurrentLanguage) {
    LoadHud();
    for (std::string_view code : LanguageEnums::LanguageKey) {
        // The expected texts come from the shipped language files, so a changed wording needs no
        // change here, while a missing file stops the test.
        std::ifstream file(DataPath::Root() / "lang" / (std::string(code) + ".json"));
        ASSERT_TRUE(file) << code << ": shipped texts";
        const nlohmann::json texts = nlohmann::json::parse(file);
        ApplicationLanguage::ChangeLanguage(code);
        ApplicationManager::Instance->AlertNoMorePark();
        EXPECT_EQ(MessageText(), texts["Text_description_no_more_park"].get<std::string>())
            << code << ": the no-free-spot alert in that language";
        // No step separates the alerts, so the second text has to replace the first in the shown
        // panel.
        ApplicationManager::Instance->AlertNotEnoughCurrency(CurrencyEnums::CurrencyId::Diamonds);
        EXPECT_EQ(MessageText(), texts["Text_description_not_enough_diamonds"].get<std::string>())
            << code << ": the not-enough-diamonds alert replaces it";
        // Hides the panel before the next language, so each round starts without a toast.
        StepSeconds(2.1f);
        EXPECT_FALSE(MessageShown()) << code;
    }
}

TEST_F(MessageManagerTest, ToastEndsWithItsSceneAndTheFrontThenDropsMessages) {
    LoadHud();
    messages->ShowMessage("going");
    messages->ShowNotice("going", nullptr);
    Engine::SceneManager::Reset(); // the scene goes while both count down
    // 70 frames are about 1.17 s, past the message's second, so a message countdown that outlived
    // its scene would have run out by now.
    Step(70);
    EXPECT_EQ(MessageManager::InstanceLookup(), nullptr) << "no message manager left";
    EXPECT_NO_THROW(MessageManagerExtension::ShowMessage(this, "nobody listens"))
        << "dropped without a trace";
}

} // namespace

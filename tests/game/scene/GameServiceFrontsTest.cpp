// The game scene answers the fronts of the layers below the game (ads, login, report): each
// call made through framework/interface/GameFronts.h reaches the game's own service.
#include "tests/game/board/BoardSceneFixture.h"

#include "ads/AdsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "framework/interface/GameFronts.h"
#include "game/core/PlayerData.h"
#include "game/services/MessageManager.h"
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

using namespace Kestrel::Framework::Interface;

// Checks both ends of each front: a call goes in through the static front and its effect is read
// from the game's own object or stored data. Loading the scene installs the answers, so the tests
// load it before they call. The ad registry test turns this round and creates the registry first,
// to see the flag arrive late.
class GameServiceFrontsTest : public BoardSceneFixture {};

TEST_F(GameServiceFrontsTest, TheGameSceneInstallsEveryLowerLayerFront) {
    LoadScene();
    EXPECT_TRUE(GameToastFront::IsInstalled()) << "the toast is answered";
    EXPECT_TRUE(RemoveAdsFront::IsInstalled()) << "the remove-ads flag is answered";
    EXPECT_TRUE(TimeScaleFront::IsInstalled()) << "the time-scale hold is answered";
    EXPECT_TRUE(SoundPauseFront::IsInstalled()) << "the sound pause is answered";
}

TEST_F(GameServiceFrontsTest, TheToastShowsTheGameMessage) {
    LoadScene();
    MessageManager* messages = MessageManager::InstanceLookup();
    ASSERT_NE(messages, nullptr) << "the game scene has its message toast";
    // Makes sure that a toast seen afterwards comes from the call below.
    ASSERT_FALSE(messages->IsEnableMessage()) << "no toast at first";
    GameToastFront::Call(&IGameToast::ShowToast, std::string_view("ad not ready"));
    EXPECT_TRUE(messages->IsEnableMessage()) << "a toast through the front shows the game's message";
}

TEST_F(GameServiceFrontsTest, TheRemoveAdsFlagIsThePlayersStoredFlag) {
    LoadScene();
    PlayerData::IsRemoveAds(false);
    // The first argument is the answer used when nobody is installed. It is the opposite of the
    // expected one in both checks, so an unanswered front cannot pass.
    EXPECT_FALSE(RemoveAdsFront::CallOr(true, &IRemoveAdsFlag::IsRemoveAds)) << "not bought: false";
    PlayerData::IsRemoveAds(true);
    EXPECT_TRUE(RemoveAdsFront::CallOr(false, &IRemoveAdsFlag::IsRemoveAds)) << "bought: true";
}

TEST_F(GameServiceFrontsTest, TheAdRegistryTakesTheRemoveAdsFlagOnceTheSceneAnswersIt) {
    PlayerData::IsRemoveAds(true);
    // The registry lives from the first scene on, before the game scene answers the flag.
    AdsManager* ads = Engine::GameObject::Create("AdManager")->AddComponent<AdsManager>();
    ASSERT_EQ(AdsManager::Instance, ads) << "the registry woke";
    // The stored flag is already true here, so false shows that the registry has not yet received
    // it through the front.
    ASSERT_FALSE(ads->IsRemoveAds) << "nothing answered the flag when the registry woke";
    LoadScene();
    EXPECT_TRUE(ads->IsRemoveAds) << "the game scene's answer reached the registry: ads removed";
}

TEST_F(GameServiceFrontsTest, TheTimeScaleHoldStopsTheGameAndPutsBackTheScaleInForce) {
    LoadScene();
    // A scale other than the usual 1 tells a real restore from a plain reset.
    Engine::Time::SetTimeScale(1.5f);
    TimeScaleFront::Call(&ITimeScaleHold::HoldTimeScale);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "held: the game stands still";
    // The scale is already 0 at this second hold. Saving it again would lose the 1.5, and the
    // restore would leave the game standing still.
    TimeScaleFront::Call(&ITimeScaleHold::HoldTimeScale);
    EXPECT_TRUE(TimeScaleFront::CallOr(false, &ITimeScaleHold::IsTimeScaleHeld)) << "still held";
    // One restore releases both holds, so holds are not counted.
    TimeScaleFront::Call(&ITimeScaleHold::RestoreTimeScale);
    EXPECT_EQ(Engine::Time::timeScale(), 1.5f) << "restored to the scale before the first hold";
    EXPECT_FALSE(TimeScaleFront::CallOr(true, &ITimeScaleHold::IsTimeScaleHeld)) << "released";
    Engine::Time::SetTimeScale(2.0f);
    // Nothing is held now; putting back the old 1.5 here would overwrite the 2.0 just set.
    TimeScaleFront::Call(&ITimeScaleHold::RestoreTimeScale);
    EXPECT_EQ(Engine::Time::timeScale(), 2.0f) << "a restore without a hold changes nothing";
}

TEST_F(GameServiceFrontsTest, TheSoundPauseMutesTheGamesSound) {
    LoadScene();
    SoundManager* sound = SoundManager::InstanceLookup();
    ASSERT_NE(sound, nullptr) << "the game scene has its sound service";
    ASSERT_NE(sound->_SoundAudioSource, nullptr) << "with an effects player";
    SoundPauseFront::Call(&ISoundPause::PauseSound, true);
    // The volume falls over time, so the scene has to be stepped before silence can be expected.
    StepSeconds(2.0f);
    EXPECT_EQ(sound->_SoundAudioSource->volume(), 0.0f) << "paused: the effects are faded out";
}

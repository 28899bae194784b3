/*
 * Checks the sound effects and the background track from clip registration through to playback.
 * The clips sit in a registry shared by the whole suite, so they are made once and the tests read
 * them by name, such as "Coins.0" for an effect and "Background" for the music. The last test
 * joins the chain: a register hands the clips to the sound service, which then plays them on a
 * null backend that records the clip's name.
 */
#include "tests/game/services/AppFixture.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundRegister.h"
#include "game/services/audio/SoundRecipes.h"

namespace {

using Engine::GameObject;
using Sound = AudioEnums::SoundId;

class GameSoundsTest : public AppFixture {
protected:
    static void SetUpTestSuite() { GameSounds::RegisterClips(); } // synthesis takes a moment
    void SetUp() override {
        AppFixture::SetUp();
        // The null backend outlives a test, so without the reset lastClipName() could still hold a
        // name from an earlier one.
        Engine::AudioBackend::Null().Reset();
    }
};

TEST_F(GameSoundsTest, EveryEffectHasItsVariantsAndTheMusicItsLoop) {
    const int before = Engine::AudioClips::Count();
    GameSounds::RegisterClips();
    EXPECT_EQ(Engine::AudioClips::Count(), before) << "a second call synthesises nothing";
    for (const std::string& effect : SoundRecipes::Names())
        for (int v = 0; v < SoundRecipes::kVariants; ++v)
            EXPECT_TRUE(Engine::AudioClips::Get(effect + "." + std::to_string(v)))
                << effect << " variant " << v;
    ASSERT_TRUE(Engine::AudioClips::Get("Background")) << "the background loop";
    EXPECT_GT(Engine::AudioClips::Get("Background")->length(), 10.0) << "a real track";
}

TEST_F(GameSoundsTest, EffectNamesMapOntoTheirIdentifiers) {
    EXPECT_EQ(GameSounds::SoundIdOf("ExploseGold"), Sound::ExploseGold) << "the first effect is identifier 1";
    EXPECT_EQ(GameSounds::SoundIdOf("TapOnButton"), Sound::TapOnButton) << "identifier 6";
    EXPECT_EQ(GameSounds::SoundIdOf("LuckyRewardAppear"), Sound::LuckyRewardAppear) << "the last, 11";
    EXPECT_EQ(GameSounds::SoundIdOf("Nothing"), Sound::None) << "not an effect";
}

TEST_F(GameSoundsTest, TheRegisterGivesTheServiceEveryClip) {
    auto* sound = GameObject::Create("Sound")->AddComponent<SoundManager>();
    GameSounds::AddRegister(*GameObject::Create("Sounds"));
    // None is left out: the effects occupy identifiers 1 to 11, and the cast turns the counter
    // into the enum.
    for (int id = 1; id <= 11; ++id)
        EXPECT_EQ(sound->SoundClipCount(static_cast<Sound>(id)),
                  static_cast<std::size_t>(SoundRecipes::kVariants))
            << "identifier " << id << " has every variant";
    EXPECT_EQ(sound->MusicClipCount(AudioEnums::MusicId::Background), 1u) << "one background track";

    sound->PlaySound(Sound::Coins);
    // rfind with position 0 matches only at the start, so the result 0 means the name begins with
    // "Coins."; the variant number is left open.
    EXPECT_EQ(Engine::AudioBackend::Null().lastClipName().rfind("Coins.", 0), 0u) << "a variant of the coins";
    sound->PlayMusic(AudioEnums::MusicId::Background, true, true);
    Step(30);
    EXPECT_TRUE(sound->_MusicAudioSource->isPlaying()) << "the background music plays";
    EXPECT_EQ(sound->_MusicAudioSource->clip()->name(), "Background") << "by its name";
}

} // namespace

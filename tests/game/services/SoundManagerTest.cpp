/*
 * Exercises the sound service against a back end that records what plays, so mute, volume, track
 * and play counts can be checked without real audio. A test usually creates the service, lets its
 * start-up fades finish, registers clips, issues a request and then steps frames to see the
 * effect. Requests act on two players, one for music and one for effects, and many checks sit on
 * the exact frame where a fade ends. The service pointer and the clips belong to the fixture and
 * are fresh for each test, while the on/off switches are read from shared settings, so a test that
 * starts switched off sets them before creating the service.
 */
#include "tests/game/services/AppFixture.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/PcmClip.h"
#include "engine/core/Random.h"
#include "game/services/SoundManager.h"
#include "game/core/SoundManagerExtension.h"
#include "game/services/SoundRegister.h"
#include "game/core/Contains.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::GameObject;
using Music = AudioEnums::MusicId;
using Sound = AudioEnums::SoundId;

// At 60 frames a second, 30 frames make 0.5 s, the length of one fade. A track change needs two of
// these, one to fade out and one to fade in.
constexpr int kHalfSecond = 30; // frames of 1/60 s

using ClipPtr = std::shared_ptr<AudioClip>;

// The name matters as much as the samples: one test counts draws by clip name, and another relies
// on two clips with equal names being taken for the same track.
ClipPtr MakeClip(const char* name, double seconds) {
    return AudioClip::Create(name, Engine::PcmClip::FromSeconds(1, seconds));
}

// The clips are member initializers, so they exist before SetUp runs, and googletest builds a new
// fixture object for each test, so no registration or pointer carries over through these members.
class SoundManagerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The back end is reached through a static accessor rather than owned by the fixture.
        // Tests compare playCount with absolute numbers such as 0, 2 or 3, so the counting has to
        // begin afresh here.
        Backend().Reset();
    }
    // Every voice of the test goes through the null back end, which keeps what plays.
    static Engine::NullAudioBackend& Backend() { return Engine::AudioBackend::Null(); }

    // The object is active when the component is added, so the service wakes inside AddComponent
    // and both players exist on return. Anything it should find at waking, such as the switches,
    // has to be set before this call.
    SoundManager* MakeSound() {
        GameObject* object = GameObject::Create("Sound");
        sound = object->AddComponent<SoundManager>();
        return sound;
    }
    // Both accessors dereference the service pointer, so they may be used only after it has been
    // set and the service has woken.
    AudioSource& MusicPlayer() const { return *sound->_MusicAudioSource; }
    AudioSource& EffectsPlayer() const { return *sound->_SoundAudioSource; }
    // Lets the start-up fades end.
    void Settle() { Step(kHalfSecond); }

    // Null until a test creates the service. It is a plain pointer to a component of a game
    // object, and the fixture never deletes it.
    SoundManager* sound = nullptr;
    ClipPtr coinsA = MakeClip("coins_a", 0.2);
    ClipPtr coinsB = MakeClip("coins_b", 0.2);
    ClipPtr coinsC = MakeClip("coins_c", 0.2);
    ClipPtr tap = MakeClip("tap", 0.1);
    ClipPtr background = MakeClip("Background", 30.0);
    ClipPtr backgroundCopy = MakeClip("Background", 30.0); // another clip of the same name
    ClipPtr other = MakeClip("Other", 30.0);
};

TEST_F(SoundManagerTest, WakingAddsTwoPlayersAndFadesThemToTheirLevels) {
    MakeSound();
    std::vector<AudioSource*> players;
    sound->gameObject()->GetComponents(players);
    // An assertion rather than an expectation, because the next lines index the vector and must
    // not run on a shorter one.
    ASSERT_EQ(players.size(), 2u) << "two players on the service's own object";
    EXPECT_EQ(players[0], sound->_MusicAudioSource) << "the music player is added first";
    EXPECT_EQ(players[1], sound->_SoundAudioSource) << "then the effects player";

    Settle();
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "music level";
    EXPECT_FLOAT_EQ(EffectsPlayer().volume(), 1.0f) << "effects level";
    EXPECT_FALSE(MusicPlayer().mute()) << "music on by default";
    EXPECT_FALSE(EffectsPlayer().mute()) << "effects on by default";
}

TEST_F(SoundManagerTest, PlayersAssignedInTheSceneAreKept) {
    GameObject* object = GameObject::Create("Sound");
    // An inactive object holds back the waking of its components. That leaves room to assign the
    // music player before SetActive(true) makes the service look for missing players.
    object->SetActive(false);
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    sound = object->AddComponent<SoundManager>();
    sound->_MusicAudioSource = music;
    object->SetActive(true);
    EXPECT_EQ(sound->_MusicAudioSource, music) << "the scene's music player";
    // Stops the test on null, since the next check dereferences this player.
    ASSERT_NE(sound->_SoundAudioSource, nullptr) << "the missing effects player is added";
    EXPECT_EQ(sound->_SoundAudioSource->gameObject(), object) << "on the service's object";
}

TEST_F(SoundManagerTest, SwitchesOffAtStartFadeOutAndMute) {
    // Both switches are cleared before the service exists because it picks its start-up fades, up
    // or down, while waking.
    Contains::IsSoundOn(false);
    Contains::IsMusicOn(false);
    MakeSound();
    // No frame has been stepped yet, so the fade towards silence has not ended and the mute that
    // follows it is still to come.
    EXPECT_FALSE(EffectsPlayer().mute()) << "muted only once the fade is over";
    Settle();
    EXPECT_TRUE(MusicPlayer().mute()) << "music muted";
    EXPECT_TRUE(EffectsPlayer().mute()) << "effects muted";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.0f) << "music faded out";
    EXPECT_FLOAT_EQ(EffectsPlayer().volume(), 0.0f) << "effects faded out";
}

TEST_F(SoundManagerTest, ClipListsKeepDuplicatesAndForgetEmptyIds) {
    MakeSound();
    sound->RegisterSound({Sound::Coins, coinsA});
    sound->RegisterSound({Sound::Coins, coinsA});
    sound->RegisterSound({Sound::Coins, coinsB});
    sound->RegisterSound({Sound::Coins, nullptr});
    // Four registrations leave three entries: coinsA, coinsA and coinsB. The entry with a null
    // clip is dropped instead of taking a place that a draw could hit.
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 3u)
        << "a clip listed twice counts twice; no clip, no entry";

    sound->RemoveSound({Sound::Coins, coinsA});
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 2u) << "one occurrence removed";
    sound->RemoveSound({Sound::Coins, tap});
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 2u) << "a clip not in the list changes nothing";
    sound->RemoveSound({Sound::BoxOpen, tap});
    EXPECT_EQ(sound->SoundClipCount(Sound::BoxOpen), 0u) << "an id without a list: nothing";
    // After the first removal the list holds coinsA and coinsB. The two attempts with tap changed
    // nothing, so these two calls take the count from 2 to 0.
    sound->RemoveSound({Sound::Coins, coinsA});
    sound->RemoveSound({Sound::Coins, coinsB});
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 0u) << "list emptied";
    sound->PlaySound(Sound::Coins);
    EXPECT_EQ(Backend().playCount(), 0) << "an emptied id plays nothing";

    sound->RegisterMusic({Music::Background, background});
    // Removal follows registration with no frame between them, so the lists change at once and do
    // not wait for a fade or an update.
    sound->RemoveMusic({Music::Background, background});
    EXPECT_EQ(sound->MusicClipCount(Music::Background), 0u) << "music lists behave the same";
}

TEST_F(SoundManagerTest, EffectsDrawUniformlyAmongTheRegisteredClips) {
    MakeSound();
    sound->RegisterSound({Sound::Coins, coinsA});
    sound->RegisterSound({Sound::Coins, coinsB});
    sound->RegisterSound({Sound::Coins, coinsC});
    sound->RegisterSound({Sound::Coins, coinsC}); // twice: half of the draws
    // A fixed seed makes the sequence of draws repeatable, so the tolerances below give the same
    // verdict on each run.
    Engine::Random::Seed(20260314);
    // The list has four entries, two of them coinsC, so 4000 plays should give about 1000, 1000
    // and 2000. The deviations are sqrt(4000 * 0.25 * 0.75), about 27.4, and sqrt(4000 * 0.5 *
    // 0.5), about 31.6. Five of each is 137 and 158, rounded up to 140 and 160.
    constexpr int kPlays = 4000;
    std::map<std::string, int> counts;
    for (int i = 0; i < kPlays; ++i) {
        sound->PlaySound(Sound::Coins);
        // Reads the name straight after the play, because the back end reports only the last clip
        // and the next turn replaces it.
        ++counts[Backend().lastClipName()];
    }
    EXPECT_EQ(Backend().playCount(), kPlays) << "every play starts one sound";
    EXPECT_GE(EffectsPlayer().oneShotsPlaying(), 1) << "as one-shots of the effects player";
    EXPECT_FALSE(MusicPlayer().isPlaying()) << "effects never go to the music player";
    // Binomial standard deviations: about 27 for a quarter, 32 for a half; 5 of them as margin.
    EXPECT_NEAR(counts["coins_a"], kPlays / 4, 140) << "coins_a a quarter of the time";
    EXPECT_NEAR(counts["coins_b"], kPlays / 4, 140) << "coins_b a quarter of the time";
    EXPECT_NEAR(counts["coins_c"], kPlays / 2, 160) << "coins_c, listed twice, half of the time";
}

TEST_F(SoundManagerTest, UnknownIdsPlayNothing) {
    MakeSound();
    sound->RegisterSound({Sound::TapOnButton, tap});
    // Neither id has a list, although another effect is registered, so a lookup that fell back to
    // some other clip would show up in the play count.
    sound->PlaySound(Sound::None);
    sound->PlaySound(Sound::Stars);
    sound->PlayMusic(Music::Background_SpeedUp, true, true);
    // Sixty frames would cover a whole fade-out and fade-in, so a track change started by mistake
    // would have set a clip by now.
    Step(2 * kHalfSecond);
    EXPECT_EQ(Backend().playCount(), 0) << "no clips, no sound";
    EXPECT_EQ(MusicPlayer().clip().get(), nullptr) << "no clips, no track";
}

TEST_F(SoundManagerTest, MutedEffectsStillStart) {
    Contains::IsSoundOn(false);
    MakeSound();
    Settle();
    sound->RegisterSound({Sound::TapOnButton, tap});
    // Muting is a state of the player and does not gate PlaySound: the one-shot still starts and
    // is counted, and only its output is silenced.
    sound->PlaySound(Sound::TapOnButton);
    EXPECT_EQ(Backend().playCount(), 1) << "started on the muted player";
    EXPECT_EQ(EffectsPlayer().oneShotsPlaying(), 1) << "and playing";
    EXPECT_TRUE(EffectsPlayer().mute()) << "silently";
}

TEST_F(SoundManagerTest, PlayMusicFadesOutSwitchesTrackAndFadesIn) {
    MakeSound();
    Settle();
    sound->RegisterMusic({Music::Background, background});
    sound->PlayMusic(Music::Background, true, true);
    // Frame 29 of the 30-frame fade-out, the last one on which the old state, here no clip at all,
    // must still hold.
    Step(kHalfSecond - 1);
    EXPECT_EQ(MusicPlayer().clip().get(), nullptr) << "the track changes only after the fade-out";
    EXPECT_LT(MusicPlayer().volume(), 0.6f) << "fading out";
    // On frame 30 the fade-out ends, and the clip, the loop flag and the start of playback are all
    // in place on that same frame. The volume is exactly 0 there because the fade-in has yet to
    // move.
    Step(1);
    EXPECT_EQ(MusicPlayer().clip(), background) << "track set after 0.5 s";
    EXPECT_TRUE(MusicPlayer().isPlaying()) << "and started";
    EXPECT_TRUE(MusicPlayer().loop()) << "looping as asked";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.0f) << "from silence";
    Step(kHalfSecond);
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "faded in to 0.6 after another 0.5 s";
}

TEST_F(SoundManagerTest, SameTrackWithoutResetGoesOnAndWithResetRestarts) {
    MakeSound();
    Settle();
    sound->RegisterMusic({Music::Background, background});
    sound->PlayMusic(Music::Background, true, true);
    // Sixty frames finish both fades, so the track is running at its full 0.6 and any later dip
    // must come from the next request.
    Step(2 * kHalfSecond);
    // Later checks are relative to this count, which already includes the first start of the
    // track.
    const int starts = Backend().playCount();

    // Another clip object of the same name: the running track is the one asked for.
    sound->RemoveMusic({Music::Background, background});
    // With the original removed, the copy is the only clip that can be drawn. The request
    // therefore compares two distinct objects of equal name, and the name decides that the track
    // is already running.
    sound->RegisterMusic({Music::Background, backgroundCopy});
    sound->PlayMusic(Music::Background, true, false);
    // Fifteen frames is the middle of a fade, so one begun by mistake would show as a volume below
    // 0.6. At the end of a complete change the volume would be back at 0.6 and hide it.
    Step(kHalfSecond / 2);
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "no fade: the track goes on";
    Step(2 * kHalfSecond);
    EXPECT_EQ(Backend().playCount(), starts) << "not restarted";
    EXPECT_EQ(MusicPlayer().clip(), background) << "the running clip is kept";

    // The same request with the last argument true. It fades out over 15 + 15 frames, then starts
    // the drawn clip, which is now the copy, and adds one start.
    sound->PlayMusic(Music::Background, true, true);
    Step(kHalfSecond / 2);
    EXPECT_LT(MusicPlayer().volume(), 0.6f) << "with reset it fades out";
    Step(kHalfSecond / 2);
    EXPECT_EQ(Backend().playCount(), starts + 1) << "and restarts";
    EXPECT_EQ(MusicPlayer().clip(), backgroundCopy) << "with the drawn clip";

    sound->RegisterMusic({Music::Background, other});
    // Leaves the clip called Other as the only candidate, so the draw is certain and its name
    // differs from that of the running track.
    sound->RemoveMusic({Music::Background, backgroundCopy});
    // Lets the fade-in of the restarted track end first, so the next request starts from a settled
    // player.
    Step(kHalfSecond);
    sound->PlayMusic(Music::Background, false, false);
    Step(kHalfSecond);
    EXPECT_EQ(MusicPlayer().clip(), other) << "another track changes even without reset";
    EXPECT_FALSE(MusicPlayer().loop()) << "not looping as asked";
}

TEST_F(SoundManagerTest, TrackChangesRunInGameTimeSwitchesInRealTime) {
    MakeSound();
    Settle();
    sound->RegisterMusic({Music::Background, background});
    // A scale of 0 stops game time, while Step goes on advancing real time. That separates the two
    // clocks: track changes follow the first, the switch fades the second.
    Engine::Time::SetTimeScale(0.0f); // an advertisement is showing

    sound->PlayMusic(Music::Background, true, true);
    // 120 frames would be enough for two complete track changes if the fades ran in real time.
    Step(4 * kHalfSecond);
    EXPECT_EQ(MusicPlayer().clip().get(), nullptr) << "frozen game time holds the track change";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "not even the fade-out has begun";

    // Switching uses the effects player here, so its fades do not disturb the music change that is
    // still waiting.
    sound->DisableSound(true);
    Step(kHalfSecond);
    EXPECT_TRUE(EffectsPlayer().mute()) << "the switch-off fade ends in 0.5 s of real time";
    EXPECT_FLOAT_EQ(EffectsPlayer().volume(), 0.0f) << "faded out";
    sound->EnableSound(true);
    Step(kHalfSecond);
    EXPECT_FLOAT_EQ(EffectsPlayer().volume(), 1.0f) << "the switch-on fade too";

    Engine::Time::SetTimeScale(1.0f);
    // The held change begins only now and needs its full sixty frames: 30 to fade out and 30 to
    // fade in.
    Step(2 * kHalfSecond);
    EXPECT_EQ(MusicPlayer().clip(), background) << "the track change goes on with game time";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "and fades in";
}

TEST_F(SoundManagerTest, SwitchingMusicOffAndOnWithinTheFadeNeverMutes) {
    MakeSound();
    Settle();
    sound->DisableMusic(true);
    Step(kHalfSecond / 2);
    // Kept as a measured value because the checks only need it to lie strictly between 0 and 0.6,
    // whatever the curve of the fade.
    const float halfway = MusicPlayer().volume();
    EXPECT_GT(halfway, 0.0f) << "fading out";
    EXPECT_LT(halfway, 0.6f) << "fading out";
    // Comes 15 frames before the off-fade would end. The new fade replaces the old one, so the
    // mute at the end of the old one never happens.
    sound->EnableMusic(true);
    Step(1);
    // A fade that restarted from silence would fall below the remembered level on its first frame.
    EXPECT_GE(MusicPlayer().volume(), halfway) << "fades up from where it was";
    // With the single step before it this makes 31 frames, beyond the end of the new fade and also
    // beyond the moment when the old one would have muted.
    Step(kHalfSecond);
    EXPECT_FALSE(MusicPlayer().mute()) << "the killed off-fade never muted";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "back at 0.6";
}

TEST_F(SoundManagerTest, MusicSwitchedOffKeepsPlayingAndResumesWhereItWas) {
    MakeSound();
    Settle();
    sound->RegisterMusic({Music::Background, background});
    sound->PlayMusic(Music::Background, true, true);
    Step(2 * kHalfSecond);
    const int starts = Backend().playCount();
    // Switching off fades and mutes but does not stop the player, so its position moves on and
    // switching back on needs no new start.
    sound->SetStateMusic(false);
    Step(kHalfSecond);
    EXPECT_TRUE(MusicPlayer().mute()) << "muted";
    EXPECT_TRUE(MusicPlayer().isPlaying()) << "the track runs on silently";
    sound->SetStateMusic(true);
    Step(kHalfSecond);
    EXPECT_TRUE(MusicPlayer().isPlaying()) << "still the same track";
    EXPECT_EQ(Backend().playCount(), starts) << "resumed, not restarted";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "back at 0.6";
}

TEST_F(SoundManagerTest, SwitchingWithoutAnimationIsImmediate) {
    MakeSound();
    // No frame has passed since waking, so the start-up fade is still pending when the immediate
    // switch takes over from it.
    sound->DisableMusic(false);
    EXPECT_TRUE(MusicPlayer().mute()) << "muted at once";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.0f) << "silent at once";
    sound->EnableMusic(false);
    EXPECT_FALSE(MusicPlayer().mute()) << "unmuted at once";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "at its level at once";
    Step(kHalfSecond);
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "the start-up fade was killed";
}

TEST_F(SoundManagerTest, PlayMusicCompletesPendingFadesFirst) {
    MakeSound();
    Settle();
    sound->RegisterMusic({Music::Background, background});
    sound->DisableMusic(true);
    // Pending fades are completed here, not killed as they are when music is switched back on.
    // Completing runs the end step of the off-fade, so the mute is in place before any frame is
    // stepped.
    sound->PlayMusic(Music::Background, true, true);
    EXPECT_TRUE(MusicPlayer().mute()) << "the pending switch-off completed at once: muted";
    Step(2 * kHalfSecond);
    EXPECT_EQ(MusicPlayer().clip(), background) << "the track still changes";
    EXPECT_TRUE(MusicPlayer().mute()) << "silently";
}

TEST_F(SoundManagerTest, StopMusicFadesOutThenStops) {
    MakeSound();
    Settle();
    sound->RegisterMusic({Music::Background, background});
    sound->PlayMusic(Music::Background, true, true);
    // Thirty frames for the fade-out and one of the fade-in, so the track has started but its
    // volume is still well under 0.6.
    Step(kHalfSecond + 1);
    sound->StopMusic(); // completes the fade-in first
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "the fade-in was completed";
    // As with a track change, frame 29 is the last before the end of the fade, and the stop comes
    // on frame 30.
    Step(kHalfSecond - 1);
    EXPECT_TRUE(MusicPlayer().isPlaying()) << "still playing during the fade-out";
    Step(1);
    EXPECT_FALSE(MusicPlayer().isPlaying()) << "stopped once faded out";
}

TEST_F(SoundManagerTest, BackgroundMutesBothAndTheReturnAppliesTheSwitches) {
    MakeSound();
    Settle();
    // The stored switch is cleared as well as the player being switched off, because the return
    // from the background goes by the switches. Music is left on, so the two players must end up
    // different.
    Contains::IsSoundOn(false);
    sound->SetStateSound(false);
    Settle();

    loop->SetPaused(true);
    // Frames stepped while the loop is paused still carry the fades forward, which is how the
    // music gets to be muted here.
    Step(kHalfSecond);
    EXPECT_TRUE(MusicPlayer().mute()) << "music faded out and muted in the background";
    EXPECT_TRUE(EffectsPlayer().mute()) << "effects muted in the background";

    loop->SetPaused(false);
    Step(kHalfSecond);
    EXPECT_FALSE(MusicPlayer().mute()) << "music switch on: back";
    EXPECT_FLOAT_EQ(MusicPlayer().volume(), 0.6f) << "at its level";
    EXPECT_TRUE(EffectsPlayer().mute()) << "sound switch off: effects stay muted";
    EXPECT_FLOAT_EQ(EffectsPlayer().volume(), 0.0f) << "and silent";
}

TEST_F(SoundManagerTest, RegisterComponentAddsAndClearsItsClips) {
    MakeSound();
    GameObject* kept = GameObject::Create("KeptSounds");
    // Kept inactive while the lists are filled, because a register hands over its items when it is
    // activated.
    kept->SetActive(false);
    auto* keep = kept->AddComponent<SoundRegister>();
    keep->soundItems = {{Sound::Coins, coinsA}};
    keep->musicItems = {{Music::Background, background}};
    GameObject* cleared = GameObject::Create("ClearedSounds");
    cleared->SetActive(false);
    auto* clear = cleared->AddComponent<SoundRegister>();
    // Only this register withdraws its clips when deactivated; the other keeps the default so the
    // two behaviours can be compared.
    clear->IsAutomaticClear = true;
    clear->soundItems = {{Sound::Coins, coinsB}, {Sound::BoxOpen, tap}};

    kept->SetActive(true);
    cleared->SetActive(true);
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 2u) << "both registers' coins";
    EXPECT_EQ(sound->SoundClipCount(Sound::BoxOpen), 1u) << "box sound";
    EXPECT_EQ(sound->MusicClipCount(Music::Background), 1u) << "music";

    // Takes away coinsB and tap, the items of this register alone. The coin list goes from 2 to 1
    // and still holds coinsA from the other one.
    cleared->SetActive(false);
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 1u) << "the clearing register took its coin clip";
    EXPECT_EQ(sound->SoundClipCount(Sound::BoxOpen), 0u) << "and its box clip";
    sound->PlaySound(Sound::BoxOpen);
    EXPECT_EQ(Backend().playCount(), 0) << "an id left without clips plays nothing";

    kept->SetActive(false);
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 1u) << "without IsAutomaticClear the clips stay";
    // The first activation's clips were never withdrawn, so this adds coinsA and the music clip a
    // second time. Each further cycle without IsAutomaticClear would lengthen the lists again.
    kept->SetActive(true);
    EXPECT_EQ(sound->SoundClipCount(Sound::Coins), 2u) << "activated again: registered again";
    EXPECT_EQ(sound->MusicClipCount(Music::Background), 2u) << "music too";
}

TEST_F(SoundManagerTest, RegisterWithoutAServiceDoesNothing) {
    GameObject* object = GameObject::Create("Sounds");
    auto* items = object->AddComponent<SoundRegister>();
    items->IsAutomaticClear = true;
    items->soundItems = {{Sound::Coins, coinsA}};
    // The component is already awake, so switching off and on takes it through both the clearing
    // and the registering step with items present and no service to receive them.
    object->SetActive(false);
    object->SetActive(true);
    // The lookup returns null instead of creating a service, so asking for it does not alter the
    // situation under test.
    EXPECT_EQ(SoundManager::InstanceLookup(), nullptr) << "still no service, and no crash";
}

TEST_F(SoundManagerTest, ExtensionForwardsToTheServiceAndIsSilentWithout) {
    // These calls come before MakeSound on purpose: without a service they must simply return.
    SoundManagerExtension::PlayAudioSound(this, Sound::TapOnButton);
    SoundManagerExtension::PlayAudioMusic(this, Music::Background, true, true);
    SoundManagerExtension::SetStateMusic(false);

    MakeSound();
    Settle();
    sound->RegisterSound({Sound::TapOnButton, tap});
    sound->RegisterMusic({Music::Background, background});
    SoundManagerExtension::PlayAudioSound(this, Sound::TapOnButton);
    // The overload taking a plain integer must arrive at the same id as the enum form above.
    SoundManagerExtension::PlayAudioSound(this, static_cast<std::int32_t>(Sound::TapOnButton));
    EXPECT_EQ(Backend().playCount(), 2) << "both forms reach PlaySound";
    EXPECT_EQ(Backend().lastClipName(), "tap") << "with the registered clip";
    SoundManagerExtension::PlayAudioMusic(this, Music::Background, true, true);
    // Completes the fade-out, so the track starts and brings the play count to 3: two effects and
    // one track.
    Step(kHalfSecond);
    EXPECT_EQ(MusicPlayer().clip(), background) << "PlayAudioMusic reaches PlayMusic";
    SoundManagerExtension::SetStateSound(false);
    SoundManagerExtension::SetStateMusic(false);
    Step(kHalfSecond);
    EXPECT_TRUE(EffectsPlayer().mute()) << "SetStateSound reaches the service";
    EXPECT_TRUE(MusicPlayer().mute()) << "SetStateMusic reaches the service";

    // Declared outside the block because the hook's lambda holds a reference to it, and it is read
    // after the hook has gone.
    std::vector<std::int32_t> heard;
    {
        // The hook is in force only for this block. While it lives, effect requests go to the
        // callback as integers, and Sound::Coins arrives as 9.
        SoundPlayerHook hook([&heard](std::int32_t id) { heard.push_back(id); });
        SoundManagerExtension::PlayAudioSound(this, Sound::Coins);
    }
    EXPECT_EQ(heard, (std::vector<std::int32_t>{9})) << "an installed player takes the effects";
    EXPECT_EQ(Backend().playCount(), 3) << "instead of the service (2 effects and the music)";
}

} // namespace

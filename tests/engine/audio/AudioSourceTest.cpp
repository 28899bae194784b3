// Audio players over the null back end (the headless output): playing, looping, one-shots on
// top of each other, mute that keeps playing, volume and its tweens, pauses and clips that go
// away; and the SDL2_mixer back end on SDL's dummy audio driver.
#include "tests/engine/ui/UIFixture.h"

#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"

#include <cstdlib>

namespace {

using namespace Engine;

// Fills both channels with a square wave of ±0.25 and a period of 100 frames: 50 high, 50 low. The
// length comes from the seconds asked for, and the tests depend on that length far more than on
// the pitch.
PcmClip Tone(double seconds) {
    PcmClip clip = PcmClip::FromSeconds(2, seconds);
    for (std::size_t i = 0; i < clip.Frames(); ++i)
        clip.At(i, 0) = clip.At(i, 1) = (i % 100 < 50) ? 0.25f : -0.25f;
    return clip;
}

// Gives each test one player and two clips of known length on the null output. Time moves on only
// when a test calls Step, so the tests can place themselves exactly before or after the end of a
// clip.
class AudioSourceTest : public UIFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so its state is in place before the game object below
        // is created.
        UIFixture::SetUp();
        source = GameObject::Create("Sound")->AddComponent<AudioSource>();
        // The two lengths are chosen around the 36 steps (0.6 s) used below: the 0.5 s coin has
        // ended by then, while the 2 s music is still sounding.
        music = AudioClip::Create("Background", Tone(2.0));
        coin = AudioClip::Create("Coins", Tone(0.5));
    }
    NullAudioBackend& output() { return AudioBackend::Null(); }
    // Reads the volume from the output's voice, not from the player, so it shows what would be
    // heard. An unknown voice gives -1, a value no test expects, so a lost voice cannot pass for a
    // muted one at 0.
    float VolumeOf(VoiceId voice) {
        const NullAudioBackend::Voice* v = output().Find(voice);
        return v != nullptr ? v->volume : -1.0f;
    }

    // A plain pointer to the component on the game object made in SetUp; the fixture does not
    // delete it.
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> music;
    std::shared_ptr<AudioClip> coin;
};

TEST_F(AudioSourceTest, ClipPlaysOnceOrLoops) {
    source->SetClip(coin);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(output().lastClipName(), "Coins");
    Step(36); // 0.6 s of a 0.5 s clip
    EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop ends after its length";

    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    // 300 steps are 5 s at 60 steps a second, so the 2 s clip has to wrap around twice to be
    // playing still.
    Step(300);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip plays on past its length";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Asks the output as well as the player, so a voice left running behind a stopped player would
    // be caught.
    EXPECT_EQ(output().playingCount(), 0);
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndOneShotsOverlap) {
    source->SetClip(music);
    source->Play();
    source->Play();
    EXPECT_EQ(output().playingCount(), 1) << "Play restarts the clip instead of adding a second one";
    source->PlayOneShot(coin);
    source->PlayOneShot(coin, 0.5f);
    EXPECT_EQ(source->oneShotsPlaying(), 2) << "one-shots sound over each other";
    EXPECT_EQ(output().playingCount(), 3);
    // 0.6 s is past the 0.5 s effects but well inside the 2 s music, so the two kinds of voice can
    // be told apart by what remains.
    Step(36);
    EXPECT_EQ(source->oneShotsPlaying(), 0) << "one-shots end with their clip";
    EXPECT_TRUE(source->isPlaying()) << "the main clip goes on";
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsPlaying) {
    source->SetClip(music);
    source->SetLoop(true);
    source->SetVolume(0.6f);
    source->Play();
    const VoiceId voice = 1; // the first voice since the output was reset
    source->SetMute(true);
    // Started after the music, so the effect gets a later voice and the id held above still means
    // the music.
    source->PlayOneShot(coin);
    EXPECT_TRUE(source->isPlaying()) << "a muted player keeps playing";
    EXPECT_FLOAT_EQ(VolumeOf(voice), 0.0f) << "silently";
    EXPECT_EQ(source->oneShotsPlaying(), 1) << "effects are still started while muted";
    // SetVolume is not called again: the 0.6 set before the mute has to be remembered by the
    // player while the voice itself is at 0.
    source->SetMute(false);
    EXPECT_FLOAT_EQ(VolumeOf(voice), 0.6f) << "unmuted, the music is back at its volume where it was";
}

TEST_F(AudioSourceTest, VolumeTweenReachesTheVoicesPlaying) {
    source->SetClip(music);
    source->SetLoop(true);
    // Starting at 0 makes the fade's expected values plain fractions of its target. Both voices
    // are started at this volume and must follow it later, not keep the level they began with.
    source->SetVolume(0.0f);
    source->Play();
    source->PlayOneShot(coin, 0.5f);
    // Voice ids count up by one with each play, so the newest voice has the number of plays so
    // far. After two plays the music is voice 1 and the one-shot voice 2.
    const VoiceId main = static_cast<VoiceId>(output().playCount() - 1);
    const VoiceId shot = static_cast<VoiceId>(output().playCount());
    TweenManager tweens;
    // A fade to 0.6 over 0.5 s. Linear easing makes half the time half the way: after 0.25 s the
    // volume is 0.3, and the one-shot with its scale of 0.5 is at 0.3 * 0.5 = 0.15.
    tweens.Fade(*source, 0.6f, 0.5f)->SetEase(Ease::Linear);
    tweens.Step(0.25f, 0.25f);
    EXPECT_NEAR(source->volume(), 0.3f, 1e-4f);
    EXPECT_NEAR(VolumeOf(main), 0.3f, 1e-4f) << "the fade halfway reaches the music";
    EXPECT_NEAR(VolumeOf(shot), 0.15f, 1e-4f) << "and the one-shot, at its own scale";
    // Brings the total to 0.75 s, past the fade's 0.5 s, so the value must stop at the target and
    // not run on to 0.9.
    tweens.Step(0.5f, 0.5f);
    EXPECT_NEAR(VolumeOf(main), 0.6f, 1e-4f);
}

TEST_F(AudioSourceTest, PausedOutputDoesNotCountTowardsTheClip) {
    source->SetClip(coin);
    source->Play();
    Step(12); // 0.2 s
    output().SetPaused(true);
    // If paused time counted, the clip would stand at 2.2 s of its 0.5 s and have ended long
    // before the check below.
    Step(120); // 2 s in the background
    output().SetPaused(false);
    EXPECT_TRUE(source->isPlaying()) << "0.3 s of the clip are left after the pause";
    // 24 steps are 0.4 s, enough to use up the 0.3 s that were left.
    Step(24);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrLosingTheClipStopsTheSound) {
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_EQ(output().playingCount(), 0) << "a disabled player stops";
    // Enabling does not bring the looping music back: the count of 1 below is the one-shot alone.
    source->SetEnabled(true);
    auto temporary = AudioClip::Create("Temporary", Tone(1.0));
    source->PlayOneShot(temporary);
    EXPECT_EQ(output().playingCount(), 1);
    source->Stop();
    temporary.reset();
    EXPECT_EQ(output().playingCount(), 0);
    EXPECT_EQ(AudioClips::Get("Nothing"), nullptr);
    auto registered = AudioClips::Register("Coins", Tone(0.1));
    // Compares shared pointers, so the registry has to hand out the very clip it returned from
    // Register, not another with the same name.
    EXPECT_EQ(AudioClips::Get("Coins"), registered);
    // The registry is reached through static calls and outlives the test, so it is emptied to keep
    // "Coins" from showing up in later tests.
    AudioClips::Clear();
}

// A clip registered before its sound exists plays nothing, and an effect asked for meanwhile is
// never played late: the sound stays silent once it is ready.
TEST_F(AudioSourceTest, AClipThatIsNotReadyPlaysNothingAndNothingLater) {
    auto pending = AudioClip::CreatePending("Coins");
    EXPECT_FALSE(pending->IsReady()) << "no sound yet";
    EXPECT_EQ(pending->length(), 0.0) << "no length yet";
    source->PlayOneShot(pending);
    EXPECT_EQ(source->oneShotsPlaying(), 0) << "nothing plays";
    pending->Fill(Tone(0.5));
    ASSERT_TRUE(pending->IsReady());
    // Gives the player a chance to start a remembered request after Fill; without these steps a
    // late start could go unseen.
    Step(2);
    EXPECT_EQ(source->oneShotsPlaying(), 0) << "the earlier request is not played late";
    EXPECT_NEAR(pending->length(), 0.5, 1e-3) << "the sound is there now";
    EXPECT_EQ(pending->samples().size(), 2u * 22050u) << "kept as 16-bit samples, both channels";
    source->PlayOneShot(pending);
    EXPECT_EQ(source->oneShotsPlaying(), 1) << "a request after it is ready plays";
}

TEST(SdlAudioBackendTest, PlaysStopsAndFreesOnTheDummyDriver) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because the setenv call below may make the pointer from getenv invalid.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = SdlAudioBackend::Open(&error);
    // The environment belongs to the whole process, so it is put back right after Open and before
    // the possible skip. A variable that was not set is removed again, since one set to an empty
    // text is not the same.
    if (previous != nullptr)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    if (backend == nullptr)
        GTEST_SKIP() << "no SDL audio at all: " << error;
    auto clip = AudioClip::Create("Loop", Tone(0.5));
    const VoiceId loop = backend->Play(*clip, true, 0.6f);
    // Voice 0 stands for "nothing plays". The test stops here on 0, as the checks that follow
    // would mean nothing without a real voice.
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(backend->IsPlaying(loop));
    EXPECT_EQ(backend->chunkCount(), 1) << "converted once";
    const VoiceId again = backend->Play(*clip, false, 1.0f);
    EXPECT_NE(again, loop);
    EXPECT_EQ(backend->chunkCount(), 1) << "the second play reuses the converted clip";
    backend->Stop(loop);
    EXPECT_FALSE(backend->IsPlaying(loop));
    EXPECT_FALSE(backend->IsPlaying(0));
    // The backend is told by id. Both the voices of the clip and its converted chunk must go, as
    // the count of 0 below shows.
    backend->OnClipReleased(clip->id());
    EXPECT_FALSE(backend->IsPlaying(again)) << "a released clip stops playing";
    EXPECT_EQ(backend->chunkCount(), 0);

    // A clip still being made: an effect is dropped, a looping track waits for its sound.
    auto pending = AudioClip::CreatePending("Music");
    EXPECT_EQ(backend->Play(*pending, false, 1.0f), 0u) << "an effect of a clip not ready is dropped";
    // Only the loop flag differs in kind from the refused call above: it decides between dropping
    // the request and keeping it until the sound exists.
    const VoiceId track = backend->Play(*pending, true, 0.5f);
    ASSERT_NE(track, 0u) << "a track gets a voice at once";
    EXPECT_TRUE(backend->IsPlaying(track)) << "a waiting track counts as playing";
    backend->Update();
    EXPECT_EQ(backend->chunkCount(), 0) << "nothing to convert before the sound is ready";
    pending->Fill(Tone(0.5));
    // The waiting track is checked after Fill and then Update, in that order; the Update before
    // Fill left it waiting without giving up its voice.
    backend->Update();
    EXPECT_EQ(backend->chunkCount(), 1) << "the track started once its sound was ready";
    EXPECT_TRUE(backend->IsPlaying(track)) << "under the voice it was given";
    backend->Stop(track);
    EXPECT_FALSE(backend->IsPlaying(track)) << "and stops by it";
}

} // namespace

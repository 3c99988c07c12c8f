// The audio manager: volume settings, effects on the shared source, music fades on game time.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/Preferences.h"
#include "services/AudioManager.h"
#include "support/AudioProbe.h"

using namespace engine;
using namespace testing_support;
using Brimel::AudioManager;

namespace {

// Plays generated tones through the audio manager and checks its sources, stored settings and
// recorded output. Install builds a manager with a few tracks; the static calls then act on that
// instance, and Music and SourceCount show which sources exist. Music fades run on game time, so
// the tests step the app between a call and its check. A fade time is the time for a full change
// of 1.0 in volume: with a time of 1, a track that settles at 0.5 gets there in half a second.
class AudioManagerTest : public ::testing::Test {
 protected:
  // Track i is a one-second tone at 220 * (i + 1) Hz: 220, 440, 660. The tracks are added after
  // the component, so the manager is created with an empty list.
  AudioManager* Install(int tracks = 2) {
    GameObject* object = GameObject::Create("AudioManager");
    auto* manager = object->AddComponent<AudioManager>();
    for (int i = 0; i < tracks; ++i) manager->musics.push_back(Tone(220.0f * (i + 1), 1));
    return manager;
  }
  // The source of the current track, or null while no track has been started.
  static AudioSource* Music() { return AudioManager::currentSource.source.Get(); }
  // Includes the source for effects, so a manager without music counts one.
  static int SourceCount(AudioManager* manager) {
    std::vector<AudioSource*> sources;
    manager->gameObject->GetComponents(sources);
    return static_cast<int>(sources.size());
  }
  TestApp app;
};

TEST_F(AudioManagerTest, CreationSetsTheListenerFromTheStoredSoundSetting) {
  // Must be stored before Install, since the manager applies it on creation: 40 becomes a listener
  // volume of 0.4.
  Prefs::SetInt("GameSettings.SoundVolume", 40);
  AudioManager* manager = Install();
  EXPECT_EQ(AudioManager::instance.Get(), manager);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.4f);
  ASSERT_TRUE(AudioManager::soundSource);
  EXPECT_EQ(AudioManager::soundSource->gameObject, manager->gameObject);
  // Effects follow the listener volume, which is how the sound setting reaches them. Music sources
  // ignore it.
  EXPECT_FALSE(AudioManager::soundSource->IgnoreListenerVolume());
}

TEST_F(AudioManagerTest, SettingsAreStoredUnderTheirKeys) {
  AudioManager* manager = Install();
  // The music setting falls back to this while nothing is stored; the sound setting falls back to
  // 100.
  manager->initialVolume = 70;
  EXPECT_EQ(AudioManager::SoundVolume(), 100);
  EXPECT_EQ(AudioManager::MusicVolume(), 70);
  EXPECT_EQ(AudioManager::lastRandomIndex(), -1);
  AudioManager::SetSoundVolume(30);
  AudioManager::SetMusicVolume(0);  // no track yet: only stored
  AudioManager::SetLastRandomIndex(1);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.3f);
  // The values are read again after a restart, so they must have reached the stored preferences.
  app.Restart();
  EXPECT_EQ(Prefs::GetInt("GameSettings.SoundVolume"), 30);
  // The fallback of -5 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("GameSettings.MusicVolume", -5), 0);
  EXPECT_EQ(Prefs::GetInt("AudioManager.lastRandomIndex"), 1);
}

TEST_F(AudioManagerTest, ATrackFadesInOnGameTimeAndSettlesAtHalfItsVolume) {
  Install();
  // The arguments are track index, volume, fade-in time and fade-out time.
  AudioManager::PlayMusic(0, 1, 1, 1);
  ASSERT_NE(Music(), nullptr);
  EXPECT_TRUE(Music()->IgnoreListenerVolume());
  EXPECT_TRUE(Music()->Loop());
  EXPECT_TRUE(Music()->IsPlaying());
  app.StepSeconds(0.25f);
  EXPECT_NEAR(Music()->Volume(), 0.25f, 0.02f);
  Time::SetTimeScale(0);
  app.StepSeconds(1);
  EXPECT_NEAR(Music()->Volume(), 0.25f, 0.02f);  // a fade stands still with the game
  Time::SetTimeScale(1);
  app.StepSeconds(1);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.5f);
}

TEST_F(AudioManagerTest, AZeroFadeTimeReachesTheTargetAtOnceEvenWhenTimeStands) {
  Install();
  Time::SetTimeScale(0);
  // With the time scale at 0 a fade makes no progress, so a zero fade-in has to set the target
  // within the call itself.
  AudioManager::PlayMusic(0, 1, 0, 0);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.5f);
  app.Step();
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.5f);
}

TEST_F(AudioManagerTest, WritingTheMusicSettingDuringAFadeSetsTheVolumeAndTheFadeGoesOn) {
  Install();
  AudioManager::PlayMusic(0, 1, 2, 1);
  app.StepSeconds(0.2f);
  AudioManager::SetMusicVolume(20);
  // The written setting takes effect at once: 20 percent of the usual half volume is 0.1.
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.1f);
  app.StepSeconds(2);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.5f);  // the target of when the track started
  EXPECT_EQ(AudioManager::MusicVolume(), 20);
}

TEST_F(AudioManagerTest, ANewTrackCrossFadesAndTheOldSourceGoesAtZero) {
  AudioManager* manager = Install();
  AudioManager::PlayMusic(0, 1, 0, 1);
  AudioSource* first = Music();
  AudioManager::PlayMusic(1, 1, 1, 1);
  AudioSource* second = Music();
  ASSERT_NE(first, second);
  // A handle turns false when its source is destroyed; the raw pointer first would dangle after
  // the fade.
  const Handle<AudioSource> old(first);
  app.StepSeconds(0.25f);
  // Both fades move by 0.25 in a quarter of a second: the old track from 0.5 down, the new one
  // from 0 up, so they meet at 0.25.
  EXPECT_NEAR(old->Volume(), 0.25f, 0.02f);
  EXPECT_NEAR(second->Volume(), 0.25f, 0.02f);
  // 0.75 seconds in total, past the 0.5 that both fades need.
  app.StepSeconds(0.5f);
  EXPECT_FALSE(old);
  EXPECT_EQ(SourceCount(manager), 2);  // effects and the current track
  EXPECT_FLOAT_EQ(second->Volume(), 0.5f);
}

TEST_F(AudioManagerTest, ATrackStillFadingOutWhenAnotherStartsFinishesItsFade) {
  AudioManager* manager = Install(3);
  AudioManager::PlayMusic(0, 1, 0, 2);
  AudioManager::PlayMusic(1, 1, 0, 2);
  app.StepSeconds(0.2f);
  AudioManager::PlayMusic(2, 1, 0, 2);
  // Effects, two tracks fading out and the current one. Starting the third track must not cut off
  // or forget the first.
  EXPECT_EQ(SourceCount(manager), 4);
  // With a fade-out time of 2, going from 0.5 to 0 takes one second, so both old tracks are gone
  // by now.
  app.StepSeconds(1.5f);
  EXPECT_EQ(SourceCount(manager), 2);
  EXPECT_EQ(Music()->Clip(), manager->musics[2]);
}

TEST_F(AudioManagerTest, WithoutTracksOrAnInstanceMusicDoesNothing) {
  // Called before Install on purpose, so there is no instance yet; the second half repeats the
  // calls with an instance but an empty track list.
  AudioManager::PlayMusic(0, 1, 1, 1);
  AudioManager::PlayRandom(0, 1, 1, 1, 1);
  EXPECT_EQ(Music(), nullptr);
  AudioManager* manager = Install(0);
  AudioManager::PlayMusic(0, 1, 1, 1);
  AudioManager::PlayRandom(0, 5, 1, 1, 1);
  EXPECT_EQ(Music(), nullptr);
  EXPECT_EQ(SourceCount(manager), 1);
}

TEST_F(AudioManagerTest, PlayRandomNeverRepeatsTheLastTrack) {
  // A fixed seed makes the picks the same on each run.
  Random::InitState(7);
  AudioManager* manager = Install(2);
  AudioManager::PlayRandom(-3, 9, 1, 0, 0);  // clamped to 0..1
  int previous = AudioManager::lastRandomIndex();
  ASSERT_TRUE(previous == 0 || previous == 1);
  // With two tracks, not repeating means that they alternate, so each pick must differ from the
  // one before.
  for (int i = 0; i < 10; ++i) {
    AudioManager::PlayRandom(0, 1, 1, 0, 0);
    const int chosen = AudioManager::lastRandomIndex();
    EXPECT_NE(chosen, previous);
    EXPECT_EQ(Music()->Clip(), manager->musics[chosen]);
    previous = chosen;
  }
}

TEST_F(AudioManagerTest, PlayRandomOverOneTrackPlaysItAgain) {
  AudioManager* manager = Install(3);
  // Makes track 2 the last one played. The range 2 to 2 below holds nothing else, so the rule
  // against repeats has to give way.
  AudioManager::SetLastRandomIndex(2);
  AudioManager::PlayRandom(2, 2, 1, 0, 0);
  EXPECT_EQ(AudioManager::lastRandomIndex(), 2);
  EXPECT_EQ(Music()->Clip(), manager->musics[2]);
}

TEST_F(AudioManagerTest, EffectsOverlapOnTheSharedSourceAtTheGivenPitch) {
  Install();
  // A null clip is ignored and starts nothing.
  AudioManager::PlaySound(nullptr, 1);
  EXPECT_FALSE(AudioManager::soundSource->IsPlaying());
  auto effect = Tone(440, 0.5f);
  AudioManager::PlaySound(effect, 1);
  // The pitch belongs to the shared source, so this also speeds up the effect already playing.
  // Both then sound at 440 * 1.5 = 660 Hz, which is the single frequency expected below.
  AudioManager::PlaySound(effect, 1.5f);
  EXPECT_TRUE(AudioManager::soundSource->IsPlaying());
  EXPECT_FLOAT_EQ(AudioManager::soundSource->Pitch(), 1.5f);
  EXPECT_NEAR(Frequency(Record(app, 0.2f), AudioSystem::kLoopbackRate), 660, 7);
}

TEST_F(AudioManagerTest, TheSoundSettingSilencesEffectsButNotMusic) {
  Install();
  AudioManager::PlayMusic(0, 1, 0, 0);
  // One second long, so it is still running when the sound setting goes to 0: the silence comes
  // from the setting and not from the end of the clip.
  AudioManager::PlaySound(Tone(880, 1), 1);
  app.Step(5);
  const float both = Rms(Record(app, 0.2f));
  AudioManager::SetSoundVolume(0);
  const std::vector<float> musicOnly = Record(app, 0.2f);
  // The 880 Hz effect has gone and the 220 Hz track is left.
  EXPECT_NEAR(Frequency(musicOnly, AudioSystem::kLoopbackRate), 220, 3);
  EXPECT_GT(Rms(musicOnly), 0.05f);
  EXPECT_LT(Rms(musicOnly), both);
  // Acts on the playing source as well as the stored setting, so the next recording is silent.
  AudioManager::SetMusicVolume(0);
  EXPECT_LT(Rms(Record(app, 0.1f)), 1e-5f);
}

}  // namespace

namespace {

TEST(AudioManagerVolumeTest, TheTrackTargetFollowsVolumeAndTheMusicSetting) {
  struct Case {
    int setting;
    float volume;
    float settled;
  };
  // The settled volume is setting / 100 * volume * 0.5: 50 with volume 1 gives 0.25. A setting of
  // 200 gives 1.0, so the setting is not capped at 100.
  for (Case c : {Case{100, 1, 0.5f}, Case{100, 0.5f, 0.25f}, Case{50, 1, 0.25f}, Case{0, 1, 0.0f},
                 Case{200, 1, 1.0f}}) {
    TestApp app;  // one engine per case: a fresh preference store
    GameObject::Create("AudioManager")->AddComponent<AudioManager>()->musics = {Tone(220, 1), Tone(440, 1)};
    // Must come before PlayMusic, because a track takes its target from the setting when it
    // starts.
    AudioManager::SetMusicVolume(c.setting);
    AudioManager::PlayMusic(3, c.volume, 0.5f, 0.5f);
    // A fade time of 0.5 covers the full range in half a second, so even the target of 1.0 is
    // reached.
    app.StepSeconds(1);
    AudioSource* music = AudioManager::currentSource.source.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Volume(), c.settled) << c.setting << " " << c.volume;
    EXPECT_EQ(music->Clip(), AudioManager::instance->musics[1]);  // index 3 of two tracks
  }
}

TEST(AudioManagerSceneTest, TheGameSceneHasTheManagerWithOurTwoLoops) {
  TestApp app;
  // Loads the game's own scene instead of calling Install, so the manager and its tracks come from
  // the scene data.
  ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/Main"));
  app.Step();
  AudioManager* manager = AudioManager::instance.Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->musics.size(), 2u);
  for (const auto& track : manager->musics) {
    ASSERT_NE(track, nullptr);
    EXPECT_GT(track->Length(), 10.0f);
  }
  // No fade-in, so the recording starts at the settled volume and a silent track would fail the
  // check.
  AudioManager::PlayMusic(1, 1, 0, 0);
  EXPECT_GT(Rms(Record(app, 0.5f)), 0.01f);
}

}  // namespace

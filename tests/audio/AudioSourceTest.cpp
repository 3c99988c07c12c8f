// Audio sources on the headless (loopback) output: what they mix, checked on the rendered samples.
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "support/AudioProbe.h"

using namespace engine;
using namespace testing_support;

namespace {

// These tests drive sources through Play, PlayOneShot, Stop and their setters, then judge the
// result by the loudness or frequency of what the app renders, or by IsPlaying. The fixture's app
// exists before SetUp and the test body, so the audio service is there when a source is made. Most
// level checks divide by a level measured earlier in the same test, which keeps them independent
// of the tone's absolute loudness.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The listener volume is set through a static call, not on the fixture's app, and some tests
  // leave it at 0; starting from 1 keeps the reference levels comparable.
  void SetUp() override { AudioListener::SetVolume(1); }
  // The source is returned stopped, so a test can still change its settings before Play.
  AudioSource* MakeSource(const std::shared_ptr<AudioClip>& clip, bool loop = true) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(loop);
    return source;
  }
  float Level(float seconds = 0.2f) { return Rms(Record(app, seconds)); }
  TestApp app;
};

TEST_F(AudioSourceTest, HeadlessEnginesMixOnTheLoopbackOutput) {
  ASSERT_NE(engine::ServiceIfAny<AudioSystem>(), nullptr);
  EXPECT_EQ(engine::ServiceIfAny<AudioSystem>()->GetOutput(), AudioSystem::Output::Loopback);
  EXPECT_EQ(engine::ServiceIfAny<AudioSystem>()->SampleRate(), AudioSystem::kLoopbackRate);
}

// The context holds room for all its voices (some 8 MB): a run makes it only once a source appears, and
// what it mixes before that is silence of the right length.
TEST_F(AudioSourceTest, TheContextIsMadeWhenTheFirstSourceAppears) {
  AudioSystem* system = engine::ServiceIfAny<AudioSystem>();
  ASSERT_NE(system, nullptr);
  // This has to be asked before MakeSource, which is what brings the context into being.
  EXPECT_FALSE(system->HasContext());
  const std::vector<float> quiet = Record(app, 0.1f);
  EXPECT_NEAR(static_cast<float>(quiet.size()), 0.1f * AudioSystem::kLoopbackRate, 735.0f);
  // Exactly zero, not merely quiet: no source exists yet that could add to the mix.
  EXPECT_EQ(Rms(quiet), 0.0f);
  AudioSource* source = MakeSource(Tone(440, 1));
  EXPECT_TRUE(system->HasContext());
  source->Play();
  EXPECT_GT(Level(), 0.1f);
}

TEST_F(AudioSourceTest, PitchScalesTheFrequency) {
  struct Case {
    float pitch;
    float hz;
  };
  // The expected frequency is 440 times the pitch, so 1.5 gives 660 Hz, accepted within 1% or 6.6
  // Hz.
  for (Case c : {Case{1.0f, 440}, Case{1.5f, 660}, Case{0.5f, 220}, Case{2.0f, 880}}) {
    AudioSource* source = MakeSource(Tone(440, 1));
    source->SetPitch(c.pitch);
    source->Play();
    const float hz = Frequency(Record(app, 0.5f), AudioSystem::kLoopbackRate);
    EXPECT_NEAR(hz, c.hz, c.hz * 0.01f) << "pitch " << c.pitch;
    // Each pass makes a new looping source; left running, it would mix into the next pass's
    // frequency measurement.
    source->Stop();
  }
}

TEST_F(AudioSourceTest, PitchChangesApplyToWhatIsPlaying) {
  AudioSource* source = MakeSource(Tone(440, 1));
  source->Play();
  // Stepping first gets the tone under way, so the new pitch has to reach a playing sound and not
  // just the next Play.
  app.Step(2);
  source->SetPitch(1.5f);
  EXPECT_NEAR(Frequency(Record(app, 0.3f), AudioSystem::kLoopbackRate), 660, 7);
}

TEST_F(AudioSourceTest, VolumeScalesTheLevel) {
  AudioSource* source = MakeSource(Tone(440, 1));
  source->Play();
  const float full = Level();
  // A silent reference would make the ratio below meaningless, so the test ends here in that case.
  ASSERT_GT(full, 0.05f);
  source->SetVolume(0.5f);
  EXPECT_NEAR(Level() / full, 0.5f, 0.01f);
  source->SetVolume(0);
  EXPECT_LT(Level(), 1e-4f);
}

TEST_F(AudioSourceTest, ListenerVolumeAppliesUnlessTheSourceIgnoresIt) {
  // Both sources loop the same tone, so the level measured on this one at listener volume 1 is the
  // reference for the other as well.
  AudioSource* effect = MakeSource(Tone(440, 1));
  effect->Play();
  const float full = Level();
  effect->Stop();
  AudioSource* music = MakeSource(Tone(440, 1));
  music->SetIgnoreListenerVolume(true);

  struct Case {
    float listener;
    bool ignore;
    float expected;
  };
  for (Case c : {Case{0.25f, false, 0.25f}, Case{0.25f, true, 1.0f}, Case{0.0f, false, 0.0f},
                 Case{0.0f, true, 1.0f}, Case{1.0f, true, 1.0f}}) {
    AudioListener::SetVolume(c.listener);
    AudioSource* source = c.ignore ? music : effect;
    source->Play();
    EXPECT_NEAR(Level() / full, c.expected, 0.01f) << "listener " << c.listener << " ignore " << c.ignore;
    source->Stop();
  }
}

TEST_F(AudioSourceTest, SwitchingIgnoreListenerVolumeKeepsThePlayingSound) {
  AudioSource* source = MakeSource(Tone(440, 1));
  source->Play();
  const float full = Level();
  AudioListener::SetVolume(0);
  EXPECT_LT(Level(), 1e-4f);
  // With the listener still at 0, the full level can return only if the source bypasses the
  // listener volume.
  source->SetIgnoreListenerVolume(true);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(Level() / full, 1.0f, 0.01f);
  source->SetIgnoreListenerVolume(false);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_LT(Level(), 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndByThemselves) {
  auto shot = Tone(440, 0.5f, 0.25f);
  AudioSource* source = MakeSource(nullptr, false);
  source->PlayOneShot(shot);
  const float one = Level(0.1f);
  // Without this the first shot would still sound beneath the next two and raise the ratio above
  // 2.
  source->Stop();
  source->PlayOneShot(shot);
  source->PlayOneShot(shot);  // same start, same phase: twice the level
  EXPECT_NEAR(Level(0.1f) / one, 2.0f, 0.02f);
  EXPECT_TRUE(source->IsPlaying());
  app.StepSeconds(0.5f);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_LT(Level(0.1f), 1e-5f);
}

TEST_F(AudioSourceTest, ManyOneShotsReuseTheOldestVoice) {
  AudioSource* source = MakeSource(nullptr, false);
  auto shot = Tone(440, 1, 0.05f);
  // Three shots more than there are voices, begun one step apart so that their ages differ.
  for (int i = 0; i < AudioSource::kOneShotVoices + 3; ++i) {
    source->PlayOneShot(shot);
    app.Step();
  }
  EXPECT_TRUE(source->IsPlaying());
  // Longer than the one-second clip, so even the last shot has run out and a voice still playing
  // would be stuck.
  app.StepSeconds(1.1f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayEndsAfterTheClipUnlessItLoops) {
  AudioSource* once = MakeSource(Tone(440, 0.2f), false);
  AudioSource* looping = MakeSource(Tone(440, 0.2f), true);
  once->Play();
  looping->Play();
  // The clip lasts 0.2 s: this stops halfway through it, and the next step reaches 0.3 s, past its
  // end. By 1.3 s the looping source is in its seventh pass.
  app.StepSeconds(0.1f);
  EXPECT_TRUE(once->IsPlaying());
  app.StepSeconds(0.2f);
  EXPECT_FALSE(once->IsPlaying());
  app.StepSeconds(1.0f);
  EXPECT_TRUE(looping->IsPlaying());
  looping->Stop();
  EXPECT_FALSE(looping->IsPlaying());
  EXPECT_LT(Level(0.1f), 1e-5f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
  AudioSource* source = MakeSource(Tone(440, 1));
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  // Set while the source is disabled, so that enabling it starts the sound with no call to Play.
  source->playOnAwake = true;
  source->SetEnabled(true);
  EXPECT_TRUE(source->IsPlaying());
  DestroyImmediate(source->gameObject);
  // The source went with its object, so its pointer must not be used any more; only the rendered
  // output can show that the sound stopped.
  EXPECT_LT(Level(0.1f), 1e-5f);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  // MakeSource loops by default, so a source wrongly counted as started without a clip would not
  // be excused by having already ended.
  AudioSource* source = MakeSource(nullptr);
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace

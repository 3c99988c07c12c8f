// Audio clips load from WAV and OGG files in the resource store, and a broken file is refused.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "support/AudioProbe.h"

using namespace engine;
using namespace testing_support;

namespace {

// Writes a 440 Hz sine at half of full scale, with the same signal in each channel. It returns
// void because the ASSERT macros leave the function with a plain return.
void WriteTone(const std::string& file, int format, int channels, int rate, float seconds) {
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
  const int frames = static_cast<int>(rate * seconds);
  // Samples of one frame lie side by side: with two channels, frame 3 takes the elements 6 and 7.
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples[i * channels + c] = 0.5f * std::sin(2 * M_PI * 440 * i / rate);
  // The count is in frames, not in samples. Half a second at 22050 Hz is 11025 frames, whatever
  // the number of channels.
  sf_writef_float(out, samples.data(), frames);
  sf_close(out);
}

class AudioClipTest : public ::testing::Test {
 protected:
  AudioClipTest() {
    std::filesystem::create_directories(folder + "/Sounds");
    WriteTone(folder + "/Sounds/Beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 0.5f);
    WriteTone(folder + "/Sounds/Tune.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 1.0f);
    std::ofstream(folder + "/Sounds/Broken.wav") << "RIFF, but not really";
    std::ofstream(folder + "/Sounds/Garbled.ogg") << "OggS, but not really";
  }
  ~AudioClipTest() override { RemoveDir(folder); }
  std::string folder = MakeTempDir("ringfall-clips");
};

TEST_F(AudioClipTest, WavAndOggLoadWithTheirFormat) {
  TestApp app({.resources = folder});
  struct Case {
    const char* path;
    int channels;
    int frequency;
    float length;
  };
  for (Case c : {Case{"Sounds/Beep", 1, 22050, 0.5f}, Case{"Sounds/Tune", 2, 44100, 1.0f}}) {
    auto clip = app.Resources().Load<AudioClip>(c.path);
    ASSERT_NE(clip, nullptr) << c.path;
    EXPECT_EQ(clip->Channels(), c.channels) << c.path;
    EXPECT_EQ(clip->Frequency(), c.frequency) << c.path;
    EXPECT_NEAR(clip->Length(), c.length, 0.001f) << c.path;
    // Decoded at full scale: a half-level tone peaks near half of the 16-bit range.
    int peak = 0;
    for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(int(s)));
    // Half of 32768 is 16384. The margin of 400 leaves room for the lossy Vorbis encoding.
    EXPECT_NEAR(peak, 16384, 400) << c.path;
  }
}

TEST_F(AudioClipTest, ALoadedClipPlaysAtItsOwnRate) {
  TestApp app({.resources = folder});
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->SetClip(app.Resources().Load<AudioClip>("Sounds/Beep"));
  source->SetLoop(true);
  source->Play();
  // The file has 22050 samples a second and the output its own rate. If the clip's rate were
  // ignored, the measured tone would be shifted from 440 Hz.
  EXPECT_NEAR(Frequency(Record(app, 0.3f), AudioSystem::kLoopbackRate), 440, 5);
}

TEST_F(AudioClipTest, ABrokenFileIsRefused) {
  TestApp app({.resources = folder});
  EXPECT_EQ(app.Resources().Load<AudioClip>("Sounds/Broken"), nullptr);
  EXPECT_EQ(app.Resources().Load<AudioClip>("Sounds/Garbled"), nullptr);
  EXPECT_EQ(AudioClip::FromFile(folder + "/Sounds/Missing.wav"), nullptr);
}

// Music decodes to megabytes: an Ogg Vorbis clip reads its header when it loads, decodes when it first
// plays, and lets go of its samples once OpenAL holds them; asked for them again, it decodes again.
TEST_F(AudioClipTest, AnOggClipDecodesWhenFirstPlayedAndKeepsNoCopy) {
  TestApp app({.resources = folder});
  auto clip = app.Resources().Load<AudioClip>("Sounds/Tune");
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->HoldsSamples());
  EXPECT_EQ(clip->Frames(), 44100);
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetLoop(true);
  source->Play();
  EXPECT_NEAR(Frequency(Record(app, 0.3f), AudioSystem::kLoopbackRate), 440, 5);
  EXPECT_FALSE(clip->HoldsSamples());
  EXPECT_EQ(clip->Samples().size(), 2u * 44100);
  EXPECT_TRUE(clip->HoldsSamples());
  // A WAV is short and keeps its samples.
  auto beep = app.Resources().Load<AudioClip>("Sounds/Beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_TRUE(beep->HoldsSamples());
  EXPECT_NE(beep->Buffer(), 0u);
  EXPECT_TRUE(beep->HoldsSamples());
}

TEST_F(AudioClipTest, AClipThatOutlivesTheEngineLetsGoOfItsBuffer) {
  std::shared_ptr<AudioClip> kept;
  {
    TestApp app({.resources = folder});
    kept = app.Resources().Load<AudioClip>("Sounds/Beep");
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(kept);
    source->Play();
    EXPECT_NE(kept->Buffer(), 0u);
  }
  EXPECT_EQ(engine::ServiceIfAny<AudioSystem>(), nullptr);
  EXPECT_EQ(kept->Buffer(), 0u);  // no device: no buffer, and no stale one
}

}  // namespace

// The synthesised sound effects and music loops in the resource tree: each is there, short, audible,
// normalised, free of clicks at its ends, unlike the others; the loops are small and seamless.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "support/TestApp.h"

using engine::AudioClip;

namespace {

const char* const kEffects[] = {"ButtonClick",     "Start",         "Win",           "Lose",
                                "Contact",         "BallExplosion", "BreakImmortal", "BreakMortal",
                                "LeniencyWarning", "ComboStart",    "ComboEnd",      "UnlockHero",
                                "UnlockChest",     "GetGems",       "ChestOpen",     "LevelEndGem",
                                "LevelEndKey",     "LevelEndEmpty"};
const char* const kMusic[] = {"MenuLoop", "PlayLoop"};

std::string PathOf(const std::string& relative) {
  return testing_support::RealResources() + "/" + relative;
}

std::vector<float> Normalised(const AudioClip& clip) {
  std::vector<float> out(clip.Samples().size());
  for (size_t i = 0; i < out.size(); ++i) out[i] = clip.Samples()[i] / 32768.0f;
  return out;
}

float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(SoundFilesTest, EveryEffectIsShortAudibleAndNormalised) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    auto clip = AudioClip::FromFile(PathOf(std::string("Game/Sounds/") + name + ".wav"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_TRUE(clip->Frequency() == 22050 || clip->Frequency() == 44100);
    EXPECT_GT(clip->Length(), 0.04f);
    EXPECT_LT(clip->Length(), 2.0f);
    const std::vector<float> s = Normalised(*clip);
    const float peak = Peak(s), rms = Rms(s);
    EXPECT_GT(rms, 0.05f);
    EXPECT_LE(peak, 0.9f);
    // Normalised: at the common peak, or brought down to the common level when held tones made it loud.
    EXPECT_TRUE(std::fabs(peak - 0.891f) < 0.003f || std::fabs(rms - 0.251f) < 0.003f) << peak << " " << rms;
    // Starts and ends at silence: no click.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
}

TEST(SoundFilesTest, EffectsDifferFromEachOther) {
  std::vector<std::vector<float>> sounds;
  for (const char* name : kEffects)
    sounds.push_back(Normalised(*AudioClip::FromFile(PathOf(std::string("Game/Sounds/") + name + ".wav"))));
  for (size_t a = 0; a < sounds.size(); ++a) {
    for (size_t b = a + 1; b < sounds.size(); ++b) {
      const size_t n = std::min(sounds[a].size(), sounds[b].size());
      double dot = 0, ea = 0, eb = 0;
      for (size_t i = 0; i < n; ++i) {
        dot += double(sounds[a][i]) * sounds[b][i];
        ea += double(sounds[a][i]) * sounds[a][i];
        eb += double(sounds[b][i]) * sounds[b][i];
      }
      EXPECT_LT(std::fabs(dot) / std::sqrt(ea * eb), 0.8) << kEffects[a] << " and " << kEffects[b];
    }
  }
}

TEST(SoundFilesTest, MusicLoopsAreSmallStereoAndSeamless) {
  for (const char* name : kMusic) {
    SCOPED_TRACE(name);
    const std::string file = PathOf(std::string("Game/Music/") + name + ".ogg");
    EXPECT_LT(std::filesystem::file_size(file), 300u * 1024u);
    auto clip = AudioClip::FromFile(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_GT(clip->Length(), 10.0f);
    EXPECT_LT(clip->Length(), 40.0f);
    const std::vector<float> s = Normalised(*clip);
    EXPECT_GT(Rms(s), 0.05f);
    EXPECT_LT(Peak(s), 0.99f);
    // The step from the last frame back to the first is no bigger than the steps inside the loop.
    for (int channel = 0; channel < 2; ++channel) {
      double typical = 0;
      for (size_t i = 2 + channel; i < s.size(); i += 2) typical += std::fabs(s[i] - s[i - 2]);
      typical /= static_cast<double>(s.size() / 2);
      const float seam = std::fabs(s[channel] - s[s.size() - 2 + channel]);
      EXPECT_LT(seam, 4 * typical + 0.002) << "channel " << channel;
    }
  }
}

}  // namespace

// The video player on real files made at test time: the first picture once prepared, the frames in
// time (top half the frame's colour, bottom half grey, so the picture is the right way up), the end
// of a video played once or looped, playing again after the end, and files that are no video.
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/storage/Files.h"
#include "platform/video/VideoDecoder.h"
#include "support/TestApp.h"
#include "support/TestVideos.h"

using namespace engine;
using testing_support::ChannelDistance;
using testing_support::kVideoBottomColour;
using testing_support::MakeTestVideo;
using testing_support::TestApp;
using testing_support::VideoFrameColours;

namespace {

constexpr int kTolerance = 24;  // the encoder is lossy; the colours are far further apart than this

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = app.DataDir() + "/clip.mp4";
    colours.assign(VideoFrameColours().begin(), VideoFrameColours().begin() + 5);
    ASSERT_TRUE(MakeTestVideo(file, colours));  // 5 frames at 10 a second: 0.5 s
    player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
    player->prepareCompleted.Add([this](VideoPlayer*) { ++prepared; });
    player->loopPointReached.Add([this](VideoPlayer*) { ++ended; });
    player->errorReceived.Add([this](VideoPlayer*, const std::string& reason) { errors.push_back(reason); });
  }

  // The colour index of the top half of the picture, or -1 when it matches none; checks the bottom.
  int Showing() const {
    const auto& texture = player->GetTexture();
    if (!texture) return -1;
    const uint8_t* top =
        &texture
             ->pixels[(static_cast<size_t>(texture->height / 4) * texture->width + texture->width / 2) * 4];
    const uint8_t* bottom =
        &texture
             ->pixels[(static_cast<size_t>(texture->height * 3 / 4) * texture->width + texture->width / 2) *
                      4];
    EXPECT_LE(ChannelDistance(bottom, kVideoBottomColour), kTolerance) << "the bottom half is grey";
    for (size_t i = 0; i < colours.size(); ++i)
      if (ChannelDistance(top, colours[i]) <= kTolerance) return static_cast<int>(i);
    return -1;
  }

  TestApp app;
  std::string file;
  std::vector<uint32_t> colours;
  VideoPlayer* player = nullptr;
  int prepared = 0, ended = 0;
  std::vector<std::string> errors;
};

TEST_F(VideoPlayerTest, DecodesEveryFrameOfTheFileInOrder) {
  VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(file, error)) << error;
  EXPECT_EQ(decoder.Width(), 64);
  EXPECT_EQ(decoder.Height(), 48);
  EXPECT_DOUBLE_EQ(decoder.FrameRate(), 10);
  std::vector<uint8_t> rgba(64 * 48 * 4);
  std::vector<double> times;
  for (size_t i = 0; i < colours.size(); ++i) {
    ASSERT_TRUE(decoder.NextFrame(rgba.data())) << "frame " << i;
    times.push_back(decoder.FrameTime());
    EXPECT_LE(ChannelDistance(&rgba[(10 * 64 + 5) * 4], colours[i]), kTolerance) << "frame " << i;
    EXPECT_LE(ChannelDistance(&rgba[(40 * 64 + 60) * 4], kVideoBottomColour), kTolerance) << "frame " << i;
  }
  EXPECT_FALSE(decoder.NextFrame(rgba.data()));
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.1 * static_cast<double>(i), 1e-6);
  ASSERT_TRUE(decoder.Rewind());
  ASSERT_TRUE(decoder.NextFrame(rgba.data()));
  EXPECT_LE(ChannelDistance(&rgba[(10 * 64 + 5) * 4], colours[0]), kTolerance);
}

// The converter works in blocks of pixels and wrote up to 32 bytes past the end of a frame whose rows
// are not a whole number of blocks wide (the heap of a 360 pixel wide clip was corrupted).
TEST_F(VideoPlayerTest, DecodingWritesNothingPastTheFrame) {
  const std::string narrow = app.DataDir() + "/narrow.mp4";
  ASSERT_TRUE(MakeTestVideo(narrow, colours, 10, 90, 160));
  VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(narrow, error)) << error;
  const size_t bytes = static_cast<size_t>(decoder.Width()) * decoder.Height() * 4;
  std::vector<uint8_t> buffer(bytes + 1024, 0xAB);
  int frames = 0;
  while (decoder.NextFrame(buffer.data())) ++frames;
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(std::count(buffer.begin() + static_cast<std::ptrdiff_t>(bytes), buffer.end(), 0xAB), 1024);
}

TEST_F(VideoPlayerTest, ShowsTheFirstPictureWhenPreparedAndEachFrameAtItsTime) {
  player->url = file;
  player->Play();
  EXPECT_EQ(prepared, 0) << "the file opens in the player's update, not inside Play";
  app.Step(1, 0.04f);
  ASSERT_EQ(prepared, 1);
  ASSERT_TRUE(player->GetTexture());
  EXPECT_EQ(player->Width(), 64);
  EXPECT_EQ(player->Height(), 48);
  EXPECT_EQ(Showing(), 0);
  // Frame i is due at 0.1 i seconds of play; steps of 0.035 s keep clear of those moments.
  std::vector<int> seen;
  for (int step = 0; step < 14; ++step) {
    app.Step(1, 0.035f);
    seen.push_back(Showing());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
  EXPECT_EQ(ended, 0);
  app.Step(1, 0.035f);  // 0.525 s: past the last frame's tenth of a second
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(player->IsPlaying());
  app.Step(10, 0.035f);
  EXPECT_EQ(ended, 1) << "a video played once ends once";
  EXPECT_EQ(Showing(), 4) << "the last picture stays";
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, ALoopingVideoStartsAgainAndPlayAfterTheEndRestarts) {
  player->url = file;
  player->isLooping = true;
  player->Play();
  app.Step(1, 0.045f);
  app.Step(11, 0.045f);  // 0.495 s
  EXPECT_EQ(ended, 0);
  app.Step(1, 0.045f);  // 0.54 s: the end, and on from the start
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(player->IsPlaying());
  app.Step(1, 0.045f);
  EXPECT_EQ(Showing(), 0);
  app.Step(1, 0.045f);
  EXPECT_EQ(Showing(), 1);

  player->isLooping = false;
  app.Step(10, 0.045f);
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(player->IsPlaying());
  player->Play();
  app.Step(1, 0.01f);
  EXPECT_EQ(Showing(), 0) << "played again from its start";
  EXPECT_EQ(prepared, 1) << "the same file is not prepared again";
}

TEST_F(VideoPlayerTest, GameTimeDrivesPlayback) {
  player->url = "file://" + file;
  player->Play();
  app.Step(1, 0.01f);
  ASSERT_EQ(prepared, 1);
  Time::SetTimeScale(0);
  app.Step(30, 0.05f);
  EXPECT_EQ(Showing(), 0) << "a frozen game holds the picture";
  Time::SetTimeScale(1);
  app.Step(3, 0.05f);
  EXPECT_EQ(Showing(), 1);
}

TEST_F(VideoPlayerTest, AFileThatIsNoVideoIsAnErrorAndNeverPrepared) {
  const std::string text = app.DataDir() + "/not-a-video.mp4";
  ASSERT_TRUE(Files::WriteAtomic(text, std::string("plain text, not a video")));
  for (const std::string& url : {text, app.DataDir() + "/missing.mp4", std::string()}) {
    errors.clear();
    player->url = url;
    player->Play();
    app.Step(2);
    EXPECT_EQ(errors.size(), 1u) << url;
    EXPECT_FALSE(player->IsPlaying()) << url;
  }
  EXPECT_EQ(prepared, 0);
  EXPECT_FALSE(player->GetTexture());
}

}  // namespace

// The home screen of `ringfall` in a real window (under Xvfb, as scripts/test runs them) with a
// promotion video playing in its cross-promotion spot: the game's own clip (made by `ringfall-cli
// promo-video`) is listed by a configuration that a loopback server serves, the video cache downloads
// it, and a player past the spot's minimum level sees it play. Two runs read back frames half a second
// apart; each shows a frame of the clip, and not the same one. The first is kept in the build folder as
// screenshots/main-video.png. Skips when there is no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "platform/storage/Files.h"
#include "platform/video/VideoDecoder.h"
#include "progress/Profile.h"
#include "support/LocalHttpServer.h"
#include "support/Palette.h"
#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/ProgressSupport.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

using namespace testing_support;

// Named apart from the other window tests of this folder, which build as one unit.
namespace window_home_video {

constexpr int kLevel = 5;  // past the shipped minimum level of the spot
// The video's rectangle in a 720 by 1280 window (rows from the top): the spot's upper part, under the
// shop button on the right.
constexpr int kVideoX0 = 558, kVideoY0 = 525, kVideoX1 = 698, kVideoY1 = 721;
constexpr int kGrid = 8;  // points a side compared between the screenshot and the clip's frames

using Frame = std::vector<uint8_t>;  // RGBA, top row first

struct Clip {
  int width = 0, height = 0;
  std::vector<Frame> frames;
};

Clip Decode(const std::string& file) {
  Clip clip;
  engine::VideoDecoder decoder;
  std::string error;
  if (!decoder.Open(file, error)) {
    ADD_FAILURE() << error;
    return clip;
  }
  clip.width = decoder.Width();
  clip.height = decoder.Height();
  Frame frame(static_cast<size_t>(clip.width) * clip.height * 4 + engine::VideoDecoder::kConvertSlack);
  while (decoder.NextFrame(frame.data())) clip.frames.push_back(frame);
  return clip;
}

// The share of grid points of the screenshot's video rectangle that match `frame` at the same place.
double Match(const Picture& image, const Clip& clip, const Frame& frame) {
  int matched = 0;
  for (int gy = 0; gy < kGrid; ++gy)
    for (int gx = 0; gx < kGrid; ++gx) {
      const double u = (gx + 0.5) / kGrid, v = (gy + 0.5) / kGrid;
      const int x = kVideoX0 + static_cast<int>(u * (kVideoX1 - kVideoX0));
      const int y = kVideoY0 + static_cast<int>(v * (kVideoY1 - kVideoY0));
      const int fx = static_cast<int>(u * clip.width), fy = static_cast<int>(v * clip.height);
      const uint8_t* p = &frame[(static_cast<size_t>(fy) * clip.width + fx) * 4];
      const unsigned colour = (unsigned{p[0]} << 16) | (unsigned{p[1]} << 8) | p[2];
      if (ColourDistance(image.At(x, y), colour) <= 40) ++matched;
    }
  return static_cast<double>(matched) / (kGrid * kGrid);
}

// The clip's frame the screenshot shows best, and how well.
struct Best {
  int frame = -1;
  double match = 0;
};
Best BestFrame(const Picture& image, const Clip& clip) {
  Best best;
  for (size_t i = 0; i < clip.frames.size(); ++i)
    if (const double m = Match(image, clip, clip.frames[i]); m > best.match) best = {static_cast<int>(i), m};
  return best;
}

// The shipped configuration's dynamic data with one promotion video added.
std::string ConfigWithVideo(const std::string& url) {
  nlohmann::json asset =
      nlohmann::json::parse(*engine::Files::ReadText(RealResources() + "/Configs/KelConfig.json"));
  nlohmann::json data = asset["dynamicData"];
  for (auto& places : data["advertises"])
    places["crossVideos"] = nlohmann::json::array(
        {{{"name", "Ringfall"}, {"url", url}, {"link", "http://127.0.0.1:9/ringfall"}}});
  return data.dump();
}

// A player who has played a few levels: a first run seeds the new player, then the level is raised.
void SeedPlayer(const std::string& dataDir) {
  const ProgramRun first = RunProgram("ringfall", "--headless --frames 300 --data-dir " + dataDir);
  ASSERT_EQ(first.status, 0) << first.output;
  const SavedRecords saved(dataDir);
  ASSERT_LT(Kel::Profile::Level(), Kel::KelConfig::AdPlaces()->crossVideoMinLevel);
  Kel::Profile::SetLevel(kLevel);
  ASSERT_TRUE(Kel::Profile::SaveLocal());
}

class WindowHomeVideo : public testing_support::WindowTest {};

TEST_F(WindowHomeVideo, TheHomeScreenPlaysAPromotionVideoFromALocalServerInItsSpot) {
  const std::string dir = MakeTempDir();
  const std::string data = dir + "/data";
  const std::string clipFile = dir + "/ringfall-promo.mp4";
  const ProgramRun made = RunProgram("ringfall-cli", "promo-video " + clipFile);
  ASSERT_EQ(made.status, 0) << made.output;
  const Clip clip = Decode(clipFile);
  ASSERT_GT(clip.frames.size(), 60u);
  ASSERT_NO_FATAL_FAILURE(SeedPlayer(data));

  LocalHttpServer server;
  server.Reply("/videos/ringfall-promo.mp4", {200, *engine::Files::ReadText(clipFile), "video/mp4"});
  // The configuration names the server's own address, known once it listens.
  server.Raw().Get("/1/config.txt", [&server](const httplib::Request&, httplib::Response& response) {
    response.set_content(ConfigWithVideo(server.Url("/videos/ringfall-promo.mp4")), "text/plain");
  });
  server.Start();

  // The home screen opens two seconds in; the clip is four seconds long.
  struct Run {
    int frames;
    std::string shot;
  };
  const std::vector<Run> runs = {{240, KeptPicturePath("main-video")}, {270, dir + "/later.png"}};
  std::vector<Best> shown;
  for (const Run& run : runs) {
    const ProgramRun game =
        RunProgram("ringfall", "--data-dir " + data + " --frames " + std::to_string(run.frames) +
                                   " --fixed-dt 0.0166667 --size 720x1280 --config-url " + server.Url("/") +
                                   " --screenshot " + run.shot);
    ASSERT_EQ(game.status, 0) << game.output;
    EXPECT_NE(game.output.find("Cross Video Prepare Completed!"), std::string::npos) << game.output;
    const Picture image = LoadPicture(run.shot);
    ASSERT_EQ(image.width, 720) << game.output;
    ASSERT_EQ(image.height, 1280);
    shown.push_back(BestFrame(image, clip));
    EXPECT_GE(shown.back().match, 0.85) << run.shot << " shows frame " << shown.back().frame;

    // The rest of the home screen around it: the shop's orange pill above the spot, the gem balance,
    // and the video's name in dark ink on the spot's white card below the picture.
    EXPECT_GT(image.Near(570, 452, 690, 490, 0xFF8A3D, 40), 2000) << run.shot;
    EXPECT_GT(image.Count(480, 40, 540, 110, palette::Teal), 600) << run.shot;
    EXPECT_GT(image.Count(570, 722, 690, 756, palette::Dark), 150) << run.shot;
  }
  // The cache kept the clip from the first run: the second played it without asking again.
  EXPECT_EQ(server.CountOf("/videos/ringfall-promo.mp4"), 1u);
  // Half a second later the spot shows another frame: the video plays, it is not a still.
  EXPECT_NE(shown[0].frame, shown[1].frame);
  RemoveDir(dir);
}

}  // namespace window_home_video

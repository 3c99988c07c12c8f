// Window tests: `ringfall` in a real window with GL (under Xvfb, as scripts/test runs them), its last
// frame read back from the screenshot it writes. They skip when there is no display.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/storage/Files.h"
#include "support/LocalHttpServer.h"
#include "support/Palette.h"
#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"
#include "support/TestVideos.h"
#include "support/WindowTest.h"

namespace palette = testing_support::palette;

namespace {

using testing_support::ColourDistance;
using testing_support::LoadPicture;
using testing_support::Picture;
using testing_support::ProgramRun;

// `ringfall` with its data in `dataDir`.
ProgramRun RunWindowed(const std::string& arguments, const std::string& dataDir) {
  return testing_support::RunProgram("ringfall", "--data-dir " + dataDir + " " + arguments);
}

}  // namespace

class WindowShowcase : public testing_support::WindowTest {};

TEST_F(WindowShowcase, TheLastFrameShowsTheSkyTheRingsAndTheLabel) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string shot = dir + "/shot.png";
  const ProgramRun run =
      RunWindowed("--scene Showcase --frames 90 --size 720x1280 --screenshot " + shot, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  const Picture image = LoadPicture(shot);
  ASSERT_EQ(image.width, 720) << run.output;
  ASSERT_EQ(image.height, 1280);

  // The sky: "_BgColor1" at the top, "_BgColor3" at the bottom (Showcase/Materials/Sky), corners being
  // clear of the tower and the panel.
  EXPECT_LE(ColourDistance(image.At(8, 2), 0x3F5FE0), 10);
  EXPECT_LE(ColourDistance(image.At(8, 1277), 0xFFB3C7), 10);
  EXPECT_GT(ColourDistance(image.At(8, 2), 0xFFB3C7), 100);

  // Both ring colours, lit: teal breakable pieces and red death zones.
  const int teal =
      image.Count(0, 300, 720, 900, [](const uint8_t* p) { return p[1] > p[0] + 60 && p[2] > p[0] + 50; });
  const int red = image.Count(0, 300, 720, 900, palette::Red);
  EXPECT_GT(teal, 20000);
  EXPECT_GT(red, 8000);

  // "Level 12" in white over the blue sky at the top.
  const int white = image.Count(160, 50, 560, 160, palette::White);
  EXPECT_GT(white, 1500);
  // The panel's white background and its dark label.
  EXPECT_LE(ColourDistance(image.At(360, 1200), 0xFFFFFF), 24);
  const int ink = image.Count(150, 910, 570, 970, palette::Dark);
  EXPECT_GT(ink, 500);
  testing_support::RemoveDir(dir);
}

TEST_F(WindowShowcase, GemsFlyFromTheChestToTheBalance) {
  const std::string dir = testing_support::MakeTempDir();
  const std::string shot = dir + "/shot.png";
  // 55 frames of 1/60 s: the first gems are two thirds of the way, the last have just set off.
  const ProgramRun run = RunWindowed(
      "--scene GemBurst --frames 55 --fixed-dt 0.0166667 --size 720x1280 --screenshot " + shot, dir);
  ASSERT_EQ(run.status, 0) << run.output;
  const Picture image = LoadPicture(shot);
  ASSERT_EQ(image.width, 720) << run.output;
  ASSERT_EQ(image.height, 1280);
  // Rows from the top. Teal gems over the sky between the chest (its top near y 490) and the gem
  // balance (the top-right pill, down to y 124), where nothing else is teal.
  auto teal = [](const uint8_t* p) { return p[1] > p[0] + 60 && p[1] > 150 && p[2] > p[0] + 50; };
  EXPECT_GT(image.Count(200, 140, 620, 480, teal), 6000);
  EXPECT_EQ(image.Count(0, 140, 200, 480, teal), 0);  // they fly to the right, not the left
  // The key counter's gold key in its pill at the top left.
  auto gold = palette::Gold;
  EXPECT_GT(image.Count(40, 40, 120, 124, gold), 300);
  // The sky at the bottom is clear of them.
  EXPECT_LE(ColourDistance(image.At(8, 1277), 0xFFB3C7), 10);
  testing_support::RemoveDir(dir);
}

TEST_F(WindowShowcase, TheBenchmarkTowerPrintsItsDrawCalls) {
  const std::string dir = testing_support::MakeTempDir();
  const ProgramRun run = RunWindowed("--scene Tower100 --frames 60 --size 720x1280 --stats", dir);
  ASSERT_EQ(run.status, 0) << run.output;
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.output, match, std::regex("draw calls median (\\d+) max (\\d+)")))
      << run.output;
  EXPECT_GT(std::stoi(match[1]), 0);
  EXPECT_LE(std::stoi(match[2]), 50);
  testing_support::RemoveDir(dir);
}

TEST_F(WindowShowcase, TheCrossVideoSceneCachesAndPlaysAPromotionVideoFromALocalServer) {
  const std::string dir = testing_support::MakeTempDir();
  // A clip of one colour, served with a configuration that lists it for every level.
  const uint32_t colour = 0x30C040;
  ASSERT_TRUE(
      testing_support::MakeTestVideo(dir + "/promo.mp4", std::vector<uint32_t>(40, colour), 10, 90, 160));
  testing_support::LocalHttpServer server;
  server.Reply("/videos/promo.mp4", {200, *engine::Files::ReadText(dir + "/promo.mp4"), "video/mp4"});
  // The configuration names the server's own address, known once it listens.
  server.Raw().Get("/1/config.txt", [&server](const httplib::Request&, httplib::Response& response) {
    response.set_content(
        R"({"advertises":[{"crossVideoMinLevel":1,"crossVideos":[{"name":"Green Ball","url":")" +
            server.Url("/videos/promo.mp4") + R"(","link":"https://example.org/green"}]}]})",
        "text/plain");
  });
  server.Start();
  const std::string shot = dir + "/shot.png";
  const ProgramRun run = RunWindowed("--scene CrossVideo --frames 150 --size 360x640 --config-url " +
                                         server.Url("/") + " --screenshot " + shot,
                                     dir + "/data");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Cross Video Prepare Completed!"), std::string::npos) << run.output;
  EXPECT_EQ(server.CountOf("/videos/promo.mp4"), 1u);
  const Picture image = LoadPicture(shot);
  ASSERT_EQ(image.width, 360) << run.output;
  // The video area (the spot's upper part, rows from the top) shows the clip: its colour above, its
  // grey below.
  const int green =
      image.Count(80, 140, 280, 300, [colour](const uint8_t* p) { return ColourDistance(p, colour) < 30; });
  const int grey = image.Count(80, 340, 280, 480, [](const uint8_t* p) {
    return ColourDistance(p, testing_support::kVideoBottomColour) < 30;
  });
  EXPECT_GT(green, 200 * 160 * 9 / 10);
  EXPECT_GT(grey, 200 * 140 * 9 / 10);
  // The name in dark ink on the white card below it.
  const int ink = image.Count(100, 500, 260, 550, palette::Dark);
  EXPECT_GT(ink, 300);
  testing_support::RemoveDir(dir);
}

// Runs of `ringfall` that quit: the notifications the quit schedules end up in the data folder's
// schedule file, whether no session bus is there or the desktop's service is (it cannot show what is
// due after the game has gone), and the next run's texts have moved on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/storage/Files.h"
#include "support/ProgramRun.h"
#include "support/SessionBus.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

// Five seconds of fixed steps: past the start-up wait, which sets the notifications up.
constexpr const char* kRun = "--headless --frames 300 --data-dir ";

std::vector<std::string> ScheduledTitles(const std::string& dataDir) {
  std::vector<std::string> titles;
  const auto text = engine::Files::ReadText(dataDir + "/notifications.json");
  if (!text) return titles;
  const nlohmann::json schedule = nlohmann::json::parse(*text);
  for (const auto& n : schedule["notifications"]) titles.push_back(n["title"]);
  return titles;
}

TEST(NotificationRun, WithoutASessionBusAQuitRecordsTheScheduleAndTheNextRunRotatesTheTexts) {
  const std::string dataDir = MakeTempDir();
  const std::string noBus = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR";
  const std::vector<std::string> expected[] = {{"The tower is turning", "We miss you"},
                                               {"Rings to break", "We miss you"}};
  for (const auto& titles : expected) {
    const ProgramRun run = RunProgram("ringfall", kRun + dataDir, noBus);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("no session bus"), std::string::npos) << run.output;
    EXPECT_EQ(ScheduledTitles(dataDir), titles) << run.output;
  }
  RemoveDir(dataDir);
}

TEST(NotificationRun, OnADesktopWhatIsStillToComeAtQuitIsRecorded) {
  SessionBus bus;
  if (bus.Address().empty()) GTEST_SKIP() << bus.Problem();
  FakeNotificationServer server(bus.Address());
  ASSERT_TRUE(server.Ready());
  const std::string dataDir = MakeTempDir();
  const ProgramRun run =
      RunProgram("ringfall", kRun + dataDir, "env DBUS_SESSION_BUS_ADDRESS=" + bus.Address());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("shown by the desktop's notification service, fake-notifications"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ScheduledTitles(dataDir), (std::vector<std::string>{"The tower is turning", "We miss you"}));
  EXPECT_TRUE(server.ShownSoFar().empty());  // a day or more away
  RemoveDir(dataDir);
}

}  // namespace

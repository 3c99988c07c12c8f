// Runs of `ringfall` that quit: the notifications the quit schedules end up in the data folder's
// schedule file, whether no session bus is there or the desktop's service is (it cannot show what is
// due after the game has gone), and the next run's texts have moved on. The daily chest's reminder
// comes from the daily timer, which goes on counting from one run to the next.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "config/KelConfig.h"
#include "platform/core/DateTime.h"
#include "platform/storage/Files.h"
#include "progress/OnlineTimer.h"
#include "support/ConfigSupport.h"
#include "support/ProgramRun.h"
#include "support/SessionBus.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

// Five seconds of fixed steps: past the start-up wait, which sets the notifications up.
constexpr const char* kRun = "--headless --frames 300 --data-dir ";

// The scheduled notifications of the data folder's schedule file, each as its title and fire time in
// ticks, in the file's order.
std::vector<std::pair<std::string, int64_t>> Scheduled(const std::string& dataDir) {
  std::vector<std::pair<std::string, int64_t>> scheduled;
  const auto text = engine::Files::ReadText(dataDir + "/notifications.json");
  if (!text) return scheduled;
  const nlohmann::json schedule = nlohmann::json::parse(*text);
  for (const auto& n : schedule["notifications"]) scheduled.emplace_back(n["title"], n["fireTicks"]);
  return scheduled;
}

// The titles, sorted: the daily reminder and an item due as far ahead may come in either order.
std::vector<std::string> ScheduledTitles(const std::string& dataDir) {
  std::vector<std::string> titles;
  for (const auto& [title, ticks] : Scheduled(dataDir)) titles.push_back(title);
  std::sort(titles.begin(), titles.end());
  return titles;
}

TEST(NotificationRun, WithoutASessionBusAQuitRecordsTheScheduleAndTheNextRunRotatesTheTexts) {
  const std::string dataDir = MakeTempDir();
  const std::string noBus = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR";
  const std::vector<std::string> expected[] = {{"Daily chest ready", "The tower is turning", "We miss you"},
                                               {"Daily chest ready", "Rings to break", "We miss you"}};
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
  EXPECT_EQ(ScheduledTitles(dataDir),
            (std::vector<std::string>{"Daily chest ready", "The tower is turning", "We miss you"}));
  EXPECT_TRUE(server.ShownSoFar().empty());  // a day or more away
  RemoveDir(dataDir);
}

TEST(NotificationRun, TheDailyReminderComesWhenTheTimerStartedInAnEarlierRunEnds) {
  const std::string dataDir = MakeTempDir();
  int64_t endTicks = 0;
  {
    // An earlier run started the daily timer three hours ago.
    FakeDevice device;
    TestApp::Options options;
    options.dataDir = dataDir;
    options.keepDataDir = true;
    TestApp app(options);
    const auto daily = Kel::KelConfig::DailyReward();
    using Timer = Brimel::Online::Timer;
    const int64_t started = Timer::CurrentSeconds() - 3 * 3600;
    Timer::Set(daily->timerId, static_cast<float>(daily->interval), started);
    endTicks = (started + daily->interval) * engine::DateTime::kTicksPerSecond;
  }
  const ProgramRun run = RunProgram("ringfall", kRun + dataDir, "env -u DBUS_SESSION_BUS_ADDRESS");
  ASSERT_EQ(run.status, 0) << run.output;
  const auto scheduled = Scheduled(dataDir);
  const auto reminder = std::find_if(scheduled.begin(), scheduled.end(),
                                     [](const auto& n) { return n.first == "Daily chest ready"; });
  ASSERT_NE(reminder, scheduled.end()) << run.output;
  // Due when the countdown ends, to the second; not a full interval after this run.
  EXPECT_NEAR(static_cast<double>(reminder->second - endTicks), 0.0, 1.0 * engine::DateTime::kTicksPerSecond);
  RemoveDir(dataDir);
}

}  // namespace

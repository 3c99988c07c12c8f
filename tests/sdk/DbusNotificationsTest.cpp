// Desktop notifications over a real private session bus with a fake notification service on it: each
// shown at its time, taken back by a cancel, what is left at quit recorded, and the recorded schedule
// chosen at start-up where the bus or the service is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"
#include "platform/sdk/DbusNotifications.h"
#include "platform/sdk/RecordedNotifications.h"
#include "platform/storage/Files.h"
#include "support/ConfigSupport.h"
#include "support/FakeDeviceClock.h"
#include "support/SessionBus.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::FakeNotificationServer;
using testing_support::LogRecorder;
using testing_support::SessionBus;
using Shown = FakeNotificationServer::Shown;
using Closed = std::vector<uint32_t>;

namespace {

// Sets an environment variable for the test's span (nullptr unsets it).
class ScopedEnvironment {
 public:
  // The old value is copied into a string because the pointer from getenv may not survive the
  // setenv below. setenv copies the new value too, so the caller's string need not outlive this
  // call.
  ScopedEnvironment(const char* name, const char* value) : name(name) {
    if (const char* old = std::getenv(name)) previous = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was unset before is unset again, rather than left as an empty string.
  ~ScopedEnvironment() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests here pass string
  // literals.
  const char* name;
  std::optional<std::string> previous;
};

class DbusNotificationsTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests can use the bus address without
  // checking it.
  void SetUp() override {
    if (bus.Address().empty()) GTEST_SKIP() << bus.Problem();
  }
  // The desktop backend on the private bus, with the fake service on it.
  std::unique_ptr<DbusNotifications> Connect() {
    // A second call in one test destroys the earlier fake service and starts a new one, so read
    // what the first was shown before connecting again.
    server.emplace(bus.Address());
    if (!server->Ready()) return nullptr;
    std::string why;
    auto desktop = DbusNotifications::Connect(bus.Address(), NotificationScheduleFile(file), iconFolder, why);
    EXPECT_NE(desktop, nullptr) << why;
    // The id must match the channel that In() names, since Schedule answers 0 for a channel that
    // was not registered.
    if (desktop) desktop->RegisterChannel({.id = "com.ringfall.game", .name = "Ringfall", .importance = 4});
    return desktop;
  }
  // The fire time is absolute and counted from this call, so time spent between building a
  // notification and scheduling it uses up part of the delay.
  static Notification In(double seconds, const std::string& title) {
    return {.channelId = "com.ringfall.game",
            .title = title,
            .text = title + " text",
            .largeIcon = "app_icon",
            .fireTime = DateTime::NowTicks() + static_cast<int64_t>(seconds * DateTime::kTicksPerSecond)};
  }
  // A missing file gives a null value, on which a lookup by key followed by empty() is true, just
  // as for an empty list.
  nlohmann::json ReadSchedule() const {
    const auto text = Files::ReadText(file);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }

  // The order of these members matters: both paths below are built from the app's data folder, and
  // the fake service is destroyed before the bus it sits on.
  testing_support::TestApp app;
  SessionBus bus;
  std::optional<FakeNotificationServer> server;
  std::string file = app.DataDir() + "/notifications.json";
  std::string iconFolder = app.DataDir() + "/Icons";
};

TEST_F(DbusNotificationsTest, ANotificationIsShownAtItsTimeAndACancelTakesItBack) {
  auto desktop = Connect();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(desktop->ServerName(), "fake-notifications 1.0 (Ringfall tests)");
  const Notification soon = In(0.3, "Soon");
  // The later one is scheduled first, so the one that arrives shows that the fire time decides,
  // not the order of the calls.
  ASSERT_NE(desktop->Schedule(In(3600, "Much later")), 0);
  ASSERT_NE(desktop->Schedule(soon), 0);
  ASSERT_TRUE(server->WaitUntil([](const auto& shown, const auto&) { return !shown.empty(); }));
  const Shown shown = server->ShownSoFar().front();
  EXPECT_EQ(shown.summary, "Soon");
  EXPECT_EQ(shown.body, "Soon text");
  EXPECT_EQ(shown.appName, "Ringfall");
  // Zero means a new notification that replaces none, and the expiry of -1 below leaves the
  // duration to the service.
  EXPECT_EQ(shown.replacesId, 0u);
  EXPECT_EQ(shown.urgency, 1);  // a high-importance channel is a normal notification on a desktop
  EXPECT_EQ(shown.expireTimeout, -1);
  EXPECT_EQ(shown.imagePath, "");  // no icon of that name in the icon folder
  EXPECT_GE(shown.receivedAt, soon.fireTime);
  desktop->CancelAll();
  // The close travels over the bus, so the test waits for it to arrive. Only the id already shown
  // is expected, as the later notification never got one.
  ASSERT_TRUE(server->WaitUntil([&](const auto&, const auto& closed) { return !closed.empty(); }));
  EXPECT_EQ(server->ClosedSoFar(), (Closed{shown.id}));
  // Destroying the backend stands for quitting, which is when a remaining schedule would be
  // written, so the file is checked only afterwards.
  desktop.reset();
  // The second was cancelled before its time: never shown, and nothing is left to record.
  EXPECT_EQ(server->ShownSoFar().size(), 1u);
  EXPECT_FALSE(Files::Exists(file));
}

// The device's clock stands still until the test moves it, so the cancel comes before the first one's
// time however slowly the test runs.
TEST_F(DbusNotificationsTest, AReturnBeforeTheTimeShowsNothing) {
  testing_support::FakeDeviceClock clock;
  auto desktop = Connect();
  ASSERT_NE(desktop, nullptr);
  ASSERT_NE(desktop->Schedule(In(0.3, "Cancelled")), 0);
  desktop->CancelAll();
  ASSERT_NE(desktop->Schedule(In(0.5, "After the return")), 0);
  clock.Move(1);
  // Had the first survived the cancel, it would have come first.
  ASSERT_TRUE(server->WaitUntil([](const auto& shown, const auto&) { return !shown.empty(); }));
  EXPECT_EQ(server->ShownSoFar().front().summary, "After the return");
  EXPECT_TRUE(server->ClosedSoFar().empty());
}

TEST_F(DbusNotificationsTest, WhatIsStillToComeAtQuitIsRecordedAndTheNextLaunchCancelsIt) {
  auto desktop = Connect();
  ASSERT_NE(desktop, nullptr);
  ASSERT_NE(desktop->Schedule(In(3600, "Tomorrow-ish")), 0);
  // An hour's delay cannot run out during the test, so the entry is still pending when the backend
  // goes.
  desktop.reset();
  nlohmann::json schedule = ReadSchedule();
  ASSERT_EQ(schedule["notifications"].size(), 1u);
  EXPECT_EQ(schedule["notifications"][0]["title"], "Tomorrow-ish");
  EXPECT_NE(schedule["reason"].get<std::string>().find("quit"), std::string::npos);
  EXPECT_EQ(schedule["channels"][0]["id"], "com.ringfall.game");
  EXPECT_TRUE(server->ShownSoFar().empty());

  auto nextLaunch = Connect();
  ASSERT_NE(nextLaunch, nullptr);
  // This backend has scheduled nothing itself, so the entry it must clear is the one the first
  // launch left in the file.
  nextLaunch->CancelAll();
  EXPECT_TRUE(ReadSchedule()["notifications"].empty());
}

TEST_F(DbusNotificationsTest, TheGamesIconIsSentAsAFileFromTheIconFolder) {
  // The content does not matter here, because only the path sent to the service is compared.
  ASSERT_TRUE(Files::WriteAtomic(iconFolder + "/app_icon.png", std::string("not really a png")));
  auto desktop = Connect();
  ASSERT_NE(desktop, nullptr);
  ASSERT_NE(desktop->Schedule(In(0, "With icon")), 0);
  ASSERT_TRUE(server->WaitUntil([](const auto& shown, const auto&) { return !shown.empty(); }));
  const Shown shown = server->ShownSoFar().front();
  EXPECT_EQ(shown.imagePath, "file://" + iconFolder + "/app_icon.png");
  EXPECT_EQ(shown.appIcon, shown.imagePath);
}

TEST_F(DbusNotificationsTest, ANotificationForAnUnknownChannelIsRefused) {
  auto desktop = Connect();
  ASSERT_NE(desktop, nullptr);
  Notification lost = In(0, "Lost");
  lost.channelId = "elsewhere";
  LogRecorder log;
  EXPECT_EQ(desktop->Schedule(lost), 0);
  EXPECT_TRUE(log.HasError("channel 'elsewhere', which was never registered"));
}

TEST_F(DbusNotificationsTest, StartUpPicksTheDesktopWhenTheBusHasTheService) {
  server.emplace(bus.Address());
  ASSERT_TRUE(server->Ready());
  ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str());
  LogRecorder log;
  auto service = NotificationService::CreateForPlatform(file, iconFolder);
  EXPECT_NE(dynamic_cast<DbusNotifications*>(service.get()), nullptr);
  EXPECT_TRUE(log.HasLine("shown by the desktop's notification service, fake-notifications 1.0"));
}

TEST_F(DbusNotificationsTest, StartUpRecordsTheScheduleWhereTheBusOrTheServiceIsMissing) {
  struct Case {
    const char* address;  // nullptr: not set
    const char* reason;
  };
  const std::string live = bus.Address();  // a bus with no notification service on it
  const Case cases[] = {
      {nullptr, "no session bus"},
      {live.c_str(), "no desktop notification service on the session bus"},
      {"unix:path=/nonexistent/ringfall-bus",
       "cannot reach the session bus at unix:path=/nonexistent/ringfall-bus"},
  };
  ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", c.address);
    LogRecorder log;
    auto service = NotificationService::CreateForPlatform(file, iconFolder);
    auto* recorded = dynamic_cast<RecordedNotifications*>(service.get());
    ASSERT_NE(recorded, nullptr);
    EXPECT_TRUE(log.HasLine(c.reason));
    EXPECT_TRUE(log.HasLine("the schedule is recorded in " + file));
    service->RegisterChannel({.id = "com.ringfall.game"});
    EXPECT_NE(ReadSchedule()["reason"].get<std::string>().find(c.reason), std::string::npos);
  }
}

}  // namespace

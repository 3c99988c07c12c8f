// Online timers: creating a timer by asking for it, the stored duration winning, restarting, the stored
// file's format, a restart of the app, the device clock moved back and forward, a removal lost to a
// crash, a file that does not parse, and the daily-reward reminder fed by the timer.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "frame/Core.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/app/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "progress/OnlineTimer.h"
#include "services/DailyRewardReminder.h"
#include "services/LocalNotification.h"
#include "support/ChildProcess.h"
#include "support/ConfigSupport.h"
#include "support/FakeDeviceClock.h"
#include "support/FakeNotifications.h"
#include "support/GameLaunch.h"
#include "support/ProgressSupport.h"

using Brimel::Online;
using Brimel::PlayerPrefsEx;
using Kel::KelConfig;
using Timer = Brimel::Online::Timer;
using namespace testing_support;

namespace {

constexpr int kDay = 86400;

std::string TimerFile() {
  return engine::Paths::PersistentDataPath() + "/" + PlayerPrefsEx::ObjectFileName(Timer::kKey);
}

// The stored file, unscrambled.
nlohmann::json StoredTimers() {
  const auto bytes = engine::Files::Read(TimerFile());
  if (!bytes) return nullptr;
  const auto plain = Brimel::Core::Decrypt(*bytes);
  return nlohmann::json::parse(std::string(plain.begin(), plain.end()));
}

class OnlineTimerTest : public ::testing::Test {
 protected:
  OnlineTimerTest() {
    // A zone without daylight saving, so local time is universal time plus a fixed offset.
    setenv("TZ", "<+0330>-03:30", 1);
    tzset();
    RunStartupHooks();
  }

  FakeDevice device;
  FakeDeviceClock clock;
  TestApp app;
};

TEST_F(OnlineTimerTest, TheKeeperSitsOnThePersistentGameObjectAndTheClockIsLocalTime) {
  ASSERT_NE(Timer::instance.Get(), nullptr);
  EXPECT_EQ(Timer::instance->gameObject->name, "Game");
  EXPECT_TRUE(Timer::instance->gameObject->IsPersistent());
  const int64_t local = engine::DateTime::FromUnixNanoseconds(
      FakeDeviceClock::kStartUnixSeconds * 1'000'000'000, 3 * 3600 + 1800);
  EXPECT_EQ(Timer::CurrentTime(), local);
  EXPECT_EQ(Timer::CurrentSeconds(), local / engine::DateTime::kTicksPerSecond);
  Timer::deltaTime = 90 * engine::DateTime::kTicksPerSecond;  // what a synchronised clock would add
  EXPECT_EQ(Timer::CurrentSeconds(), local / engine::DateTime::kTicksPerSecond + 90);
  EXPECT_EQ(Timer::UnixTimeToLocalTime(0),
            engine::DateTime::kUnixEpochTicks + (3 * 3600 + 1800) * engine::DateTime::kTicksPerSecond);
}

TEST_F(OnlineTimerTest, AskingForAnUnknownTimerStartsItNow) {
  EXPECT_FALSE(Timer::Exist(7));
  EXPECT_EQ(Timer::GetRemainSeconds(7, 100), 100);
  EXPECT_TRUE(Timer::Exist(7));
  clock.Move(0.5);
  EXPECT_EQ(Timer::GetRemainSeconds(7, 100), 100);  // whole clock seconds
  clock.Move(0.5);
  EXPECT_EQ(Timer::GetRemainSeconds(7, 100), 99);
  EXPECT_FALSE(StoredTimers().is_null()) << "creating a timer saves it";
}

TEST_F(OnlineTimerTest, TheStoredDurationWinsOverTheOneAsked) {
  Timer::Set(3, 100);
  clock.Move(30);
  EXPECT_EQ(Timer::GetRemainSeconds(3, 50), 70);
  clock.Move(100);
  EXPECT_EQ(Timer::GetRemainSeconds(3, 50), -30);  // past its end the count goes below zero
}

TEST_F(OnlineTimerTest, SettingAgainRestartsTheOneRecordAndAGivenStartIsTaken) {
  Timer::Set(1, 100);
  Timer::Set(2, 10);
  clock.Move(60);
  Timer::Set(1, 200);
  EXPECT_EQ(Timer::GetRemainSeconds(1, 0), 200);
  const int64_t now = Timer::CurrentSeconds();
  Timer::Set(2, 10, now - 4);
  EXPECT_EQ(Timer::GetRemainSeconds(2, 0), 6);
  ASSERT_EQ(Timer::data.size(), 2u);
  EXPECT_EQ(Timer::data[0].id, 1);

  // The file: the list under "obj", in order of creation, with the record's field names.
  const nlohmann::json expected = {{"obj",
                                    {{{"id", 1}, {"startTime", now}, {"duration", 200}},
                                     {{"id", 2}, {"startTime", now - 4}, {"duration", 10}}}}};
  EXPECT_EQ(StoredTimers(), expected);
}

TEST_F(OnlineTimerTest, ATimerGoesOnCountingAcrossARestart) {
  Timer::Set(1, kDay);
  clock.Move(1800);
  Relaunch(app);
  ASSERT_NE(Timer::instance.Get(), nullptr);
  EXPECT_EQ(Timer::GetRemainSeconds(1, 5), kDay - 1800);

  // A quit saves what changed since the last Set: a removal is kept across the next restart.
  Timer::Remove(1);
  Relaunch(app);
  EXPECT_FALSE(Timer::Exist(1));
}

TEST_F(OnlineTimerTest, TheDeviceClockMovedBackLengthensTheCountdownAndForwardEndsIt) {
  Timer::Set(1, kDay);
  clock.Move(600);
  clock.Move(-3600);  // the player sets the phone's clock an hour back
  EXPECT_EQ(Timer::GetRemainSeconds(1, kDay), kDay + 3000);
  // The same after a restart: the start moment is stored, not the time left.
  Relaunch(app);
  EXPECT_EQ(Timer::GetRemainSeconds(1, kDay), kDay + 3000);
  clock.Move(kDay + 3000);
  EXPECT_EQ(Timer::GetRemainSeconds(1, kDay), 0);
  clock.Move(2 * kDay);  // and a day ahead of that
  EXPECT_EQ(Timer::GetRemainSeconds(1, kDay), -2 * kDay);
}

TEST_F(OnlineTimerTest, PauseAndResumeSaveTheList) {
  Timer::Set(4, 100);
  Timer::data[0].duration = 40;  // changed in memory only
  app.GetEngine().SetPaused(true);
  EXPECT_EQ(StoredTimers()["obj"][0]["duration"], 40);
  Timer::data[0].duration = 30;
  app.GetEngine().SetPaused(false);
  EXPECT_EQ(StoredTimers()["obj"][0]["duration"], 30);
}

// The child: sets a timer (which saves), removes it and dies without quitting, as a crash would.
int RemoveAndCrash(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return 2;
  engine::Log::SetConsole(false);
  FakeDevice device;
  TestApp::Options options;
  options.dataDir = arguments[0];
  TestApp app(options);
  Timer::Set(5, 100);
  Timer::Remove(5);
  std::_Exit(0);
}

RINGFALL_TEST_CHILD("timer-remove-crash", RemoveAndCrash);

TEST_F(OnlineTimerTest, ARemovalThatWasNeverSavedIsBackAfterACrash) {
  int out = -1;
  const int pid = SpawnChild("timer-remove-crash", {app.DataDir()}, out);
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  close(out);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Timer::Load();
  EXPECT_TRUE(Timer::Exist(5));
}

TEST_F(OnlineTimerTest, AFileThatIsNoListIsSetAsideAndTheTimersInMemoryStay) {
  ASSERT_TRUE(PlayerPrefsEx::SetObjectJson(Timer::kKey, nlohmann::ordered_json{{"id", 1}}));
  Timer::Set(9, 100);
  Timer::data.clear();
  ASSERT_TRUE(PlayerPrefsEx::SetObjectJson(Timer::kKey, nlohmann::ordered_json{{"id", 1}}));
  LogRecorder log;
  Timer::Load();
  EXPECT_TRUE(Timer::data.empty());
  EXPECT_TRUE(log.HasError("does not parse"));
  EXPECT_TRUE(engine::Files::Exists(TimerFile() + ".corrupt"));
  EXPECT_EQ(Timer::GetRemainSeconds(9, 100), 100);  // asked again, it starts again
}

// The reminder of the daily chest asks the online timer of the daily reward.
TEST(OnlineTimerReminder, TheReminderFiresWhenTheDailyTimerRunsOut) {
  FakeDevice device;
  FakeDeviceClock clock;
  FakeNotifications notifications;
  TestApp app;
  ASSERT_TRUE(LaunchGame(app));
  app.StepSeconds(2.5f);  // past the start-up wait, which wires the services
  const auto daily = KelConfig::DailyReward();
  ASSERT_GT(daily->interval, 3600);
  Timer::Set(daily->timerId, static_cast<float>(daily->interval), Timer::CurrentSeconds() - 3600);
  app.GetEngine().SetPaused(true);
  const engine::Notification* reminder = nullptr;
  for (const auto& n : notifications.pending)
    if (n.title + "|" + n.text == daily->notif) reminder = &n;
  ASSERT_NE(reminder, nullptr);
  EXPECT_EQ(reminder->fireTime, engine::DateTime::NowTicks() +
                                    int64_t(daily->interval - 3600) * engine::DateTime::kTicksPerSecond);
  app.GetEngine().SetPaused(false);
}

}  // namespace

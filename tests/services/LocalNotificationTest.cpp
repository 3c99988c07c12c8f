// The notification scheduler: texts rotating from one pause to the next, one scheduling for a pause
// followed by a quit, short delays and half texts dropped, everything cancelled on return, and the
// daily-reward reminder.
#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "platform/core/DateTime.h"
#include "platform/storage/Preferences.h"
#include "services/DailyRewardReminder.h"
#include "services/LocalNotification.h"
#include "support/ConfigSupport.h"
#include "support/FakeNotifications.h"
#include "support/TestApp.h"

using Brimel::LocalNotification;
using Kel::DailyRewardReminder;
using Kel::KelConfig;
using testing_support::FakeNotifications;
using testing_support::LogRecorder;
using Item = LocalNotification::Item;
using Texts = std::vector<std::string>;

namespace {

// Drives the notification scheduler through a test app: items go to Initialize, one step brings
// the scheduler up, and pausing, resuming or restarting the app then makes it schedule or cancel,
// which a fake notification backend records for the checks. The rotation counters live in Prefs
// under one key per item index, so the tests read them there or plant values of their own. The
// daily-reward fixture extends the first one and hooks a reminder onto the scheduling event, so a
// single pause yields the configured items and then the reminder.
constexpr int64_t kTicks = engine::DateTime::kTicksPerSecond;

class LocalNotificationTest : public ::testing::Test {
 protected:
  // The scheduler on its own object, started.
  LocalNotification* Start(const std::vector<Item>& items) {
    LocalNotification::Initialize(items);
    // Initialize alone is not enough: the step lets the new object start, which already cancels
    // once, before a test pauses the app.
    app.Step();
    return app.GetScene().FindObjectOfType<LocalNotification>();
  }
  void Pause() { app.GetEngine().SetPaused(true); }
  void Resume() { app.GetEngine().SetPaused(false); }
  // For tests that call SendNotification directly: with no scheduler pausing first, the channel
  // that scheduling would register has to be put in place by hand.
  void RegisterGameChannel() { notifications.RegisterChannel({.id = engine::Application::Identifier()}); }

  testing_support::FakeDevice device;
  testing_support::TestApp app;
  FakeNotifications notifications;
};

TEST_F(LocalNotificationTest, TextsRotateFromOnePauseToTheNextAndAReturnCancelsThem) {
  LocalNotification* scheduler = Start({{3600, {"A|a", "B|b"}}});
  ASSERT_NE(scheduler, nullptr);
  EXPECT_EQ(notifications.cancels, 1);  // the player is in the game
  // Two texts over three pauses: the stored counter reads 0, 1, 2 and is taken modulo the number
  // of texts, so the third pause is back at the first one.
  const Texts expected[] = {{"A/a"}, {"B/b"}, {"A/a"}};
  for (const Texts& texts : expected) {
    Pause();
    EXPECT_TRUE(scheduler->localPushScheduled);
    EXPECT_EQ(notifications.PendingTexts(), texts);
    Resume();
    EXPECT_FALSE(scheduler->localPushScheduled);
    EXPECT_TRUE(notifications.pending.empty());
  }
  // One cancel when the scheduler started and one for each of the three resumes.
  EXPECT_EQ(notifications.cancels, 4);
  // The counter outlives the run (whose quit scheduled once more).
  app.Restart();
  // Three pauses bring the counter to 3 and the quit to 4. It is stored as it grows, not wrapped
  // to the two texts.
  EXPECT_EQ(engine::Prefs::GetInt("LocalNotification.Notif.0.Index"), 4);
}

TEST_F(LocalNotificationTest, PausingAndThenQuittingSchedulesEachItemOnce) {
  Start({{3600, {"A|a"}}, {7200, {"B|b"}}});
  Pause();
  app.Restart();  // quits while paused
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"A/a", "B/b"}));
  // The pause did the work and the quit after it added nothing; scheduling again on the quit would
  // make this 4.
  EXPECT_EQ(notifications.scheduled.size(), 2u);
}

TEST_F(LocalNotificationTest, QuittingFromTheGameSchedulesToo) {
  Start({{3600, {"A|a"}}});
  // There is no pause before this quit, so the quit itself has to schedule. No scheduler is set up
  // afterwards, so nothing cancels what it left pending.
  app.Restart();
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"A/a"}));
}

TEST_F(LocalNotificationTest, EachItemFiresItsDelayAfterTheSchedulingOnTheGamesChannel) {
  Start({{3600, {"A|a"}}, {259200, {"B|b"}}});
  // The scheduler reads the clock itself somewhere inside Pause, so the time is taken on both
  // sides of it and each fire time must lie between the two readings plus the delay.
  const int64_t before = engine::DateTime::NowTicks();
  Pause();
  const int64_t after = engine::DateTime::NowTicks();
  ASSERT_EQ(notifications.channels.size(), 1u);
  const engine::NotificationChannel& channel = notifications.channels[0];
  EXPECT_EQ(channel.id, engine::Application::Identifier());
  EXPECT_EQ(channel.name, engine::Application::ProductName());
  EXPECT_EQ(channel.description, "Generic notifications");
  EXPECT_EQ(channel.importance, 4);
  EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
               channel.enableVibration);
  EXPECT_TRUE(channel.vibrationPattern.empty());
  EXPECT_EQ(channel.lockScreenVisibility, 0);
  ASSERT_EQ(notifications.pending.size(), 2u);
  // Delays are in seconds and fire times in ticks, hence the factor kTicks below; 259200 seconds
  // are three days.
  const int delays[] = {3600, 259200};
  for (size_t i = 0; i < 2; ++i) {
    const engine::Notification& n = notifications.pending[i];
    EXPECT_EQ(n.channelId, channel.id);
    EXPECT_EQ(n.smallIcon, "");
    EXPECT_EQ(n.largeIcon, "app_icon");
    EXPECT_GE(n.fireTime, before + delays[i] * kTicks);
    EXPECT_LE(n.fireTime, after + delays[i] * kTicks);
  }
}

TEST_F(LocalNotificationTest, ItemsWithoutTextsAreSkippedAndKeepNoCounter) {
  Start({{3600, {}}, {3600, {"B|b"}}});
  Pause();
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"B/b"}));
  // The number in the key is the item's place in the configured list, not among the scheduled
  // ones: the skipped item 0 writes no key, and the second item still counts under 1.
  EXPECT_FALSE(engine::Prefs::HasKey("LocalNotification.Notif.0.Index"));
  EXPECT_EQ(engine::Prefs::GetInt("LocalNotification.Notif.1.Index"), 1);
}

TEST_F(LocalNotificationTest, ACounterFromABrokenStoreStillPicksAText) {
  // In C++ -1 % 3 is -1, which is no valid index. The remainder has to be brought back into 0..2,
  // which gives 2 and so the third text.
  engine::Prefs::SetInt("LocalNotification.Notif.0.Index", -1);
  Start({{3600, {"A|a", "B|b", "C|c"}}});
  Pause();
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"C/c"}));
  // Planted while the app is still paused, so the next pause is the first to read it.
  engine::Prefs::SetInt("LocalNotification.Notif.0.Index", 2147483647);
  Resume();
  Pause();
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"B/b"}));  // 2147483647 % 3 == 1
  // Stepping past the largest int wraps to the smallest one. It is written as a subtraction
  // because 2147483648 does not fit an int literal.
  EXPECT_EQ(engine::Prefs::GetInt("LocalNotification.Notif.0.Index"), -2147483647 - 1);
}

TEST_F(LocalNotificationTest, ShortDelaysAndHalfTextsAreDropped) {
  RegisterGameChannel();
  struct Case {
    int delay;
    const char* text;
    const char* shown;  // nullptr: nothing
  };
  // Five seconds is the shortest delay that passes. The text is split at the bars and its first
  // two parts must both be non-empty: a third part is ignored, while "Title||Message" fails
  // because its second part is empty.
  const Case cases[] = {
      {3, "Title|Message", nullptr},
      {4, "Title|Message", nullptr},
      {5, "Title|Message", "Title/Message"},
      {60, "Title|Message|more", "Title/Message"},
      {60, "No bar at all", nullptr},
      {60, "|Message", nullptr},
      {60, "Title|", nullptr},
      {60, "", nullptr},
      {60, "Title||Message", nullptr},
  };
  for (const Case& c : cases) {
    notifications.pending.clear();
    LocalNotification::SendNotification(c.delay, c.text, "app_icon");
    EXPECT_EQ(notifications.PendingTexts(), c.shown ? Texts{c.shown} : Texts{}) << c.delay << " " << c.text;
  }
  notifications.pending.clear();
  // The overload that takes title and message apart keeps the same limit on the delay, and 3 is
  // below it.
  LocalNotification::SendNotification(3, "Title", "Message", "app_icon");
  LocalNotification::TestNotif(60);
  EXPECT_TRUE(notifications.pending.empty());
}

TEST_F(LocalNotificationTest, AFailingHandlerLeavesTheScheduleAndTheOtherHandlers) {
  Start({{3600, {"A|a"}}});
  // The failing handler is added first, so the extra notification from the second one proves that
  // the exception stops neither the later handlers nor the item scheduled before them.
  LocalNotification::OnScheduleNotification.Add([] { throw std::runtime_error("no timer"); });
  LocalNotification::OnScheduleNotification.Add(
      [] { LocalNotification::SendNotification(60, "Extra|e", "app_icon"); });
  LogRecorder log;
  Pause();
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"A/a", "Extra/e"}));
  EXPECT_TRUE(log.HasWarning("a handler failed: no timer"));
  Resume();
  Pause();  // the event still works after a failure
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"A/a", "Extra/e"}));
}

TEST_F(LocalNotificationTest, InitializeMakesOnePersistentSchedulerAndReplacesTheItems) {
  LocalNotification::Initialize({{3600, {"A|a"}}});
  // Both calls come before the first step, so the second has to find the scheduler made by the
  // first even though no frame has run yet.
  LocalNotification::Initialize({{60, {"B|b"}}});
  app.Step();
  std::vector<LocalNotification*> found;
  for (engine::Transform* root : app.GetScene().Roots()) root->gameObject->GetComponents(found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject->name, "LocalNotification");
  EXPECT_TRUE(found[0]->gameObject->IsPersistent());
  Pause();
  EXPECT_EQ(notifications.PendingTexts(), (Texts{"B/b"}));
}

// The daily-reward reminder.

class DailyRewardReminderTest : public LocalNotificationTest {
 protected:
  // Installs the reminder of the configuration with the timer saying `remaining` seconds. The record of
  // what it asked is shared with the source: the quit at the end of the launch asks once more.
  bool InstallWith(int remaining) {
    // The lambda holds its own copy of the shared_ptr because this fixture's members are destroyed
    // before the base fixture's app, whose last quit still calls the source; a captured `this`
    // would dangle by then.
    DailyRewardReminder::SetRemainingSeconds([asked = asked, remaining](int timerId, int interval) {
      asked->emplace_back(timerId, interval);
      return remaining;
    });
    LocalNotification::Initialize(KelConfig::Notifications()->items);
    // The answer depends on the configured text and interval, not on `remaining`: even an overdue
    // reward installs, and the time left is only asked for when scheduling.
    const bool installed = DailyRewardReminder::Install();
    app.Step();
    return installed;
  }
  std::shared_ptr<std::vector<std::pair<int, int>>> asked =
      std::make_shared<std::vector<std::pair<int, int>>>();
};

TEST_F(DailyRewardReminderTest, ARewardDueInAnHourGetsAReminderAnHourAhead) {
  ASSERT_TRUE(InstallWith(3600));
  const int64_t before = engine::DateTime::NowTicks();
  Pause();
  const int64_t after = engine::DateTime::NowTicks();
  ASSERT_FALSE(notifications.pending.empty());
  // Handlers of the scheduling event run after the items, so the reminder is the last one pending.
  const engine::Notification& reminder = notifications.pending.back();
  EXPECT_EQ(reminder.title, "Daily chest ready");
  EXPECT_EQ(reminder.text, "Your free chest is waiting. Open it now!");
  EXPECT_EQ(reminder.largeIcon, "app_icon");
  EXPECT_GE(reminder.fireTime, before + 3600 * kTicks);
  EXPECT_LE(reminder.fireTime, after + 3600 * kTicks);
  const auto daily = KelConfig::DailyReward();
  // One pause asks the timer exactly once, with the id and interval from the configuration.
  EXPECT_EQ(*asked, (std::vector<std::pair<int, int>>{{daily->timerId, daily->interval}}));
  // The configured items come first.
  EXPECT_EQ(notifications.pending.size(), KelConfig::Notifications()->items.size() + 1);
}

TEST_F(DailyRewardReminderTest, ARewardReadyWithinTenSecondsGetsNoReminder) {
  for (int remaining : {-50, 0, 10, 11}) {
    SCOPED_TRACE(remaining);
    ASSERT_TRUE(InstallWith(remaining));
    Pause();
    // The configured items are pending as well, so the title of the last entry decides, not
    // whether the list is empty.
    const bool reminded =
        !notifications.pending.empty() && notifications.pending.back().title == "Daily chest ready";
    EXPECT_EQ(reminded, remaining > 10);
    // Resuming empties the pending list and leaves the app running, so the next round's pause
    // schedules afresh.
    Resume();
  }
}

TEST_F(DailyRewardReminderTest, NoReminderIsInstalledForAShortTextOrAShortInterval) {
  struct Case {
    const char* dailyReward;
    bool installed;
  };
  const Case cases[] = {
      {R"({"notif":"a|bc","interval":86400})", false},
      {R"({"notif":"Daily|ready","interval":10})", false},
      {R"({"notif":"Daily|ready","interval":11})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dailyReward);
    // The data must be in place before InstallWith, because Install judges the text and interval
    // of the current configuration. An interval of 10 is refused and 11 accepted.
    ASSERT_TRUE(KelConfig::SetData(std::string(R"({"dailyReward":[)") + c.dailyReward + "]}"));
    EXPECT_EQ(InstallWith(3600), c.installed);
    EXPECT_EQ(LocalNotification::OnScheduleNotification.Count(), c.installed ? 1u : 0u);
  }
}

TEST_F(DailyRewardReminderTest, WithoutATimerToAskThereIsNoReminderAndTheLogSaysSo) {
  LocalNotification::Initialize(KelConfig::Notifications()->items);
  // No source was set with SetRemainingSeconds, yet Install succeeds; the lack only shows when the
  // pause runs the handler, which then warns and schedules nothing.
  ASSERT_TRUE(DailyRewardReminder::Install());
  app.Step();
  LogRecorder log;
  Pause();
  EXPECT_EQ(notifications.pending.size(), KelConfig::Notifications()->items.size());
  EXPECT_TRUE(log.HasWarning("nothing tells when the daily reward is ready"));
}

TEST_F(DailyRewardReminderTest, SettingUpTwiceInstallsTheReminderOnce) {
  ASSERT_TRUE(InstallWith(3600));
  ASSERT_TRUE(DailyRewardReminder::Install());
  // The second Install reports success without adding another handler; two handlers would send the
  // player two reminders on each pause.
  EXPECT_EQ(LocalNotification::OnScheduleNotification.Count(), 1u);
}

}  // namespace

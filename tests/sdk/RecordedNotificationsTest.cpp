// The schedule recorded in the data folder where nothing can show notifications: the file follows
// every change, sorted by fire time, and a cancel (also of an earlier run's schedule) empties it.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"
#include "platform/sdk/RecordedNotifications.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "support/ConfigSupport.h"
#include "support/OddEntries.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::LogRecorder;

namespace {

// 2026-12-24 18:30:05 in the device's local time.
constexpr int64_t kChristmasEve = DateTime::FromUnixNanoseconds(1'798'137'005'000'000'000);
// Fire times are counted in ticks, so 3600 * kTicks is one hour.
constexpr int64_t kTicks = DateTime::kTicksPerSecond;

// The tests change the schedule through RecordedNotifications and then parse the JSON file from
// disk, so they see what a later launch would find. The members depend on each other in order: the
// app supplies the data folder, the folder the path, and the path the recorder. A channel must be
// registered before anything is scheduled on it.
class RecordedNotificationsTest : public ::testing::Test {
 protected:
  // Without a readable file the result is a null value, which nlohmann also reports as empty().
  // Text that is not whole JSON throws and fails the test.
  nlohmann::json ReadSchedule() const {
    const auto text = Files::ReadText(file);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
  // The channel is fixed, so a test has to register com.ringfall.game first or Schedule refuses
  // the notification. The text follows from the title: "Sooner" gives "Sooner text".
  static Notification At(int64_t fireTime, const std::string& title) {
    return {.channelId = "com.ringfall.game",
            .title = title,
            .text = title + " text",
            .largeIcon = "app_icon",
            .fireTime = fireTime};
  }
  testing_support::TestApp app;
  std::string file = app.DataDir() + "/notifications.json";
  RecordedNotifications recorded{NotificationScheduleFile(file), "No notification service here."};
};

TEST_F(RecordedNotificationsTest, TheFileHoldsTheWholeScheduleSortedByFireTime) {
  recorded.RegisterChannel({.id = "com.ringfall.game", .name = "Ringfall", .importance = 4});
  // The later one is scheduled first, so the order of ids and the order of fire times differ and
  // the sorting shows: id 2 must come first in the file.
  EXPECT_EQ(recorded.Schedule(At(kChristmasEve + 3600 * kTicks, "Later")), 1);
  EXPECT_EQ(recorded.Schedule(At(kChristmasEve, "Sooner")), 2);
  const nlohmann::json schedule = ReadSchedule();
  EXPECT_EQ(schedule["reason"], "No notification service here.");
  ASSERT_EQ(schedule["channels"].size(), 1u);
  EXPECT_EQ(schedule["channels"][0]["id"], "com.ringfall.game");
  EXPECT_EQ(schedule["channels"][0]["importance"], 4);
  ASSERT_EQ(schedule["notifications"].size(), 2u);
  const nlohmann::json& first = schedule["notifications"][0];
  EXPECT_EQ(first["id"], 2);
  EXPECT_EQ(first["title"], "Sooner");
  EXPECT_EQ(first["text"], "Sooner text");
  EXPECT_EQ(first["largeIcon"], "app_icon");
  // The readable time is the ticks written out as they stand, with no time zone applied, so the
  // expected text is the same on every machine.
  EXPECT_EQ(first["fireTime"], "2026-12-24 18:30:05");
  EXPECT_EQ(first["fireTicks"], kChristmasEve);
  EXPECT_EQ(schedule["notifications"][1]["fireTime"], "2026-12-24 19:30:05");
}

TEST_F(RecordedNotificationsTest, ACancelEmptiesTheScheduleAndKeepsTheChannels) {
  recorded.RegisterChannel({.id = "com.ringfall.game"});
  ASSERT_NE(recorded.Schedule(At(kChristmasEve, "Soon")), 0);
  recorded.CancelAll();
  const nlohmann::json schedule = ReadSchedule();
  EXPECT_TRUE(schedule["notifications"].empty());
  // The channels have to outlive the cancel, because a notification on an unregistered channel is
  // refused. Finding one here also proves that the file was rewritten, not removed.
  EXPECT_EQ(schedule["channels"].size(), 1u);
  EXPECT_TRUE(recorded.Scheduled().empty());
}

TEST_F(RecordedNotificationsTest, TheNextLaunchCancelsTheScheduleAnEarlierRunLeft) {
  recorded.RegisterChannel({.id = "com.ringfall.game"});
  ASSERT_NE(recorded.Schedule(At(kChristmasEve, "Left behind")), 0);
  RecordedNotifications nextLaunch{NotificationScheduleFile(file), "No notification service here."};
  // This second recorder has scheduled nothing and registered no channel, yet its cancel must
  // still clear what the first one left in the shared file.
  nextLaunch.CancelAll();
  EXPECT_TRUE(ReadSchedule()["notifications"].empty());
}

TEST_F(RecordedNotificationsTest, AChannelRegisteredAgainReplacesTheEarlierOne) {
  recorded.RegisterChannel({.id = "com.ringfall.game", .name = "Ringfall", .importance = 3});
  recorded.RegisterChannel({.id = "com.ringfall.news", .name = "News"});
  recorded.RegisterChannel({.id = "com.ringfall.game", .name = "Rewards", .importance = 4});
  const nlohmann::json channels = ReadSchedule()["channels"];
  ASSERT_EQ(channels.size(), 2u);
  // The new registration takes the old one's place in the list: game stays first with its new name
  // and importance, and news stays second.
  EXPECT_EQ(channels[0]["id"], "com.ringfall.game");
  EXPECT_EQ(channels[0]["name"], "Rewards");
  EXPECT_EQ(channels[0]["importance"], 4);
  EXPECT_EQ(channels[1]["id"], "com.ringfall.news");
}

TEST_F(RecordedNotificationsTest, ANotificationForAnUnknownChannelIsRefused) {
  LogRecorder log;
  // Zero means refused; accepted notifications get ids from 1 upwards.
  EXPECT_EQ(recorded.Schedule(At(kChristmasEve, "Lost")), 0);
  EXPECT_TRUE(log.HasError("channel 'com.ringfall.game', which was never registered"));
  // The refusal comes before any write, so not even an empty schedule appears.
  EXPECT_FALSE(Files::Exists(file));
}

// A folder in the schedule's place would refuse every write: it is set aside once and the schedule
// written, and so is a pipe or a link to a device.
TEST_F(RecordedNotificationsTest, WhatIsNoScheduleFileIsSetAsideOnceAndTheScheduleWritten) {
  using testing_support::OddEntry;
  for (const OddEntry entry : {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice}) {
    SCOPED_TRACE(testing_support::OddEntryName(entry));
    ASSERT_TRUE(testing_support::MakeOddEntry(file, entry));
    LogRecorder log;
    RecordedNotifications fresh{NotificationScheduleFile(file), "No notification service here."};
    fresh.RegisterChannel({.id = "com.ringfall.game"});
    ASSERT_NE(fresh.Schedule(At(kChristmasEve, "Soon")), 0);
    fresh.CancelAll();
    // Registering, scheduling and cancelling all happen with the odd entry met at the start, yet
    // it is reported once; a third line would mean it was found again or that the cancel logs too.
    EXPECT_EQ(log.lines.size(), 2u);  // the set-aside line and the recorded notification
    EXPECT_TRUE(log.HasError("Notifications: " + file + " was " + testing_support::OddEntryName(entry) +
                             "; kept as 'notifications.json.corrupt', and the schedule written afresh"));
    EXPECT_TRUE(ReadSchedule()["notifications"].empty());
    EXPECT_EQ(ReadSchedule()["channels"].size(), 1u);
    // The set-aside entry can be a folder, so remove_all is needed, and both names must be free
    // for the next round.
    std::filesystem::remove_all(file + ".corrupt");
    std::filesystem::remove(file);
  }
}

TEST_F(RecordedNotificationsTest, WithoutAPathTheFileIsInTheDataRoot) {
  EXPECT_EQ(NotificationScheduleFile().Path(), Paths::DataRoot() + "/notifications.json");
  // The service's own default path has to agree with the file's, and under TestApp that is the
  // test's data folder.
  EXPECT_EQ(NotificationService::ScheduleFile(), app.DataDir() + "/notifications.json");
}

}  // namespace

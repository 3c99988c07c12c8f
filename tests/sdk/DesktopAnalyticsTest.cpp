// The desktop analytics service on real files: events appended as JSON lines to the data folder and
// read back, the lines surviving a killed process, and remote values from the data folder's file with
// their ready state and updated notice (missing, broken, changed while running).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "support/ConfigSupport.h"
#include "support/OddEntries.h"
#include "support/TestApp.h"

using namespace engine;
using namespace testing_support;
using JsonLine = nlohmann::json;

namespace {

// Each test drives one DesktopAnalytics through its public calls and then judges it by the two
// files in the data folder, by the values it returns and by what it logs. Remote values are
// written before Initialize for a first load, or between frames for an edit, and the app's frames
// carry the later reads and notices. Members are built in the order declared, so the service
// exists and is chosen before the app starts, and it outlives the app at the end.
class DesktopAnalyticsTest : public ::testing::Test {
 protected:
  // A missing file gives no lines. A line that is not whole JSON makes parse throw, which fails
  // the test, so every caller also checks that the file is well formed.
  static std::vector<JsonLine> ReadLines() {
    std::vector<JsonLine> lines;
    std::ifstream in(Paths::AnalyticsFile());
    std::string text;
    while (std::getline(in, text)) lines.push_back(JsonLine::parse(text));
    return lines;
  }
  // The ASSERT leaves only this helper, not the test that called it, so after a failed write the
  // test runs on against the old file.
  static void WriteRemote(const std::string& text) {
    ASSERT_TRUE(Files::WriteAtomic(Paths::RemoteValuesFile(), text));
  }
  // Call it before the frame that may raise the notice, since a handler added later misses it; the
  // tests here subscribe before Initialize.
  int CountNotices() {
    sdk.onRemoteConfigsUpdated.Add([this] { ++notices; });
    return 0;
  }

  DesktopAnalytics sdk;
  const ServiceChoice<AnalyticsSdk> chosen{&sdk};
  TestApp app;
  int notices = 0;
};

TEST_F(DesktopAnalyticsTest, EveryEventIsOneJsonLineOfTimeKindAndFields) {
  sdk.Initialize();
  sdk.SetCustomDimension01("group_2");
  sdk.SetCustomDimension02("Google");
  sdk.NewResourceEvent(ResourceFlow::Sink, "gem", 250, "unlock", "hero3");
  sdk.NewProgressionEvent(ProgressionStatus::Complete, "Levels", "0", "12", 3);
  sdk.NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "pelquin", "prelose");
  sdk.NewDesignEvent("ad:cross:show:mygame2", 1.0f);
  sdk.NewDesignEvent("fraction", 0.8f);

  const std::vector<JsonLine> lines = ReadLines();
  // Initialize writes the session line itself; the two dimensions, resource, progression, ad and
  // two design events make the other seven.
  ASSERT_EQ(lines.size(), 8u);
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const JsonLine& line : lines) {
    EXPECT_TRUE(std::regex_match(line.at("time").get<std::string>(), iso)) << line.dump();
    // With the time, kind and fields read through at(), which throws on a missing key, a size of
    // three means nothing else is on the line.
    EXPECT_EQ(line.size(), 3u) << line.dump();
  }
  const std::vector<std::pair<std::string, JsonLine>> expected = {
      {"session", {{"version", RINGFALL_VERSION}}},
      {"dimension", {{"index", 1}, {"value", "group_2"}}},
      {"dimension", {{"index", 2}, {"value", "Google"}}},
      {"resource",
       {{"flow", "sink"}, {"currency", "gem"}, {"amount", 250}, {"itemType", "unlock"}, {"itemId", "hero3"}}},
      {"progression",
       {{"status", "complete"},
        {"progression01", "Levels"},
        {"progression02", "0"},
        {"progression03", "12"},
        {"score", 3}}},
      {"ad",
       {{"action", "rewardReceived"},
        {"type", "rewardedVideo"},
        {"network", "pelquin"},
        {"placement", "prelose"}}},
      {"design", {{"id", "ad:cross:show:mygame2"}, {"value", 1}}},
      {"design", {{"id", "fraction"}, {"value", 0.8}}},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].at("kind"), expected[i].first) << i;
    // nlohmann compares numbers by value, so the integer 1 expected here equals a 1.0 in the file.
    // The fraction is stricter: 0.8f widened to a double is not 0.8, so it matches only if the
    // short text was written.
    EXPECT_EQ(lines[i].at("fields"), expected[i].second) << lines[i].dump();
  }
  // Shortest float text: 0.8 is written as 0.8, not 0.800000011920929.
  EXPECT_NE(Files::ReadText(Paths::AnalyticsFile())->find("\"value\":0.8}"), std::string::npos);
}

TEST_F(DesktopAnalyticsTest, AwkwardTextStaysOneValidLine) {
  sdk.Initialize();
  // The bytes ff and fe can never occur in UTF-8. Keep the space after each hex escape, as C++
  // would take a following hex digit, such as the e of end, into the escape.
  const std::string awkward = "say \"hi\"\\\n\ttab \x01 bad \xff\xfe end";
  sdk.NewAdEvent(AdAction::Show, AdType::Banner, "pelquin", awkward);
  const std::vector<JsonLine> lines = ReadLines();
  // One session and one event: a newline written raw would have split the event in two, and
  // ReadLines would have thrown on the halves.
  ASSERT_EQ(lines.size(), 2u);
  // Quotes, backslash, newline, tab and the control character come back unchanged, while each
  // invalid byte turns into one U+FFFD, the three bytes EF BF BD.
  EXPECT_EQ(lines[1]["fields"]["placement"], "say \"hi\"\\\n\ttab \x01 bad \xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(DesktopAnalyticsTest, EachLaunchAppendsToTheSameFile) {
  sdk.Initialize();
  sdk.NewDesignEvent("first", 1);
  sdk.Close();
  app.Restart();
  sdk.Initialize();
  sdk.NewDesignEvent("second", 1);
  const std::vector<JsonLine> lines = ReadLines();
  // Two launches of a session and an event each. A start that truncated the file would leave only
  // the last two lines.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["kind"], "session");
  EXPECT_EQ(lines[1]["fields"]["id"], "first");
  EXPECT_EQ(lines[2]["kind"], "session");
  EXPECT_EQ(lines[3]["fields"]["id"], "second");
}

TEST_F(DesktopAnalyticsTest, EventsReportedBeforeAKillAreAllInTheFile) {
  sdk.Initialize();
  // The session line is already in the file here, so the child adds only its own events.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (int i = 0; i < 50; ++i)
      sdk.NewProgressionEvent(ProgressionStatus::Start, "Levels", "0", std::to_string(i), 0);
    // No close, no flush, no destructors: the way a crash ends the game.
    raise(SIGKILL);
  }
  int status = 0;
  // Waiting for the child's end first means that the file is no longer growing when it is read.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<JsonLine> lines = ReadLines();
  // The parent's session line and the child's 50 events, numbered 0 to 49.
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines.back()["fields"]["progression03"], "49");
}

// A folder, a pipe (which would hold the start until a reader came) or a link to a device where the
// event file belongs is set aside with one line, and the events go to a fresh file.
TEST_F(DesktopAnalyticsTest, WhatIsNoEventFileIsSetAsideAndEventsGoToAFreshOne) {
  for (const OddEntry entry : {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice}) {
    SCOPED_TRACE(OddEntryName(entry));
    ASSERT_TRUE(MakeOddEntry(Paths::AnalyticsFile(), entry));
    DesktopAnalytics fresh;
    // Recording starts after the odd entry is made and before Initialize, so the count below
    // covers just this service's run.
    LogRecorder log;
    fresh.Initialize();
    fresh.NewDesignEvent("kept", 1);
    fresh.Close();
    ASSERT_EQ(log.lines.size(), 3u);  // the set-aside line, where the events go, no remote values
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_EQ(log.lines[1].first, LogLevel::Message);
    EXPECT_EQ(log.lines[2].first, LogLevel::Message);
    EXPECT_EQ(log.lines[0].second, "DesktopAnalytics: " + Paths::AnalyticsFile() + " was " +
                                       OddEntryName(entry) +
                                       "; kept as 'analytics.jsonl.corrupt', and a fresh file started");
    EXPECT_NE(Files::Inspect(Paths::AnalyticsFile() + ".corrupt").kind, Files::Kind::Missing);
    const std::vector<JsonLine> lines = ReadLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["fields"]["id"], "kept");
    // The entry set aside may be a folder, hence remove_all, which deletes a link itself and not
    // what it points to. Both names must be free again before the next kind of entry is tried.
    std::filesystem::remove_all(Paths::AnalyticsFile() + ".corrupt");
    std::filesystem::remove(Paths::AnalyticsFile());
  }
}

// Remote values in a folder, a pipe (which would hold the start for ever) or a link to /dev/zero (which
// would be read until memory ran out) are ignored with one line: every value is its default.
TEST_F(DesktopAnalyticsTest, RemoteValuesThatAreNoFileAreIgnoredWithOneLine) {
  for (const OddEntry entry : {OddEntry::Folder, OddEntry::NamedPipe, OddEntry::EndlessDevice}) {
    SCOPED_TRACE(OddEntryName(entry));
    ASSERT_TRUE(MakeOddEntry(Paths::RemoteValuesFile(), entry));
    DesktopAnalytics fresh;
    const ServiceChoice<AnalyticsSdk> freshChosen(&fresh);
    LogRecorder log;
    fresh.Initialize();
    // Three seconds leave time for the file to be looked at again; the single error counted below
    // shows that the same bad entry is not reported repeatedly.
    app.StepSeconds(3);
    EXPECT_FALSE(fresh.IsRemoteConfigsReady());
    EXPECT_EQ(fresh.GetRemoteConfigsValueAsString("group", "1"), "1");
    size_t errors = 0;
    for (const auto& [level, text] : log.lines) errors += level == LogLevel::Error;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(log.HasError("DesktopAnalytics: the remote values are ignored (" + Paths::RemoteValuesFile() +
                             ": is " + OddEntryName(entry) + ", not a file)"));
    fresh.Close();
    std::filesystem::remove_all(Paths::RemoteValuesFile());
  }
  // Nor is a file larger than any set of values read.
  WriteRemote("{\"group\": \"" + std::string(2 * 1024 * 1024, '2') + "\"}");
  LogRecorder log;
  sdk.Initialize();
  EXPECT_FALSE(sdk.IsRemoteConfigsReady());
  EXPECT_TRUE(log.HasError("over the limit of"));
}

TEST_F(DesktopAnalyticsTest, WithoutARemoteValuesFileEveryValueIsItsDefault) {
  CountNotices();
  LogRecorder log;
  sdk.Initialize();
  // No file is an ordinary state: even after some seconds it brings neither readiness nor a
  // notice, only a log line.
  app.StepSeconds(3);
  EXPECT_FALSE(sdk.IsRemoteConfigsReady());
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("group", "1"), "1");
  EXPECT_EQ(sdk.GetRemoteConfigsContentAsString(), "");
  EXPECT_EQ(notices, 0);
  EXPECT_TRUE(log.HasLine("DesktopAnalytics: no remote values (" + Paths::RemoteValuesFile()));
}

TEST_F(DesktopAnalyticsTest, ABrokenRemoteValuesFileIsRefusedWithAnError) {
  // Empty text, an object cut short, an array, a bare string and text that is no JSON. The array
  // and the string do parse, so the check must ask for an object as well.
  for (const char* text : {"", "{\"group\": 2", "[1, 2]", "\"group\"", "group=2"}) {
    WriteRemote(text);
    DesktopAnalytics fresh;
    const ServiceChoice<AnalyticsSdk> freshChosen(&fresh);
    int freshNotices = 0;
    fresh.onRemoteConfigsUpdated.Add([&] { ++freshNotices; });
    LogRecorder log;
    fresh.Initialize();
    // A good file is announced on the first frame after Initialize, so two frames are enough to
    // catch a wrong notice.
    app.Step(2);
    EXPECT_FALSE(fresh.IsRemoteConfigsReady()) << text;
    EXPECT_EQ(fresh.GetRemoteConfigsValueAsString("group", "1"), "1") << text;
    EXPECT_EQ(freshNotices, 0) << text;
    EXPECT_TRUE(log.HasError(Paths::RemoteValuesFile() + " is not a JSON object of remote values")) << text;
    fresh.Close();
  }
}

TEST_F(DesktopAnalyticsTest, RemoteValuesAreReadyAtOnceAndAnnouncedOnTheNextFrame) {
  WriteRemote(R"({"group": 2, "speed": "fast", "curve": [1, 2], "off": null, "on": true})");
  CountNotices();
  sdk.Initialize();
  EXPECT_TRUE(sdk.IsRemoteConfigsReady());
  EXPECT_EQ(notices, 0) << "no handler could have subscribed yet";
  app.Step();
  EXPECT_EQ(notices, 1);
  app.StepSeconds(3);
  EXPECT_EQ(notices, 1) << "an unchanged file is not news";

  // Key, default, expected value. Strings come back without quotes, other values as compact JSON
  // text, and null counts as absent. Where a value is expected from the file the default differs
  // from it, so a fallback cannot pass for a read.
  const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
      {"group", "0", "2"},     {"speed", "slow", "fast"}, {"curve", "", "[1,2]"},
      {"off", "dflt", "dflt"}, {"on", "false", "true"},   {"missing", "dflt", "dflt"},
  };
  for (const auto& [key, fallback, value] : cases)
    EXPECT_EQ(sdk.GetRemoteConfigsValueAsString(key, fallback), value) << key;
  EXPECT_EQ(JsonLine::parse(sdk.GetRemoteConfigsContentAsString())["speed"], "fast");
}

TEST_F(DesktopAnalyticsTest, AnEditedFileIsReadAgainWhileTheGameRunsAndABrokenEditKeepsTheValues) {
  WriteRemote(R"({"group": 1})");
  CountNotices();
  sdk.Initialize();
  app.Step();
  ASSERT_EQ(notices, 1);

  WriteRemote(R"({"group": 3, "extra": "x"})");
  // The wait must be longer than the pause between two looks at the file; if that pause grows, the
  // 1.5 second steps in these tests must grow too.
  app.StepSeconds(1.5f);
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("group", "0"), "3");

  LogRecorder log;
  WriteRemote(R"({"group": )");
  app.StepSeconds(1.5f);
  // Unlike a broken file at the start, a broken edit changes nothing for the game: still ready,
  // still group 3, and no third notice.
  EXPECT_EQ(notices, 2);
  EXPECT_TRUE(sdk.IsRemoteConfigsReady());
  EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("group", "0"), "3");
  EXPECT_TRUE(log.HasError("the values read before stay"));
}

TEST_F(DesktopAnalyticsTest, ARemoteValuesFileThatAppearsLaterMakesTheValuesReady) {
  CountNotices();
  sdk.Initialize();
  app.StepSeconds(1.5f);
  EXPECT_FALSE(sdk.IsRemoteConfigsReady());
  WriteRemote(R"({"group": 2})");
  app.StepSeconds(1.5f);
  EXPECT_TRUE(sdk.IsRemoteConfigsReady());
  // Exactly one notice, for the values' arrival; the time without a file raised none.
  EXPECT_EQ(notices, 1);
}

}  // namespace

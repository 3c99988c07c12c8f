// Runs of `ringfall` on the desktop's own advert network and analytics file: past the start-up wait the
// configured zones are requested and loaded, each reported in the analytics file, under the A/B group
// from the data folder's remote values; a later run without remote values keeps that group.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/Files.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

// Five seconds of fixed steps with adverts that always fill, a fifth of a second after each request.
constexpr const char* kServicesRun =
    "--headless --frames 300 --ad-fill-rate 1 --ad-load-delay 0.2 --data-dir ";

// The analytics file's lines of a kind, each as "<field>=<value>" words in the file's order.
std::vector<std::string> EventsOfKind(const std::string& dataDir, const std::string& kind) {
  std::vector<std::string> events;
  std::istringstream lines(engine::Files::ReadText(dataDir + "/analytics.jsonl").value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
    if (event["kind"] != kind) continue;
    std::string words;
    for (const auto& [field, value] : event["fields"].items())
      words += (words.empty() ? "" : " ") + field + "=" +
               (value.is_string() ? value.get<std::string>() : value.dump());
    events.push_back(words);
  }
  return events;
}

TEST(ServicesRun, TheGroupComesFromTheRemoteValuesAndTheHouseZonesAreReportedAsTheyLoad) {
  const std::string dataDir = MakeTempDir();
  ASSERT_TRUE(engine::Files::WriteAtomic(dataDir + "/remote-values.json", R"({"group": 2})"));
  const ProgramRun first = RunProgram("ringfall", kServicesRun + dataDir);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("StartupWiring.Run: A/B group 2"), std::string::npos) << first.output;
  EXPECT_EQ(EventsOfKind(dataDir, "dimension"),
            (std::vector<std::string>{"index=2 value=Google", "index=1 value=group_2"}));
  const std::vector<std::string> ads = EventsOfKind(dataDir, "ad");
  ASSERT_GE(ads.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(ads.begin(), ads.begin() + 6),
            (std::vector<std::string>{
                "action=request type=banner network=pelquin placement=house-banner",
                "action=loaded type=banner network=pelquin placement=house-banner",
                "action=request type=rewardedVideo network=pelquin placement=house-rewarded",
                "action=loaded type=rewardedVideo network=pelquin placement=house-rewarded",
                "action=request type=interstitial network=pelquin placement=house-interstitial",
                "action=loaded type=interstitial network=pelquin placement=house-interstitial",
            }));

  // Without remote values the next run keeps the group it was given.
  std::remove((dataDir + "/remote-values.json").c_str());
  std::remove((dataDir + "/analytics.jsonl").c_str());
  const ProgramRun second = RunProgram("ringfall", kServicesRun + dataDir);
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("StartupWiring.Run: A/B group 2"), std::string::npos) << second.output;
  EXPECT_EQ(EventsOfKind(dataDir, "dimension"),
            (std::vector<std::string>{"index=2 value=Google", "index=1 value=group_2"}));
  RemoveDir(dataDir);
}

}  // namespace

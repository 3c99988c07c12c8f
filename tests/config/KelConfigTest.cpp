// The game configuration: construction defaults, the designed asset, remote texts (partial, broken,
// with a byte-order mark), group variants, the saved copy across launches and versions, debug mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/reflect/Fields.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "support/ConfigSupport.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"

using Kel::KelAdPlace;
using Kel::KelConfig;
using testing_support::FakeDevice;
using testing_support::LogRecorder;
using testing_support::TestApp;
namespace Config = Kel::Config;

namespace {

struct KelConfigTest : ::testing::Test {
  FakeDevice device;
  TestApp app;
  void NewLaunch() { app.Restart(); }
};

// Needs no app, since the records are only constructed here. Remote texts are laid over these same
// defaults, so changing one changes what every partial text means.
TEST(KelConfigDefaultsTest, RecordsHaveTheirConstructionDefaults) {
  const Config::DynamicData data;
  EXPECT_EQ(data.update.mode, Config::Update::Mode::Null);
  // Each list starts with exactly one variant. The accessors pick a variant by group, so an empty
  // list would leave them nothing to return.
  for (size_t size : {data.gameplay.size(), data.difficulty.size(), data.combo.size(), data.shop.size(),
                      data.rewards.size(), data.advertises.size(), data.notification.size(),
                      data.dailyReward.size(), data.profilePreset.size()})
    EXPECT_EQ(size, 1u);
  const Config::Gameplay& g = data.gameplay[0];
  EXPECT_TRUE(g.envRotationSpeed.Empty());
  EXPECT_EQ(g.moveSpeed, 15);
  EXPECT_FLOAT_EQ(g.ballColliderOffset, 0.2f);
  EXPECT_FLOAT_EQ(g.leniencyDuration, 0.5f);
  EXPECT_FLOAT_EQ(g.gem.respawnPossibility, 0.5f);
  EXPECT_EQ(g.gem.minimumObstaclesCountInSegment, 4);
  EXPECT_EQ(g.minObstaclePrelose, 15);
  EXPECT_EQ(data.difficulty[0].numberOfLevels, 20);
  EXPECT_TRUE(data.difficulty[0].rotationOffsets.empty());
  const Config::Combo& c = data.combo[0];
  EXPECT_EQ(std::tie(c.minLevel, c.count), std::make_tuple(0, 10));
  EXPECT_EQ(std::tie(c.decreaseSpeedNormal, c.decreaseSpeedIsMortal), std::make_tuple(1.0f, 3.0f));
  EXPECT_EQ(data.dailyReward[0].timerId, 1);
  EXPECT_EQ(data.dailyReward[0].interval, 86400);
  EXPECT_EQ(Kel::LocalNotificationItem().delay, 86400);
  EXPECT_EQ(Config::AdPlaces::CrossVideo().scope, 3);

  const Config::AdPlaces& ads = data.advertises[0];
  EXPECT_EQ(std::tie(ads.crossVideoMinLevel, ads.rewardedMinLevel, ads.interestitialMinLevel),
            std::make_tuple(4, 4, 4));
  // Refers to the places inside the data above without copying them, so that data has to outlive
  // the table.
  struct Place {
    const KelAdPlace& place;
    KelAdPlace::Type type;
    std::string name;
    size_t length;
  } places[] = {
      {ads.shop, KelAdPlace::Type::Rewarded, "shop", 1},
      {ads.shopItem, KelAdPlace::Type::Rewarded, "shop-item", 1},
      {ads.winClaim, KelAdPlace::Type::Rewarded, "win-claim", 1},
      {ads.prelose, KelAdPlace::Type::Rewarded, "prelose", 1},
      {ads.chest, KelAdPlace::Type::Rewarded, "chest", 1},
      {ads.winInterest, KelAdPlace::Type::Interstitial, "win-interst", 3},
      {ads.loseInterest, KelAdPlace::Type::Interstitial, "lose-interst", 3},
      {ads.chestInterest, KelAdPlace::Type::Interstitial, "chest-interst", 3},
      {ads.mainBanner, KelAdPlace::Type::Banner, "main-banner", 1},
      {ads.playingBanner, KelAdPlace::Type::Banner, "playing-banner", 1},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.place.type, p.type) << p.name;
    EXPECT_EQ(p.place.name, p.name);
    // The show pattern starts with every slot active. Interstitial places get three slots,
    // rewarded and banner places one.
    EXPECT_EQ(p.place.active, std::vector<bool>(p.length, true)) << p.name;
  }

  const Config::StaticData s;
  EXPECT_EQ(s.vibration.win, 100);
  EXPECT_EQ(s.vibration.lose, 200);
  EXPECT_EQ(s.vibration.losing, 200);
  EXPECT_EQ(s.vibration.obstacleExplode, 70);
  EXPECT_EQ(s.vibration.idleAnimating, 50);
  EXPECT_EQ(s.camera.rotationBasedOnHeroSpeed, 7);
  EXPECT_EQ(s.camera.loosed.blendSpeed, 3);
  EXPECT_EQ(s.camera.loosed.fov, 55);
  EXPECT_EQ(s.camera.starting.positionRotation.position, glm::vec3(1));
  EXPECT_FLOAT_EQ(s.obstacle.hieght, 0.23f);
  EXPECT_FLOAT_EQ(s.obstacle.maxScaleUpFactorOnHeroEnter, 1.5f);
  EXPECT_FLOAT_EQ(s.part.explosion.scaleDownSpeed, 1.5f);
  EXPECT_EQ(s.part.explosion.lifeTime, 3);
  EXPECT_EQ(s.part.explosion.fromLeftVelocity.max, glm::vec3(1));
  EXPECT_TRUE(s.metrix.levelEnd50Unique.empty());
}

// The pattern is read at Index modulo its length: with three slots, index 3 is slot 0 again and
// index 4 is slot 1, which is off.
TEST(KelAdPlaceTest, ThePatternCyclesWithIndex) {
  KelAdPlace place(KelAdPlace::Type::Interstitial, "x", 3);
  place.active = {true, false, true};
  const bool expected[] = {true, false, true, true, false};
  for (int i = 0; i < 5; ++i) {
    place.Index = i;
    EXPECT_EQ(place.IsActive(), expected[i]) << i;
  }
  // With no slots there is nothing to take the remainder by, and the place counts as inactive.
  place.active.clear();
  EXPECT_FALSE(place.IsActive());
}

TEST_F(KelConfigTest, TheDesignedAssetLoadsCleanly) {
  // Has to exist before the first use of the configuration, because that is when the asset is
  // loaded and a problem would be logged.
  LogRecorder log;
  EXPECT_EQ(KelConfig::Instance().version, 1);
  EXPECT_EQ(log.lines.size(), 0u);
  // The shipped game names no outside host: no configuration server (a run gets one from --config-url)
  // and no store or review page, all set where the game is deployed.
  EXPECT_EQ(KelConfig::Instance().address, "");
  EXPECT_EQ(KelConfig::Instance().storePage, "");
  EXPECT_EQ(KelConfig::Instance().reviewPage, "");
  // The developers' code is kept as its digest: 32 upper-case hexadecimal digits.
  const std::string& digest = KelConfig::Instance().developerCodeDigest;
  EXPECT_EQ(digest.size(), 32u);
  EXPECT_EQ(digest.find_first_not_of("0123456789ABCDEF"), std::string::npos) << digest;
  // By construction this list is empty, so five or more entries show that the asset was read.
  // Later tests use the same sign to tell the asset from the defaults.
  EXPECT_GE(KelConfig::Difficulty()->rotationOffsets.size(), 5u);
  EXPECT_FALSE(KelConfig::Gameplay()->envRotationSpeed.Empty());
  EXPECT_GE(KelConfig::Difficulty()->SegmentsCount.Evaluate(0), 1.0f);
  // Samples both ends and two points between, as the curve's values have to stay within 0 to 1.
  for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
    const float v = KelConfig::Difficulty()->curveAllLevels.Evaluate(t);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  EXPECT_FALSE(KelConfig::AdZones().rewarded.IsOff());
  EXPECT_FALSE(KelConfig::Metrix().adShow.empty());
  EXPECT_GT(KelConfig::StaticData().part.explosion.angularVelocity, 0);
}

// A remote text names what it changes: everything it leaves out keeps the shipped asset's value, record
// by record and field by field. Each case lists the places of the shipped data that it changes.
TEST_F(KelConfigTest, WhatARemoteTextLeavesOutKeepsTheShippedValue) {
  struct Case {
    std::string text;
    std::vector<std::pair<std::string, engine::Json>> changes;  // JSON pointer, new value
  };
  Config::RewardData::Pack pack;
  pack.chanceHero = 5;
  const Case cases[] = {
      {R"({"update":{"mode":0}})", {}},  // the README's own minimal example
      {R"({"update":{"mode":2}})", {{"/update/mode", 2}}},
      {R"({"combo":[{"count":7}]})", {{"/combo/0/count", 7}}},
      {R"({"gameplay":[{"gem":{"respawnPossibility":0.9}}]})", {{"/gameplay/0/gem/respawnPossibility", 0.9}}},
      {R"({"advertises":[{"winClaim":{"reward":5}}],"profilePreset":[{"keys":2}]})",
       {{"/advertises/0/winClaim/reward", 5}, {"/profilePreset/0/keys", 2}}},
      // A list inside a variant is a value: the text's packs replace the shipped ones.
      {R"({"rewards":[{"levelEnds":{"packs":[{"chanceHero":5}]}}]})",
       {{"/rewards/0/levelEnds/packs", engine::Json::array({engine::ToJson(pack)})}}},
  };
  const engine::Json shipped = engine::ToJson(KelConfig::Shipped());
  ASSERT_FALSE(KelConfig::Shipped().rewards[0].levelEnds.packs.empty());
  for (const Case& c : cases) {
    ASSERT_TRUE(KelConfig::SetData(c.text)) << c.text;
    engine::Json expected = shipped;
    for (const auto& [pointer, value] : c.changes) {
      ASSERT_TRUE(expected.contains(engine::Json::json_pointer(pointer))) << pointer;
      expected[engine::Json::json_pointer(pointer)] = value;
    }
    EXPECT_EQ(engine::ToJson(*KelConfig::DynamicData()), expected) << c.text;
    // The saved copy is the text's own members, so they stay over whatever a later build ships.
    EXPECT_EQ(Brimel::PlayerPrefsEx::GetString("KelConfig1", ""), engine::Json::parse(c.text).dump());
  }
  // The README's example leaves level 1 paying its gems and a new player their preset.
  ASSERT_TRUE(KelConfig::SetData(R"({"update":{"mode":0}})"));
  EXPECT_GT(KelConfig::Rewards()->levelEnds.packs[0].gems.x, 0);
  EXPECT_EQ(KelConfig::ProfilePreset()->gems, 50);
  EXPECT_GE(KelConfig::Difficulty()->rotationOffsets.size(), 5u);
}

TEST_F(KelConfigTest, GroupsPickTheirVariantModuloTheListLength) {
  ASSERT_TRUE(KelConfig::SetData(
      "\xEF\xBB\xBF{\"combo\":[{\"count\":1},{\"count\":2},{\"count\":3}],\"gameplay\":[{\"moveSpeed\":9}],"
      "\"future\":{\"ignored\":true}}"));
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 1}, {5, 3}, {-1, 3}};
  for (const auto& [group, count] : cases) {
    KelConfig::SetGroup(group);
    EXPECT_EQ(KelConfig::Group(), group);
    EXPECT_EQ(KelConfig::Combo()->count, count) << group;
    EXPECT_EQ(KelConfig::Combo()->minLevel, 4) << group;  // the shipped variant's, under each new one
    EXPECT_EQ(KelConfig::Gameplay()->moveSpeed, 9) << group;
  }
  EXPECT_EQ(engine::Prefs::GetInt("GlobalConfig.Group"), -1);
}

TEST_F(KelConfigTest, BrokenTextsAreRefusedAndChangeNothing) {
  ASSERT_TRUE(KelConfig::SetData(R"({"combo":[{"count":7}]})"));
  const std::string saved = Brimel::PlayerPrefsEx::GetString("KelConfig1", "");
  const std::string cases[] = {
      "{\"combo\":[{\"count\":8}]",            // cut short
      "",                                      // nothing
      "null",                                  // yields none
      "[{\"combo\":[]}]",                      // not an object
      "{\"combo\":[{\"count\":\"many\"}]}",    // wrong type
      "{\"combo\":{\"count\":8}}",             // a record where a list belongs
      "{\"combo\":[]}",                        // no variant to pick
      "{\"update\":{\"mode\":\"\xFF\"}}",      // not UTF-8
      "{\"combo\":[{\"count\":3000000000}]}",  // out of range
      "{\"combo\":[{\"count\":1e10}]}",
      "{\"combo\":[{\"decreaseSpeedNormal\":1e39}]}",
      "{\"combo\":[{\"count\":1e400}]}",                                             // no double holds it
      "{\"combo\":[{\"count\":3}],\"gameplay\":[{\"moveSpeed\":\"fast\"}]}",         // one list broken
      "{\"combo\":[{\"count\":3},7]}",                                               // a variant not a record
      "{\"zz\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"a\":1}",  // too deep
  };
  for (const std::string& text : cases) {
    LogRecorder log;
    EXPECT_FALSE(KelConfig::SetData(text)) << text;
    EXPECT_TRUE(log.HasError("KelConfig.SetData: ")) << text;
    EXPECT_EQ(KelConfig::Combo()->count, 7) << text;
    EXPECT_EQ(Brimel::PlayerPrefsEx::GetString("KelConfig1", ""), saved);
  }
}

// The ad places, the gameplay and the screens hold their records for as long as they run; a remote
// configuration may land at any moment.
TEST_F(KelConfigTest, ARecordTakenBeforeALateConfigurationStaysWholeAndAskingAgainGivesTheNewOne) {
  ASSERT_TRUE(KelConfig::SetData(
      R"({"update":{"mode":1},"advertises":[{"winInterest":{"name":"early-place","active":[true,false]}}],)"
      R"("difficulty":[{"rotationOffsets":[1,2,3]}],"combo":[{"count":3}],"profilePreset":[{"gems":5}]})"));
  // The accessors hand out records that stay alive as long as the caller holds them, even after
  // the configuration they came from has been replaced.
  const auto update = KelConfig::Update();
  const auto places = KelConfig::AdPlaces();
  const auto difficulty = KelConfig::Difficulty();
  const auto combo = KelConfig::Combo();
  const auto preset = KelConfig::ProfilePreset();
  // Index is progress made at run time and lives in the record itself, so it has to stay with the
  // held record and not move to a new one.
  places->winInterest.Index = 1;  // a show went through this place
  // Late texts, each replacing every list, and a new launch that forgets the configuration.
  for (int count : {20, 21, 22}) {
    ASSERT_TRUE(KelConfig::SetData(
        R"({"update":{"mode":2},"advertises":[{"winInterest":{"name":"late-place-with-a-longer-name"}}],)"
        R"("difficulty":[{"rotationOffsets":[9]}],"combo":[{"count":)" +
        std::to_string(count) + R"(}],"profilePreset":[{"gems":50}]})"));
  }
  NewLaunch();
  EXPECT_EQ(update->mode, Config::Update::Mode::Soft);
  EXPECT_EQ(places->winInterest.name, "early-place");
  EXPECT_EQ(places->winInterest.active, (std::vector<bool>{true, false}));
  // Index 1 meets the second slot, which is off, so both the pattern and the progress are still
  // those of the held record.
  EXPECT_FALSE(places->winInterest.IsActive());
  EXPECT_EQ(difficulty->rotationOffsets, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(combo->count, 3);
  EXPECT_EQ(preset->gems, 5);

  // After the new launch these values come from the saved copy of the last text, not from memory.
  EXPECT_EQ(KelConfig::Update()->mode, Config::Update::Mode::Force);
  EXPECT_EQ(KelConfig::AdPlaces()->winInterest.name, "late-place-with-a-longer-name");
  // The place in the new configuration starts its pattern from the beginning.
  EXPECT_EQ(KelConfig::AdPlaces()->winInterest.Index, 0);
  EXPECT_EQ(KelConfig::Difficulty()->rotationOffsets, std::vector<int>{9});
  EXPECT_EQ(KelConfig::Combo()->count, 22);
  EXPECT_EQ(KelConfig::ProfilePreset()->gems, 50);
}

TEST_F(KelConfigTest, ParseErrorsNameLineAndColumn) {
  Config::DynamicData data;
  std::string error;
  EXPECT_FALSE(KelConfig::Parse("{\n  \"combo\": [\n    {\"count\": 3,}\n  ]\n}", data, data, error));
  EXPECT_TRUE(error.starts_with("line 3, column 17: ")) << error;
  EXPECT_FALSE(KelConfig::Parse("{\"combo\":[{\"count\":\"x\"}]}", data, data, error));
  EXPECT_NE(error.find("count"), std::string::npos) << error;
}

TEST_F(KelConfigTest, RefusalsNameTheFieldAndTheLimit) {
  struct Case {
    std::string text, error;
  };
  const Case cases[] = {
      {R"({"combo":[{"count":1},{"count":3000000000}]})",
       "Kel.Config.DynamicData.combo[1].count: 3000000000 is out of range (-2147483648 to 2147483647)"},
      {R"({"gameplay":[{"envRotationSpeed":{"keys":[{"time":1e39}]}}]})",
       "Kel.Config.DynamicData.gameplay[0].envRotationSpeed.keys[0].time: 1e+39 is out of range for a float"},
      {R"({"update":{"mode":7}})", "Kel.Config.DynamicData.update.mode: 7 is not a Mode (Null|Soft|Force)"},
      {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}",
       "line 1, column 69: nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    Config::DynamicData data;
    std::string error;
    EXPECT_FALSE(KelConfig::Parse(c.text, data, data, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(KelConfigTest, TheSavedCopyServesTheNextLaunchBeforeAnyRemoteText) {
  ASSERT_TRUE(KelConfig::SetData(R"({"combo":[{"count":4}]})"));
  NewLaunch();
  EXPECT_EQ(KelConfig::Combo()->count, 4);
  EXPECT_EQ(KelConfig::Combo()->minLevel, 4);                      // the asset's
  EXPECT_GE(KelConfig::Difficulty()->rotationOffsets.size(), 5u);  // the asset's
}

TEST_F(KelConfigTest, AnUnusableSavedCopyIsIgnored) {
  // Stored before the configuration is first used, since the saved copy is read at that moment.
  // The text parses, but its empty list leaves no variant to pick.
  Brimel::PlayerPrefsEx::SetString("KelConfig1", R"({"combo":[]})");
  LogRecorder log;
  EXPECT_EQ(KelConfig::Combo()->count, 10);
  // A count of 10 is also the construction default, so this list is what proves that the asset
  // took over.
  EXPECT_GE(KelConfig::Difficulty()->rotationOffsets.size(), 5u);  // the asset's
  EXPECT_TRUE(log.HasError("saved configuration"));
}

TEST_F(KelConfigTest, ASavedCopyTooDeepOrOutOfRangeIsIgnored) {
  const std::string cases[] = {"{\"zz\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"a\":1}",
                               R"({"combo":[{"count":3000000000}]})"};
  for (const std::string& text : cases) {
    // Makes the configuration forget the text of the round before, so that the saved copy is read
    // again in each round.
    NewLaunch();
    Brimel::PlayerPrefsEx::SetString("KelConfig1", text);
    LogRecorder log;
    EXPECT_EQ(KelConfig::Combo()->count, 10);
    EXPECT_GE(KelConfig::Difficulty()->rotationOffsets.size(), 5u);  // the asset's
    // The first text is over 120000 characters long, so a failure message shows just its
    // beginning.
    EXPECT_TRUE(log.HasError("KelConfig")) << text.substr(0, 40);
  }
}

TEST(KelConfigVersionTest, AfterAVersionChangeTheEarlierSavedCopyIsNotUsed) {
  FakeDevice device;
  TestApp app{TestApp::Options{testing_support::Fixture("config")}};
  Brimel::PlayerPrefsEx::SetString("KelConfig1", R"({"combo":[{"count":99}]})");
  EXPECT_EQ(KelConfig::Instance().version, 2);
  EXPECT_EQ(KelConfig::Combo()->count, 12);
  ASSERT_TRUE(KelConfig::SetData(R"({"combo":[{"count":5}]})"));
  EXPECT_NE(Brimel::PlayerPrefsEx::GetString("KelConfig2", "").find("\"count\":5"), std::string::npos);
}

TEST(KelConfigAssetTest, AnAssetListWithoutAVariantServesTheDefaults) {
  const std::string resources = testing_support::MakeTempDir("ringfall-config-asset");
  std::filesystem::copy(testing_support::Fixture("config"), resources,
                        std::filesystem::copy_options::recursive);
  const std::string path = resources + "/Configs/KelConfig.json";
  engine::Json asset = engine::Json::parse(*engine::Files::ReadText(path));
  asset["dynamicData"]["dailyReward"] = engine::Json::array();
  ASSERT_TRUE(engine::Files::WriteAtomic(path, asset.dump()));
  {
    FakeDevice device;
    TestApp app{TestApp::Options{resources}};
    LogRecorder log;
    EXPECT_EQ(KelConfig::DailyReward()->interval, 86400);
    EXPECT_TRUE(log.HasError("the asset's 'dailyReward' holds no variant"));
    EXPECT_FALSE(log.HasError("saved configuration"));  // there is none yet
    EXPECT_EQ(KelConfig::Combo()->count, 12);           // the other lists are the asset's
  }
  testing_support::RemoveDir(resources);
}

// A copy of the config fixture whose asset a test edits, as a new build of the game would ship it.
class KelConfigShippedTest : public ::testing::Test {
 protected:
  KelConfigShippedTest() {
    std::filesystem::copy(testing_support::Fixture("config"), resources,
                          std::filesystem::copy_options::recursive);
  }
  ~KelConfigShippedTest() override {
    app.reset();  // the launch ends, and forgets what it loaded
    testing_support::RemoveDir(dataDir);
    testing_support::RemoveDir(resources);
  }
  // Edits the asset's dynamic data, then starts the game on it.
  void Ship(const std::function<void(engine::Json&)>& edit) {
    const std::string path = resources + "/Configs/KelConfig.json";
    engine::Json asset = engine::Json::parse(*engine::Files::ReadText(path));
    edit(asset["dynamicData"]);
    ASSERT_TRUE(engine::Files::WriteAtomic(path, asset.dump()));
    app.reset();  // a new launch on the same data folder
    app = std::make_unique<TestApp>(TestApp::Options{resources, dataDir, true});
  }

  FakeDevice device;
  const std::string resources = testing_support::MakeTempDir("ringfall-config-shipped");
  const std::string dataDir = testing_support::MakeTempDir("ringfall-config-data");
  std::unique_ptr<TestApp> app;
};

// The saved copy holds what the remote text said, not the shipped values around it: a later build that
// ships other values has them in force at once, before any remote text arrives.
TEST_F(KelConfigShippedTest, AfterANewBuildTheSavedCopyKeepsOnlyWhatTheRemoteTextSaid) {
  Ship([](engine::Json&) {});
  ASSERT_TRUE(KelConfig::SetData(R"({"combo":[{"count":4}]})"));
  Ship([](engine::Json& data) {
    data["combo"][0]["minLevel"] = 3;
    data["gameplay"][0]["moveSpeed"] = 21;
  });
  EXPECT_EQ(KelConfig::Combo()->count, 4);
  EXPECT_EQ(KelConfig::Combo()->minLevel, 3);
  EXPECT_EQ(KelConfig::Gameplay()->moveSpeed, 21);
  // A saved copy that lacks members (one written by hand, or by an older build) is read the same way.
  Brimel::PlayerPrefsEx::SetString("KelConfig2", R"({"gameplay":[{"leniencyDuration":0.25}]})");
  Ship([](engine::Json&) {});
  EXPECT_FLOAT_EQ(KelConfig::Gameplay()->leniencyDuration, 0.25f);
  EXPECT_EQ(KelConfig::Gameplay()->moveSpeed, 21);
  EXPECT_EQ(KelConfig::Combo()->count, 12);  // the fixture asset's
}

// A text's list sets the number of variants; its variant i is written over the one that group i gets
// from the shipped list.
TEST_F(KelConfigShippedTest, EachVariantOfATextIsWrittenOverTheShippedVariantOfItsGroup) {
  Ship([](engine::Json& data) {
    data["combo"] = engine::Json::parse(R"([{"minLevel":1,"count":11},{"minLevel":2,"count":12}])");
  });
  ASSERT_TRUE(KelConfig::SetData(R"({"combo":[{"count":1},{"decreaseSpeedNormal":2},{"count":3}]})"));
  const auto data = KelConfig::DynamicData();
  ASSERT_EQ(data->combo.size(), 3u);
  const std::tuple<int, int, float> expected[] = {{1, 1, 1.0f}, {2, 12, 2.0f}, {1, 3, 1.0f}};
  for (size_t i = 0; i < 3; ++i) {
    const Config::Combo& c = data->combo[i];
    EXPECT_EQ(std::make_tuple(c.minLevel, c.count, c.decreaseSpeedNormal), expected[i]) << i;
  }
  // One variant in the text: every group gets it, over the first shipped variant.
  ASSERT_TRUE(KelConfig::SetData(R"({"combo":[{"count":5}]})"));
  for (int group : {0, 1, 2}) {
    KelConfig::SetGroup(group);
    EXPECT_EQ(std::make_pair(KelConfig::Combo()->minLevel, KelConfig::Combo()->count), std::make_pair(1, 5));
  }
}

TEST_F(KelConfigTest, DebugModeFollowsThePreferenceAndSwitchesTheConsole) {
  std::vector<bool> switched;
  KelConfig::debugConsoleSwitch = [&](bool on) { switched.push_back(on); };
  // The value 2 counts as on as well, although SetDebugMode itself writes 1 or 0.
  engine::Prefs::SetInt("GlobalConfigs.DebugMode", 2);
  EXPECT_TRUE(KelConfig::DebugMode());
  KelConfig::Instance();  // first use with debug mode on opens the console
  EXPECT_EQ(switched, std::vector<bool>{true});
  // Writing the preference directly changes what DebugMode returns but doesn't call the switch,
  // which is why the list below has no entry for it.
  engine::Prefs::SetInt("GlobalConfigs.DebugMode", 0);
  EXPECT_FALSE(KelConfig::DebugMode());
  KelConfig::SetDebugMode(true);
  EXPECT_EQ(engine::Prefs::GetInt("GlobalConfigs.DebugMode"), 1);
  KelConfig::SetDebugMode(false);
  EXPECT_EQ(engine::Prefs::GetInt("GlobalConfigs.DebugMode"), 0);
  // The first entry comes from the first use of the configuration, the other two from the calls to
  // SetDebugMode.
  EXPECT_EQ(switched, (std::vector<bool>{true, true, false}));
  // The switch is static and refers to a local of this test, so it must not outlive it.
  KelConfig::debugConsoleSwitch = nullptr;
}

// Runs the command line program, fills in what it printed and returns its exit status.
int RunCli(const std::string& arguments, std::string& output) {
  const testing_support::ProgramRun run = testing_support::RunProgram("ringfall-cli", arguments);
  output = run.output;
  return run.status;
}

TEST(ConfigCheckTest, PrintsTheGroupsVariantsOrTheParseError) {
  const std::string folder = testing_support::MakeTempDir("ringfall-config-check");
  const std::string good = folder + "/good.txt", bad = folder + "/bad.txt";
  ASSERT_TRUE(engine::Files::WriteAtomic(good, "\xEF\xBB\xBF{\"combo\":[{\"count\":1},{\"count\":2}]}"));
  ASSERT_TRUE(engine::Files::WriteAtomic(bad, "{\n\"combo\": [1,\n}"));
  std::string output;
  ASSERT_EQ(RunCli("config check " + good + " --group 3", output), 0) << output;
  const engine::Json json = engine::Json::parse(output);
  EXPECT_EQ(json["combo"]["count"], 2);
  EXPECT_EQ(json["combo"]["minLevel"], 4);  // read over the shipped configuration, as the game does
  EXPECT_EQ(json["profilePreset"]["gems"], 50);
  EXPECT_EQ(json["gameplay"]["moveSpeed"], 15);
  EXPECT_NE(output.find("\n  \"combo\": {"), std::string::npos);  // indented
  EXPECT_EQ(RunCli("config check " + bad, output), 1);
  EXPECT_NE(output.find("line 3, column 1"), std::string::npos) << output;
  // Nesting that would overflow the stack of a recursive reader is refused before it is built.
  const std::string deep = folder + "/deep.json";
  ASSERT_TRUE(engine::Files::WriteAtomic(
      deep, "{\"zz\":" + std::string(60000, '[') + std::string(60000, ']') + ",\"a\":1}\n"));
  EXPECT_EQ(RunCli("config check " + deep, output), 1) << output;
  EXPECT_NE(output.find(deep + ": line 1, column 70: nested deeper than 64 levels"), std::string::npos)
      << output;
  testing_support::RemoveDir(folder);
}

}  // namespace

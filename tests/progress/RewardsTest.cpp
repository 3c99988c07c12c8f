// Reward rolls: fixed packs, the fallback to gems, empty tickets, over-full bags, later packs
// overwriting earlier ones, and the hero and boost picks among what the player does not own.
#include <gtest/gtest.h>

#include <set>

#include "config/KelFactory.h"
#include "platform/core/Random.h"
#include "progress/Profile.h"
#include "progress/Rewards.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Kel::Profile;
using Kel::Rewards;
using Kel::Config::RewardData;
using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::LogRecorder;
using testing_support::TestApp;

namespace {

// Builds small reward tables with Pack and Table, rolls them through Rewards::GetResult and checks
// which fields of the result were filled. A roll depends on two pieces of shared state besides the
// table: the random generator, which the fixture seeds, and the owned heroes and boosts in
// Profile::data, which it empties. Tests of a certain outcome use chances of 0 or 100; the others
// roll hundreds of times and check the spread.
constexpr const char* kOverfull = "The sum of, each Pack chance Percents, should not exceed 100";

// The levels fixture has heroes at positions 0..2 and boosts at 0..1.
struct RewardsTest : ::testing::Test {
  FakeDevice device;
  TestApp app{TestApp::Options{Fixture("levels")}};
  // Runs after the app is up, so nothing its start drew or loaded affects the rolls.
  RewardsTest() {
    engine::Random::InitState(12345);
    Profile::data = {};
  }
};

// In gems and keys, x is the chance in percent and y to z the range of the amount, so {100, 5, 5}
// always gives 5. The hole chance is the one that yields a boost.
RewardData::Pack Pack(glm::ivec3 gems, glm::ivec3 keys = {0, 0, 0}, int hero = 0, int hole = 0) {
  RewardData::Pack pack;
  pack.gems = gems;
  pack.keys = keys;
  pack.chanceHero = hero;
  pack.chanceHole = hole;
  return pack;
}

RewardData Table(std::vector<RewardData::Pack> packs) {
  RewardData data;
  data.packs = std::move(packs);
  return data;
}

TEST_F(RewardsTest, ACertainPackGivesItsExactAmount) {
  const RewardData table = Table({Pack({100, 5, 5})});
  for (int i = 0; i < 50; ++i) {
    const Rewards::Result r = Rewards::GetResult(table);
    EXPECT_EQ(r.gems, 5);
    EXPECT_EQ(r.keys + r.hero + r.boost, 0);
  }
}

TEST_F(RewardsTest, AmountsCoverTheirRangeBothEndsIncluded) {
  const RewardData table = Table({Pack({0, 0, 0}, {100, 1, 3})});
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) seen.insert(Rewards::GetResult(table).keys);
  // Comparing whole sets also catches a roll without keys, which would add 0, and any amount above
  // 3.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(RewardsTest, AHeroTicketWithEveryHeroOwnedFallsBackToTheGemRange) {
  Profile::data.heros = {0, 1, 2};
  const RewardData table = Table({Pack({0, 4, 4}, {0, 0, 0}, 100)});  // no gem chance, a gem range
  for (int i = 0; i < 20; ++i) {
    const Rewards::Result r = Rewards::GetResult(table);
    EXPECT_EQ(r.hero, 0);
    EXPECT_EQ(r.gems, 4);
  }
}

TEST_F(RewardsTest, AnEmptyTicketGivesNothingAndNoFallback) {
  // With no chance set, all tickets are empty. The range of 5 must not be paid out, since the
  // fallback belongs to a drawn hero ticket.
  const Rewards::Result r = Rewards::GetResult(Table({Pack({0, 5, 5})}));
  EXPECT_FALSE(r.Exist());
  EXPECT_FALSE(Rewards::GetResult(Table({})).Exist());
}

TEST_F(RewardsTest, AnOverfullBagIsReportedAndHasNoEmptyTickets) {
  LogRecorder log;
  const RewardData table = Table({Pack({50, 2, 2}, {60, 1, 1})});  // 110 tickets
  int keys = 0, gems = 0;
  for (int i = 0; i < 200; ++i) {
    const Rewards::Result r = Rewards::GetResult(table);
    ASSERT_TRUE(r.Exist());
    keys += r.keys > 0;
    gems += r.gems > 0;
  }
  EXPECT_EQ(log.CountExactly(kOverfull), 200u);  // once per roll of the pack
  // Of 110 tickets 60 are keys, so about 109 of 200 rolls give keys and 91 give gems; the bounds
  // leave room for chance.
  EXPECT_GT(keys, 80);
  EXPECT_GT(gems, 60);
  EXPECT_TRUE(log.HasError(kOverfull));
}

TEST_F(RewardsTest, ABagOfExactly100IsNotReported) {
  LogRecorder log;
  (void)Rewards::GetResult(Table({Pack({40, 1, 1}, {60, 1, 1})}));
  EXPECT_FALSE(log.HasLine(kOverfull));
}

TEST_F(RewardsTest, LaterPacksOverwriteEarlierOnes) {
  const Rewards::Result r = Rewards::GetResult(Table({Pack({100, 3, 3}), Pack({100, 8, 8})}));
  // Replaced, not summed: 8 rather than 11.
  EXPECT_EQ(r.gems, 8);
  // A later pack that draws nothing leaves the earlier value.
  EXPECT_EQ(Rewards::GetResult(Table({Pack({100, 3, 3}), Pack({0, 9, 9})})).gems, 3);
}

TEST_F(RewardsTest, HeroesAndBoostsAreDrawnAmongThoseNotOwned) {
  // Leaves only hero 1 and boost 1 free, so the random pick has a single possible answer.
  Profile::data.heros = {0, 2};
  Profile::data.boosts = {0};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Rewards::GetHero(), 1);
    EXPECT_EQ(Rewards::GetHole(), 1);
  }
  const RewardData heroTable = Table({Pack({0, 0, 0}, {0, 0, 0}, 100)});
  EXPECT_EQ(Rewards::GetResult(heroTable).hero, 1);
  const RewardData holeTable = Table({Pack({0, 0, 0}, {0, 0, 0}, 0, 100)});
  EXPECT_EQ(Rewards::GetResult(holeTable).boost, 1);
  Profile::data.boosts = {0, 1};
  // With every boost owned the pick returns 0.
  EXPECT_EQ(Rewards::GetHole(), 0);
}

// A negative amount counts as nothing, just like zero.
TEST(RewardsResultTest, ExistsWhenAnyFieldIsAboveZero) {
  struct Case {
    Rewards::Result result;
    bool exists;
  } cases[] = {
      {{0, 0, 0, 0}, false}, {{-1, 0, 0, 0}, false}, {{1, 0, 0, 0}, true},
      {{0, 1, 0, 0}, true},  {{0, 0, 1, 0}, true},   {{0, 0, 0, 1}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.Exist(), c.exists);
}

}  // namespace

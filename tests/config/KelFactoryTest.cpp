// The content factory on the levels fixture: kept and queried lists, lookups by id and by position,
// the fallback to id 0, the seeded colour choice, the factory's own asset and the reward templates.
#include <gtest/gtest.h>

#include "config/KelFactory.h"
#include "config/LevelColorConfig.h"
#include "config/LevelConfig.h"
#include "config/SegmentConfig.h"
#include "config/ThemeConfig.h"
#include "platform/assets/Material.h"
#include "platform/assets/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Brimel::ResourceEx;
using Kel::KelFactory;
using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::TestApp;

namespace {

// Checks how the factory turns ids, positions, themes and seeds into content, on the catalog of
// the levels fixture. The members are built in the order written, so the parent object is created
// while the app already stands, and every TEST_F gets a fresh set of them. Clones go under that
// parent, while lookups return the template or config itself. Two tests empty the shared catalog
// for a while and put it back before they end, which separates the lists kept after their first
// use from those queried on each call.
struct KelFactoryTest : ::testing::Test {
  FakeDevice device;
  TestApp app{TestApp::Options{Fixture("levels")}};
  engine::GameObject* parent = engine::GameObject::Create("Parent");
};

std::vector<std::string> Names(const std::vector<KelFactory::File>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.name);
  return names;
}

TEST_F(KelFactoryTest, ListsAreInIdOrder) {
  EXPECT_EQ(Names(KelFactory::Heros::All()), (std::vector<std::string>{"Hero_0", "Hero_2", "Hero_5"}));
  EXPECT_EQ(Names(KelFactory::Boosts::All()), (std::vector<std::string>{"Boost_0", "Boost_1"}));
  EXPECT_EQ(Names(KelFactory::Themes::All()), (std::vector<std::string>{"Theme_0", "Theme_1", "Theme_2"}));
  EXPECT_EQ(Names(KelFactory::Levels::LevelsConfig::All()), (std::vector<std::string>{"Level_0", "Level_1"}));
  EXPECT_EQ(KelFactory::Levels::LevelsColor::All().size(), 4u);
  EXPECT_EQ(Names(KelFactory::Obstacles::GetFilesByTheme(0)),
            (std::vector<std::string>{"Obstacle_0_Plain", "Obstacle_1_Spiky"}));
  EXPECT_EQ(Names(KelFactory::Segments::GetFilesByDifficulty(0, 1)),
            (std::vector<std::string>{"Segment_0", "Segment_1", "Segment_2"}));
  // No segment of theme 0 has difficulty 6, and the answer is an empty list rather than that of
  // another difficulty.
  EXPECT_TRUE(KelFactory::Segments::GetFilesByDifficulty(0, 6).empty());
}

TEST_F(KelFactoryTest, KeptListsStayWhileQueriedListsFollowTheCatalog) {
  // This call fills the kept list. Without it the first use would come after the catalog is
  // emptied, and the list would be empty too.
  const size_t themes = KelFactory::Themes::All().size();
  auto& catalog = ResourceEx::Instance().files;
  // The catalog is held by reference and this is a full copy, so clearing the one leaves the other
  // whole for putting back.
  const auto saved = catalog;
  catalog.clear();
  EXPECT_EQ(KelFactory::Themes::All().size(), themes);             // kept
  EXPECT_TRUE(KelFactory::Obstacles::GetFilesByTheme(0).empty());  // queried again
  EXPECT_TRUE(KelFactory::Segments::GetFilesByDifficulty(0, 1).empty());
  // With no files there is no position to take, so Get returns none instead of reducing the
  // position modulo a count of 0.
  EXPECT_FALSE(KelFactory::Obstacles::Get(0, 0));
  EXPECT_FALSE(KelFactory::Segments::Get(0, 1, 0));
  catalog = saved;
}

TEST_F(KelFactoryTest, AnEmptyListIsQueriedAgainAtTheNextUse) {
  auto& catalog = ResourceEx::Instance().files;
  const auto saved = catalog;
  catalog.clear();
  // This must be the first use of the hero list in the test: a list filled earlier would be kept
  // and hide the emptied catalog.
  EXPECT_TRUE(KelFactory::Heros::All().empty());
  EXPECT_FALSE(KelFactory::Heros::Exist(0));
  catalog = saved;
  // The empty result was not kept, so this use queries the restored catalog and finds all three
  // heroes.
  EXPECT_EQ(KelFactory::Heros::All().size(), 3u);
  EXPECT_TRUE(KelFactory::Heros::Exist(0));
}

TEST_F(KelFactoryTest, HeroesAndBoostsGoById) {
  struct Case {
    int id;
    bool exists;
  } cases[] = {{0, true}, {1, false}, {2, true}, {5, true}, {999, false}};
  // The ids have gaps: 1 lies between two heroes that exist and must still be absent, which a
  // lookup by position would get wrong. Get returns null for it, where Create falls back to id 0.
  for (const Case& c : cases) {
    EXPECT_EQ(KelFactory::Heros::Exist(c.id), c.exists) << c.id;
    engine::GameObject* hero = KelFactory::Heros::Get(c.id);
    EXPECT_EQ(hero != nullptr, c.exists) << c.id;
    if (hero) {
      EXPECT_EQ(hero->name, "Hero_" + std::to_string(c.id));
    }
  }
  EXPECT_TRUE(KelFactory::Boosts::Exist(1));
  EXPECT_FALSE(KelFactory::Boosts::Exist(2));
}

TEST_F(KelFactoryTest, CreatingAnUnknownHeroOrBoostClonesId0) {
  engine::GameObject* hero = KelFactory::Heros::Create(parent->transform, 999);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->name, "Hero_0");
  EXPECT_EQ(hero->transform->Parent(), parent->transform);
  // The half unit of height is a local position, so it has to come through the clone's move under
  // its new parent.
  EXPECT_EQ(hero->transform->LocalPosition(), glm::vec3(0, 0.5f, 0));
  EXPECT_NE(hero, KelFactory::Heros::Get(0));  // a clone, not the template
  EXPECT_EQ(KelFactory::Heros::Create(parent->transform, 5)->name, "Hero_5");
  EXPECT_EQ(KelFactory::Boosts::Create(parent->transform, 7)->name, "Boost_0");
}

TEST_F(KelFactoryTest, ThemesDesignedLevelsAndSegmentsGoByPosition) {
  // Themes.Get(7) with three themes is the theme at position 1; its factor tells which it is.
  EXPECT_EQ(KelFactory::Themes::Get(7)->envRotationSpeedFactor, 1.5f);
  // With three themes, 2 modulo 3 stays 2, so a position inside the list is taken as it is.
  EXPECT_EQ(KelFactory::Themes::Get(2)->envRotationSpeedFactor, 0.5f);
  // Designed levels: Exist by id, Get by position (12 modulo 2 is level 0, which names theme 1).
  EXPECT_TRUE(KelFactory::Levels::LevelsConfig::Exist(1));
  EXPECT_FALSE(KelFactory::Levels::LevelsConfig::Exist(12));
  EXPECT_EQ(KelFactory::Levels::LevelsConfig::Get(12)->theme, 1);
  EXPECT_EQ(KelFactory::Levels::LevelsConfig::Get(1)->rotationOffset, 7.5f);
  // Segments.Get(0, 1, 10) with three segments is the one at position 1 (the only one with two packs).
  const auto segment = KelFactory::Segments::Get(0, 1, 10);
  ASSERT_TRUE(segment);
  EXPECT_EQ(segment->packs.size(), 2u);
  // Theme 0 has two obstacles, so position 3 becomes 3 modulo 2 = 1, the second in id order.
  EXPECT_EQ(KelFactory::Obstacles::Get(0, 3)->name, "Obstacle_1_Spiky");
  // Only the position wraps round. An unknown theme has no files and gives none, here and for the
  // segments below.
  EXPECT_FALSE(KelFactory::Obstacles::Get(7, 0));
  EXPECT_FALSE(KelFactory::Segments::Get(7, 1, 0));
}

TEST_F(KelFactoryTest, ColourSetsComeFromASeededShuffle) {
  // Written out: the colour set of a level is part of how the level looks to every player. Even seeds
  // take sets at even positions (#E83B5C, #5B4BD8), odd seeds at odd ones.
  const char* expected[] = {"#E83B5C", "#35C9C1", "#5B4BD8", "#F2B134", "#E83B5C", "#F2B134"};
  const engine::Color colors[] = {engine::Color::Hex(0xE83B5C), engine::Color::Hex(0x35C9C1),
                                  engine::Color::Hex(0x5B4BD8), engine::Color::Hex(0xF2B134)};
  // Turns a colour back into its text so that a failure prints readable values. Both arrays must
  // keep the same order, since the index found in one is used in the other; a colour outside the
  // four gives "?", which equals no expected entry.
  auto hexOf = [&](const engine::Color& c) -> std::string {
    const char* names[] = {"#E83B5C", "#35C9C1", "#5B4BD8", "#F2B134"};
    for (int i = 0; i < 4; ++i)
      if (colors[i] == c) return names[i];
    return "?";
  };
  for (int seed = 0; seed < 6; ++seed) {
    const auto set = KelFactory::Levels::LevelsColor::Get(seed);
    // Stops the test here on an empty result, as the next line reads through it.
    ASSERT_TRUE(set);
    EXPECT_EQ(hexOf(set->uiColor), expected[seed]) << seed;
    // Asking again with the same seed must give the same set, so no draw may depend on the calls
    // made before it.
    EXPECT_EQ(KelFactory::Levels::LevelsColor::Get(seed), set) << seed;
  }
}

TEST_F(KelFactoryTest, TheFactoryAssetHoldsTheSoundsAndMaterials) {
  const KelFactory::SoundEffects& sounds = KelFactory::Sounds();
  EXPECT_EQ(sounds.breakingPitchBound, glm::vec2(0.9f, 1.6f));
  EXPECT_EQ(sounds.levelEndGem.delay, 0.4f);
  EXPECT_EQ(sounds.levelEndKey.delay, 0.0f);
  // A sound without a clip reads as none, and the rest of the asset is still usable.
  EXPECT_FALSE(sounds.win);
  const KelFactory::LevelMaterials& materials = KelFactory::Levels::Materials();
  for (const auto& m : {materials.center, materials.deathZonePart, materials.breakablePart, materials.skyBox})
    EXPECT_TRUE(m);
  // Two loaded materials could still be one and the same, which would make deadly and breakable
  // parts look alike.
  EXPECT_NE(materials.deathZonePart, materials.breakablePart);
}

TEST_F(KelFactoryTest, SoundsStartWithTheirDefaults) {
  // Built directly, without loading the asset. The default bounds of 1 to 1.5 differ from the
  // fixture's 0.9 to 1.6, so the test above cannot pass on defaults alone.
  const KelFactory::SoundEffects sounds;
  EXPECT_EQ(sounds.breakingPitchBound, glm::vec2(1, 1.5f));
  EXPECT_EQ(sounds.levelEndEmpty.delay, 0.0f);
}

TEST_F(KelFactoryTest, RewardTemplatesAreClonedOrReportedMissing) {
  engine::Transform* pack = KelFactory::Rewards::CreateGemPack(parent->transform);
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->gameObject->name, "GemPack");
  EXPECT_EQ(pack->Parent(), parent->transform);
  EXPECT_TRUE(KelFactory::Rewards::CreateEmpty(parent->transform));
  EXPECT_FALSE(KelFactory::Rewards::CreateKey(parent->transform));  // the fixture has no key

  engine::GameObject* gem = KelFactory::Rewards::CreateGems(parent->transform);
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->layer, engine::Layers::NameToLayer("Gem"));
  EXPECT_EQ(gem->transform->LocalScale(), glm::vec3(0.3f));
  // Loads the template by the factory's own path to look at its root: the layer has to be on the
  // template as well as on the clone.
  auto gemTemplate = app.Resources().Load<engine::Prefab>(KelFactory::kGem);
  EXPECT_EQ(gemTemplate->Root()->layer, gem->layer);  // later clones inherit it
}

TEST_F(KelFactoryTest, TheEndObstacleAndCylinderKeepTheirNamesAndPose) {
  engine::GameObject* end = KelFactory::Obstacles::CreateEnd(parent->transform);
  ASSERT_TRUE(end);
  EXPECT_EQ(end->name, "LevelEnd");
  EXPECT_EQ(end->transform->Parent(), parent->transform);
  engine::Transform* cylinder = KelFactory::Levels::CreateCenteralCylinder(parent->transform);
  ASSERT_TRUE(cylinder);
  EXPECT_EQ(cylinder->LocalScale(), glm::vec3(0.6f, 1, 0.6f));
}

// The paths are built from the numbers alone, so this needs neither the fixture nor an app.
TEST(KelFactoryPathsTest, NumbersAreWrittenWithoutPadding) {
  EXPECT_EQ(KelFactory::ObstaclesFolder(2), "Game/Segments/Theme_2/Prefabs/");
  EXPECT_EQ(KelFactory::SegmentsFolder(12, 3), "Game/Segments/Theme_12/Difficulty_3/");
}

}  // namespace

namespace {

// The app is made without the fixture option, so these are the game's own resources. An entry left
// empty there fails here, although the fixture's asset may leave out a sound such as the win.
TEST(KelFactoryShippedTest, TheShippedAssetNamesEverySoundAndMaterial) {
  FakeDevice device;
  TestApp app;
  const KelFactory::SoundEffects& s = KelFactory::Sounds();
  for (const auto& clip :
       {s.buttonClick, s.start, s.win, s.lose, s.contact, s.ballExplosion, s.breakingMortal,
        s.breakingNotMortal, s.leniency, s.startCombo, s.endCombo, s.unlockHero, s.unlockChest, s.getGems,
        s.levelEndChestOpen, s.levelEndGem.audioClip, s.levelEndKey.audioClip, s.levelEndEmpty.audioClip})
    EXPECT_TRUE(clip);
  // The player has to hear which kind of part broke, so the two clips must not be the same one.
  EXPECT_NE(s.breakingMortal, s.breakingNotMortal);
  const KelFactory::LevelMaterials& m = KelFactory::Levels::Materials();
  for (const auto& material : {m.center, m.deathZonePart, m.breakablePart, m.skyBox}) EXPECT_TRUE(material);
}

}  // namespace

// Catalog queries: folder matching, id order, lookups by id and loading through the catalog.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ResourceEx.h"
#include "platform/reflect/Fields.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Brimel::ResourceEx;
using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::TestApp;

namespace {

// Checks the catalog from the bottom up: first the rule that matches a folder, then the sorted
// listings built on it, then loading assets through them. The small asset type carries a single
// label, which in the fixture repeats the asset's own path, so a loaded item tells which file it
// came from. Listings are compared as paths, because they can name files that fail to load.
class TestItem : public engine::Asset {
  ENGINE_ASSET(TestItem, engine::Asset)

 public:
  std::string label;
};

ENGINE_DEFINE_TYPE(TestItem, "TestItem") {
  // Registers the field under its name in the data; without this the label would stay empty and
  // the comparisons below would fail.
  type.Field("label", &TestItem::label);
}

std::vector<std::string> Paths(const std::vector<ResourceEx::File>& files) {
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(f.path);
  return paths;
}

struct ResourceExTest : ::testing::Test {
  FakeDevice device;
  TestApp app{TestApp::Options{Fixture("config")}};
};

// With subfolders the text is a prefix compared without regard to case, so an empty one matches
// every path. Without them the whole folder must be equal, case included. A null path matches
// nothing, not even the empty prefix.
TEST_F(ResourceExTest, IsSimilarPath) {
  const std::string path = "Game/Heros/Deep/";
  struct Case {
    const std::string* path;
    std::string str;
    bool subfolders, expected;
  } cases[] = {
      {nullptr, "", true, false},
      {&path, "", true, true},
      {&path, "game/heros/", true, true},
      {&path, "Game/Heros/", false, false},
      {&path, "Game/Heros/Deep/", false, true},
      {&path, "game/heros/deep/", false, false},
      {&path, "Game/Heros/Deep/More/", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResourceEx::IsSimilarPath(c.path, c.str, c.subfolders), c.expected) << c.str << c.subfolders;
}

TEST_F(ResourceExTest, LoadAllSortsByIdAndNormalizesTheFolder) {
  const std::vector<std::string> expected = {"Game/Heros/Hero_1", "Game/Heros/Hero_3", "Game/Heros/Hero_3b",
                                             "Game/Heros/Hero_5", "Game/Heros/Missing_9"};
  EXPECT_EQ(Paths(ResourceEx::LoadAll("Game/Heros", false)), expected);
  EXPECT_EQ(Paths(ResourceEx::LoadAll("Game/Heros/", false)), expected);
}

TEST_F(ResourceExTest, SubfoldersIgnoreCaseAndIncludeDeeperFoldersButNotNeighbours) {
  // The order is by id across folders, so Hero_7 from Deep comes before Missing_9. Hero_4 appears
  // only here because its folder is spelled with a small h, and HerosExtra stays out although its
  // name begins the same way.
  const auto paths = Paths(ResourceEx::LoadAll("game/heros", true));
  EXPECT_EQ(paths, (std::vector<std::string>{"Game/Heros/Hero_1", "Game/Heros/Hero_3", "Game/Heros/Hero_3b",
                                             "Game/heros/Hero_4", "Game/Heros/Hero_5",
                                             "Game/Heros/Deep/Hero_7", "Game/Heros/Missing_9"}));
  // Without subfolders case counts, so the same spelling finds nothing.
  EXPECT_TRUE(ResourceEx::LoadAll("game/heros", false).empty());
}

TEST_F(ResourceExTest, TheMatchIsAskedOnlyAboutFilesOfTheFolder) {
  std::vector<std::string> asked;
  const auto files = ResourceEx::LoadAll("Game/Heros/", false, [&](const ResourceEx::File& f) {
    asked.push_back(f.path);
    return f.Id() > 2;
  });
  // The folder holds five files and each is asked about once; those in Deep never reach the match.
  // Hero_1 is then turned down, as 1 > 2 is false.
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_EQ(files.front().path, "Game/Heros/Hero_3");
}

TEST_F(ResourceExTest, LoadByFolderAndIdTakesTheFirstInCatalogOrder) {
  auto three = ResourceEx::Load<TestItem>("Game/Heros", 3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->label, "Game/Heros/Hero_3");
  EXPECT_EQ(ResourceEx::Load<TestItem>("Game/Heros", 7), nullptr);  // lies in a subfolder
  EXPECT_EQ(ResourceEx::Load<TestItem>("Game/Heros/Deep", 7)->label, "Game/Heros/Deep/Hero_7");
  EXPECT_EQ(ResourceEx::Load<TestItem>("Game/Heros", 42), nullptr);
  // This overload takes the full path of one asset and no id.
  EXPECT_EQ(ResourceEx::Load<TestItem>("Game/HerosExtra/Hero_2")->label, "Game/HerosExtra/Hero_2");
}

TEST_F(ResourceExTest, LoadAllOfTypeSkipsWhatIsMissing) {
  // The recorder has to exist before the load, or the warning would go unseen.
  testing_support::LogRecorder log;
  const auto items = ResourceEx::LoadAll<TestItem>("Game/Heros", false, nullptr);
  std::vector<std::string> labels;
  for (const auto& item : items) labels.push_back(item->label);
  EXPECT_EQ(labels,
            (std::vector<std::string>{"Game/Heros/Hero_1", "Game/Heros/Hero_3", "Game/Heros/Hero_5"}));
  EXPECT_TRUE(log.HasWarning("Game/Heros/Missing_9"));
  EXPECT_TRUE(ResourceEx::LoadAll<TestItem>("Game/Nothing", true, nullptr).empty());
}

}  // namespace

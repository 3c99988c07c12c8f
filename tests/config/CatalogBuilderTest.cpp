// The catalog tool: ids and tags from names, the catalog of a tree, and the staleness check as CI runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "config/CatalogBuilder.h"
#include "platform/storage/Files.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"

using Brimel::CatalogBuilder;
namespace fs = std::filesystem;

namespace {

// A name is split at underscores. Parts made of digits become ids, and other parts become tags,
// except a leading word such as Hero, which gives neither. Empty parts are dropped, so "Hero__4_"
// yields just the id 4, and leading zeros don't count, so "007" is 7.
TEST(CatalogBuilderTest, NamesGiveIdsAndTags) {
  struct Case {
    std::string name;
    std::vector<int> ids;
    std::vector<std::string> tags;
  } cases[] = {
      {"Hero_3", {3}, {}},
      {"Theme_2_7", {2, 7}, {}},
      {"Obstacle_Fan_12_Hard", {12}, {"Fan", "Hard"}},
      {"Level_007", {7}, {}},
      {"Gem", {}, {}},
      {"12", {12}, {}},
      {"Hero_3x", {}, {"3x"}},
      {"Hero__4_", {4}, {}},
      {"Big_99999999999", {}, {"99999999999"}},  // does not fit an int: a tag, not an id
  };
  for (const Case& c : cases) {
    std::vector<int> ids;
    std::vector<std::string> tags;
    CatalogBuilder::ParseName(c.name, ids, tags);
    EXPECT_EQ(ids, c.ids) << c.name;
    EXPECT_EQ(tags, c.tags) << c.name;
  }
}

// Gives each test an empty resource tree in a temporary folder and removes it afterwards.
struct CatalogTreeTest : ::testing::Test {
  std::string root = testing_support::MakeTempDir("ringfall-catalog");
  ~CatalogTreeTest() override { testing_support::RemoveDir(root); }
  // The files hold an empty object, because the entries checked here come from paths and names,
  // not from contents.
  void Add(const std::string& path) { ASSERT_TRUE(engine::Files::WriteAtomic(root + "/" + path, "{}")); }
  // Runs the real command line program on the tree and returns its exit status, so the tests see
  // what a build script would see. The printed text is handed over only when asked for.
  int Cli(const std::string& arguments, std::string* output = nullptr) {
    const auto run = testing_support::RunProgram("ringfall-cli", "--resources " + root + " " + arguments);
    if (output) *output = run.output;
    return run.status;
  }
};

TEST_F(CatalogTreeTest, BuildsSortedEntriesOfFilesWithIds) {
  Add("Game/Heros/Hero_2_Gold.json");
  Add("Game/Heros/Hero_1.json");
  Add("Game/Sprites/Gem.json");
  Add("Top_5.json");
  const auto built = CatalogBuilder::Build(root);
  EXPECT_TRUE(built.errors.empty());
  const engine::Json json = engine::Json::parse(built.text);
  EXPECT_EQ(json["$type"], "ResourceEx");
  // Four files give two entries: Gem has no id, and Top_5 has one but lies directly in the root,
  // not under Game.
  ASSERT_EQ(json["files"].size(), 2u);
  // Hero_2_Gold was added first, so this order comes from sorting and not from the order of
  // creation.
  EXPECT_EQ(json["files"][0].dump(),
            R"({"path":"Game/Heros/Hero_1","dire":"Game/Heros/","name":"Hero_1","tags":[],"ids":[1]})");
  EXPECT_EQ(
      json["files"][1].dump(),
      R"({"path":"Game/Heros/Hero_2_Gold","dire":"Game/Heros/","name":"Hero_2_Gold","tags":["Gold"],"ids":[2]})");
}

TEST_F(CatalogTreeTest, SharedIdsInOneFolderAreAnError) {
  Add("Game/Heros/Hero_1.json");
  Add("Game/Heros/Ball_1.json");
  Add("Game/Boosts/Boost_1.json");
  const auto built = CatalogBuilder::Build(root);
  // Ids need to be unique within a folder only: Hero_1 and Ball_1 clash, while Boost_1 in another
  // folder may use 1 again.
  ASSERT_EQ(built.errors.size(), 1u);
  EXPECT_NE(built.errors[0].find("share the id 1"), std::string::npos);
}

TEST_F(CatalogTreeTest, TheCheckFailsOnAStaleCatalogAndNamesTheDifference) {
  Add("Game/Heros/Hero_1.json");
  std::string output;
  // A tree without a catalog counts as stale, too. The plain command then writes the catalog,
  // after which the same check passes.
  EXPECT_EQ(Cli("catalog --check", &output), 1);
  EXPECT_NE(output.find("missing"), std::string::npos);
  EXPECT_EQ(Cli("catalog"), 0);
  EXPECT_EQ(Cli("catalog --check"), 0);

  Add("Game/Heros/Hero_2.json");
  // One file comes and one goes, so the number of files is unchanged and only a comparison of the
  // entries can notice the difference.
  fs::remove(root + "/Game/Heros/Hero_1.json");
  EXPECT_EQ(Cli("catalog --check", &output), 1);
  EXPECT_NE(output.find("missing from the catalog: Game/Heros/Hero_2"), std::string::npos) << output;
  EXPECT_NE(output.find("no longer in the tree: Game/Heros/Hero_1"), std::string::npos) << output;
}

}  // namespace

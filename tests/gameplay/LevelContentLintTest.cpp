// The level-content lint rule: the levels fixture passes, and each fault made in a copy of it is one
// line naming the file or the missing piece.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "config/CatalogBuilder.h"
#include "platform/assets/ResourceLint.h"
#include "platform/storage/Files.h"
#include "support/TestApp.h"

namespace fs = std::filesystem;

namespace {

// Runs the resource lint on whole content trees and looks at the lines reported under one rule,
// whose name here is the key into the report. ContentProblems picks out those lines. ChangedTree
// makes a temporary copy of the levels fixture, lets a callback damage it, rebuilds the catalog
// and deletes the copy at the end of its scope. Write is what the callbacks use to add or replace
// a file. The fixtures themselves are only read, so the tests do not depend on their order.
constexpr const char* kRule = "level content is complete";

std::vector<std::string> ContentProblems(const std::string& root) {
  const engine::ResourceLint::Report report = engine::ResourceLint::Check(root);
  // A rule without an entry in the report counts as having no problems, so a tree that passes
  // gives an empty list.
  auto it = report.problems.find(kRule);
  return it == report.problems.end() ? std::vector<std::string>{} : it->second;
}

// A copy of the levels fixture, changed by `change`, with its catalog rebuilt.
struct ChangedTree {
  // Initialised before the constructor body runs, so the directory name is ready when the copy
  // starts.
  std::string root = testing_support::MakeTempDir("ringfall-content");
  explicit ChangedTree(const std::function<void(const fs::path&)>& change) {
    fs::copy(testing_support::Fixture("levels"), root, fs::copy_options::recursive);
    change(root);
    // The catalog has to be built after the change, or it would still describe the files as they
    // were before it. The build must also succeed, so each fault used here is one that the catalog
    // builder accepts and only the lint reports.
    const auto built = Brimel::CatalogBuilder::Build(root);
    EXPECT_TRUE(built.errors.empty());
    EXPECT_TRUE(engine::Files::WriteAtomic(Brimel::CatalogBuilder::CatalogFile(root), built.text, nullptr));
  }
  ~ChangedTree() { testing_support::RemoveDir(root); }
};

void Write(const fs::path& file, const std::string& text) {
  // A case may add a file in a folder the fixture lacks, so the parent folders are made first.
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(engine::Files::WriteAtomic(file.string(), text, nullptr));
}

TEST(LevelContentLint, TheFixtureIsComplete) {
  // Comparing with an empty list, instead of asking whether it is empty, makes a failure print the
  // lines that were found.
  EXPECT_EQ(ContentProblems(testing_support::Fixture("levels")), std::vector<std::string>{});
}

TEST(LevelContentLint, TreesWithoutLevelContentAreNotChecked) {
  EXPECT_TRUE(ContentProblems(testing_support::Fixture("lint")).empty());
}

TEST(LevelContentLint, EachFaultIsOneLine) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    // The complete text of the line, so rewording a lint message means changing it here as well.
    std::string expected;
  } cases[] = {
      {"hero 0 removed", [](const fs::path& r) { fs::remove(r / "Game/Heros/Hero_0.json"); },
       "no hero with id 0 in Game/Heros/ (the fallback for unknown ids)"},
      {"boost 0 removed", [](const fs::path& r) { fs::remove(r / "Game/Boosts/Boost_0.json"); },
       "no boost with id 0 in Game/Boosts/ (the fallback for unknown ids)"},
      {"no colour sets", [](const fs::path& r) { fs::remove_all(r / "Game/LevelsColors"); },
       "no level colour sets in Game/LevelsColors/"},
      {"a theme without obstacles",
       [](const fs::path& r) { fs::remove_all(r / "Game/Segments/Theme_2/Prefabs"); },
       "theme 2 has no obstacles in Game/Segments/Theme_2/Prefabs/"},
      {"a difficulty without segments",
       [](const fs::path& r) { fs::remove_all(r / "Game/Segments/Theme_1/Difficulty_4"); },
       "theme 1 has no segments in Game/Segments/Theme_1/Difficulty_4/"},
      {"a theme whose segments are missing",
       [](const fs::path& r) { Write(r / "Game/Themes/Theme_3.json", R"({ "$type": "ThemeConfig" })"); },
       "theme 3 has no segments in Game/Segments/Theme_3/Difficulty_5/"},
      {"a pack naming an obstacle the theme lacks",
       [](const fs::path& r) {
         // Packs are counted from 0 and the last number in the message is how many obstacles the
         // theme has. Theme 1 has one, so id 0 in pack 0 is fine and id 1 in pack 1 is the fault.
         Write(r / "Game/Segments/Theme_1/Difficulty_2/Segment_0.json",
               R"({ "$type": "SegmentConfig", "packs": [ { "obstacleId": 0 }, { "obstacleId": 1 } ] })");
       },
       "Game/Segments/Theme_1/Difficulty_2/Segment_0: pack 1 names obstacle 1, theme 1 has 1"},
      {"an obstacle without its component",
       [](const fs::path& r) {
         // Valid JSON with a name but no components, so the file loads as an object and fails only
         // for what its root lacks.
         Write(r / "Game/Segments/Theme_2/Prefabs/Obstacle_0_Thin.json", R"({ "name": "Obstacle_0_Thin" })");
       },
       "Game/Segments/Theme_2/Prefabs/Obstacle_0_Thin: an obstacle needs a Obstacle on its root"},
      {"a part without a collider",
       [](const fs::path& r) {
         // The root has its Obstacle this time, so the complaint is about the child, which has a
         // Part but no collider.
         Write(r / "Game/Segments/Theme_2/Prefabs/Obstacle_0_Thin.json",
               R"({ "name": "Obstacle_0_Thin", "components": [ { "$type": "Obstacle" } ],
                    "children": [ { "name": "Piece_0", "components": [ { "$type": "Part" } ] } ] })");
       },
       "Game/Segments/Theme_2/Prefabs/Obstacle_0_Thin: part Piece_0 has no collider for its trigger"},
      {"an end ring part whose collider is solid",
       [](const fs::path& r) {
         // This part does have a collider, but nothing in the file makes it a trigger, and that
         // gives a different message from a missing one.
         Write(r / "Game/Segments/LevelEnd.json",
               R"({ "name": "LevelEnd", "components": [ { "$type": "Obstacle" } ],
                    "children": [ { "name": "Base", "components": [
                      { "$type": "BoxCollider" }, { "$type": "Part", "type": 2 } ] } ] })");
       },
       "Game/Segments/LevelEnd: part Base's collider is not a trigger"},
      {"no end obstacle", [](const fs::path& r) { fs::remove(r / "Game/Segments/LevelEnd.json"); },
       "the end obstacle is missing: Game/Segments/LevelEnd"},
      {"no cylinder", [](const fs::path& r) { fs::remove(r / "Game/Segments/LevelCenterCylinder.json"); },
       "the central cylinder is missing: Game/Segments/LevelCenterCylinder"},
      {"no gem", [](const fs::path& r) { fs::remove(r / "Game/Prefabs/Gem.json"); },
       "the gem is missing: Game/Prefabs/Gem"},
      {"a designed level naming a missing theme and segment",
       [](const fs::path& r) {
         Write(r / "Game/Levels/Level_2.json",
               R"({ "$type": "LevelConfig", "theme": 4, "segments": [ { "difficulty": 6 } ] })");
         Write(r / "Game/Levels/Level_3.json",
               R"({ "$type": "LevelConfig", "theme": 0, "segments": [ { "difficulty": 3, "id": 2 } ] })");
       },
       "Game/Levels/Level_2: theme 4 does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made inside the loop, so each case starts from an undamaged copy and its directory is
    // removed before the next.
    ChangedTree tree(c.change);
    const auto problems = ContentProblems(tree.root);
    // The expected line has to be among the problems but need not be the only one. The last case,
    // for example, writes two faulty levels that give three lines, and the test below compares
    // that whole list.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.expected), problems.end())
        << ::testing::PrintToString(problems);
  }
}

TEST(LevelContentLint, DesignedLevelsNameSegmentsOfTheirThemes) {
  ChangedTree tree([](const fs::path& r) {
    Write(r / "Game/Levels/Level_2.json",
          R"({ "$type": "LevelConfig", "theme": 4, "segments": [ { "difficulty": 6 } ] })");
    // Theme 0 exists and difficulty 3 lies within 1..5, so only the segment id is wrong and this
    // level gives one line. Level 2 gives two, because its theme and its difficulty are reported
    // separately.
    Write(r / "Game/Levels/Level_3.json",
          R"({ "$type": "LevelConfig", "theme": 0, "segments": [ { "difficulty": 3, "id": 2 } ] })");
  });
  // Comparing whole lists fixes the number and order of the lines too, so an additional complaint
  // about the same levels would fail here.
  EXPECT_EQ(ContentProblems(tree.root),
            (std::vector<std::string>{
                "Game/Levels/Level_2: difficulty 6 is not within 1..5",
                "Game/Levels/Level_2: theme 4 does not exist",
                "Game/Levels/Level_3: segment 2 of difficulty 3 does not exist in theme 0",
            }));
}

}  // namespace

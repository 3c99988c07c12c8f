// The linter's clip rule: a property the player does not know is reported with the clip's path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/assets/ResourceLint.h"
#include "support/TestApp.h"

namespace {

// Good.json uses two properties the player knows; Bad.json has an unknown axis of a known property
// and a wholly unknown name.
TEST(AnimationClipLintTest, UnknownPropertiesAreReported) {
  const std::string folder = testing_support::MakeTempDir("ringfall-cliplint");
  std::filesystem::create_directories(folder + "/Anim");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before Check reads it.
  std::ofstream(folder + "/Anim/Good.json") << R"({"$type": "AnimationClip", "curves": [
      {"path": "", "property": "localScale.y", "curve": {"keys": [{"time": 0, "value": 1}]}},
      {"path": "", "property": "alpha", "curve": {"keys": [{"time": 1, "value": 0}]}}]})";
  std::ofstream(folder + "/Anim/Bad.json") << R"({"$type": "AnimationClip", "curves": [
      {"path": "", "property": "localScale.w", "curve": {}}, {"path": "", "property": "color", "curve": {}}]})";
  const engine::ResourceLint::Report report = engine::ResourceLint::Check(folder);
  std::vector<std::string> found;
  for (const auto& [where, problems] : report.problems)
    for (const std::string& p : problems) found.push_back(p);
  // Sorting makes the comparison independent of the order in which the linter visits files and
  // curves.
  std::sort(found.begin(), found.end());
  const std::vector<std::string> expected = {"Anim/Bad: unknown property 'color'",
                                             "Anim/Bad: unknown property 'localScale.w'"};
  // Exact equality also shows that Good.json raised no problem. A failed EXPECT does not return,
  // so the folder is still removed.
  EXPECT_EQ(found, expected);
  testing_support::RemoveDir(folder);
}

}  // namespace

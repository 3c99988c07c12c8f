// The resource linter on a tree with known faults, and on the shipped resources.
#include <gtest/gtest.h>

#include "platform/assets/ResourceLint.h"
#include "platform/reflect/Fields.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

class Needy : public Component {
  ENGINE_OBJECT(Needy, Component)
 public:
  Handle<Transform> target;
  std::string id;
};
ENGINE_DEFINE_TYPE(Needy, "LintTestNeedy") {
  type.Field("target", &Needy::target);
  type.Required("id", &Needy::id);
}

bool Has(const ResourceLint::Report& report, const std::string& where, const std::string& text) {
  auto it = report.problems.find(where);
  if (it == report.problems.end()) return false;
  for (const std::string& p : it->second)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(ResourceLint, ReportsEveryFaultOfABrokenTree) {
  const ResourceLint::Report report = ResourceLint::Check(testing_support::Fixture("lint"));
  EXPECT_TRUE(Has(report, "Menus/Broken", "unknown component type 'NoSuchComponent'"));
  EXPECT_TRUE(Has(report, "Menus/Broken", "no object at '#Missing'"));
  EXPECT_TRUE(Has(report, "Menus/Broken", "LintTestNeedy.id is required"));
  EXPECT_TRUE(Has(report, "Menus/Broken", "missing resource 'Game/Nothing'"));
  EXPECT_TRUE(Has(report, "Configs/Bad", "not a JSON object"));
  EXPECT_EQ(report.problems.count("Menus/Clean"), 0u);
  EXPECT_EQ(report.resources, 3u);
}

TEST(ResourceLint, TheShippedResourcesAreClean) {
  const ResourceLint::Report report = ResourceLint::Check(testing_support::RealResources());
  for (const auto& [where, list] : report.problems)
    for (const std::string& p : list) ADD_FAILURE() << where << ": " << p;
}

// The resource linter on a tree with known faults, and on the shipped resources.
#include <gtest/gtest.h>

#include "platform/assets/AnimationCurve.h"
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
  float spinSpeed = 0;
  WrapMode wrap = WrapMode::Clamp;
  void Spin() { spinSpeed += 1; }
};
ENGINE_DEFINE_TYPE(Needy, "LintTestNeedy") {
  type.Field("target", &Needy::target);
  type.Required("id", &Needy::id);
  type.Field("spinSpeed", &Needy::spinSpeed);
  type.Field("wrap", &Needy::wrap);
  type.Message("Spin", &Needy::Spin);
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
  // Misspelt keys of objects, transforms and components, each with the key it most likely meant, and
  // enumerations by a name they do not have.
  EXPECT_TRUE(Has(report, "Menus/Broken", "Broken: unknown key 'chidlren' (nearest: children)"));
  EXPECT_TRUE(Has(report, "Menus/Broken", "Broken:transform: unknown key 'positon' (nearest: position)"));
  EXPECT_TRUE(
      Has(report, "Menus/Broken", "Broken:LintTestNeedy: unknown key 'spinSpeeed' (nearest: spinSpeed)"));
  EXPECT_TRUE(
      Has(report, "Menus/Broken", "Broken:LintTestNeedy.wrap: unknown WrapMode 'Lop' (nearest: Loop)"));
  EXPECT_EQ(report.problems.count("Menus/Clean"), 0u);
  // A button wired to a message its target does not handle, and a wiring without a button.
  EXPECT_TRUE(Has(report, "click messages",
                  "Menus/Wired: Misspelt: ClickMessage sends 'Spni', which nothing on Wired handles"));
  EXPECT_TRUE(
      Has(report, "click messages", "Menus/Wired: NoButton: ClickMessage is on an object without a button"));
  EXPECT_FALSE(Has(report, "click messages", "Menus/Wired: Spin:"));
  // Best-fit labels whose least size is above their size or below one pixel.
  EXPECT_TRUE(Has(report, "best-fit text",
                  "Menus/Labels: Grows: Text.minFontSize 48 is not between 1 and its fontSize 40"));
  EXPECT_TRUE(Has(report, "best-fit text", "Menus/Labels: Vanishes: Text.minFontSize 0"));
  EXPECT_FALSE(Has(report, "best-fit text", "Menus/Labels: Fits:"));
  EXPECT_FALSE(Has(report, "best-fit text", "Menus/Labels: Fixed:")) << "no best fit, no least size";
  // A sliced image whose sprite is a bare picture, with no borders to keep its corners.
  EXPECT_TRUE(
      Has(report, "sliced images", "Menus/Looks: Stretched: a sliced Image needs a sprite with borders"));
  EXPECT_FALSE(Has(report, "sliced images", "Menus/Looks: Sliced:"));
  EXPECT_FALSE(Has(report, "sliced images", "Menus/Looks: Whole:")) << "a simple image stretches by design";
  // Buttons and switches of a screen without their click.
  EXPECT_TRUE(
      Has(report, "button sounds", "Menus/Looks: Silent: a button without a UiButtonSound is silent"));
  EXPECT_TRUE(Has(report, "button sounds", "Menus/Looks: SilentSwitch:"));
  EXPECT_FALSE(Has(report, "button sounds", "Menus/Looks: Clicks:"));
  EXPECT_EQ(report.resources, 7u);
}

TEST(ResourceLint, TheShippedResourcesAreClean) {
  const ResourceLint::Report report = ResourceLint::Check(testing_support::RealResources());
  for (const auto& [where, list] : report.problems)
    for (const std::string& p : list) ADD_FAILURE() << where << ": " << p;
}

// The GemBurst scene: gems and keys burst out of the chest, fly to their counters and are counted in as
// they land, burst after burst.
#include <gtest/gtest.h>

#include "frame/UiResourceParticle.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

using namespace engine;
using Brimel::UiResourceParticle;

namespace {

class GemBurstSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/GemBurst")); }
  std::string Count(const std::string& counter) const {
    return app.Find("Canvas/" + counter + "/Count")->GetComponent<Text>()->text;
  }
  size_t Flying(const std::string& counter) const {
    return app.Find("Canvas/" + counter + "/Icon/Flight")->GetComponent<UiResourceParticle>()->quads.size();
  }
  testing_support::TestApp app;
};

TEST_F(GemBurstSceneTest, TheCountersCountEachBurstInAsItLands) {
  app.StepSeconds(0.8f);
  EXPECT_EQ(Flying("Gems"), 14u);
  EXPECT_EQ(Flying("Keys"), 3u);
  EXPECT_EQ(Count("Gems"), "120");  // nothing has landed yet
  EXPECT_EQ(Count("Keys"), "4");
  app.StepSeconds(1.8f);
  EXPECT_EQ(Flying("Gems"), 0u);
  EXPECT_EQ(Count("Gems"), "134");
  EXPECT_EQ(Count("Keys"), "7");
  app.StepSeconds(3);  // the next burst, three seconds after the first
  EXPECT_EQ(Count("Gems"), "148");
  EXPECT_EQ(Count("Keys"), "10");
}

}  // namespace

// The launch's services: one chosen is reached with one word, a choice puts back what was there before
// it, and one that nobody chose stops the program with a line naming it rather than falling back.
#include <gtest/gtest.h>

#include "platform/assets/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/sdk/DesktopServices.h"
#include "support/FakeAdNetwork.h"
#include "support/FakeVibrator.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

// Checks that services are chosen in nested scopes: a choice holds while its object lives, and its
// end uncovers the one before, down to none. Service demands a chosen one and stops the program
// otherwise, while ServiceIfAny returns null, so the tests use the latter to look at an empty
// place.
TEST(Services, AChoicePutsBackWhatWasChosenBeforeIt) {
  DesktopVibrator first, second;
  {
    const ServiceChoice<Vibrator> outer(&first);
    EXPECT_EQ(&Service<Vibrator>(), &first);
    {
      const ServiceChoice<Vibrator> inner(&second);
      EXPECT_EQ(&Service<Vibrator>(), &second);
    }
    EXPECT_EQ(&Service<Vibrator>(), &first);
  }
  EXPECT_EQ(ServiceIfAny<Vibrator>(), nullptr);
}

TEST(Services, TheDesktopStandInsLeaveAFakeChosenFirstInItsPlace) {
  // Making the fake is enough to choose it, so it has to come before the desktop services, which
  // then fill only the places still empty.
  testing_support::FakeAdNetwork fake;
  {
    const DesktopServices desktop;
    EXPECT_EQ(&Service<AdNetwork>(), &fake);
    EXPECT_NE(ServiceIfAny<Vibrator>(), nullptr);
  }
  EXPECT_EQ(&Service<AdNetwork>(), &fake);
  EXPECT_EQ(ServiceIfAny<Vibrator>(), nullptr);
}

TEST(Services, AnEngineHoldsItsOwnWhileItRunsAndPutsBackTheLaunchsAfter) {
  ResourceStore toolStore(testing_support::RealResources());
  // The choice is declared after the store it points to, so it ends first and never refers to a
  // destroyed one.
  const ServiceChoice<ResourceStore> chosen(&toolStore);
  {
    testing_support::TestApp app;
    EXPECT_EQ(&Service<Engine>(), &app.GetEngine());
    EXPECT_EQ(&Service<ResourceStore>(), &app.Resources());
  }
  EXPECT_EQ(ServiceIfAny<Engine>(), nullptr);
  EXPECT_EQ(&Service<ResourceStore>(), &toolStore);
}

class ServicesDeathTest : public testing::TestWithParam<int> {};

TEST_P(ServicesDeathTest, OneNobodyChoseStopsTheProgramNamingIt) {
  // In this style the child process runs the test afresh instead of going on from a fork, which
  // matters once threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  switch (GetParam()) {
    case 0:
      EXPECT_DEATH((void)Service<AdNetwork>(), "no advert network was chosen for this launch");
      break;
    case 1:
      EXPECT_DEATH((void)Service<DeviceInfo>(), "no device information was chosen for this launch");
      break;
    case 2:
      EXPECT_DEATH((void)Service<ResourceStore>(), "no resource store was chosen for this launch");
      break;
    default:
      EXPECT_DEATH((void)Service<Engine>(), "no engine was chosen for this launch");
  }
}

// The range gives 0 to 3, and 3 lands in the default case. A further kind needs its own case and a
// higher end.
INSTANTIATE_TEST_SUITE_P(Kinds, ServicesDeathTest, testing::Range(0, 4));

}  // namespace

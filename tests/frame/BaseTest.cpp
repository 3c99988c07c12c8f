// The framework base: delayed calls at and above their threshold, and what ends them.
#include <gtest/gtest.h>

#include "frame/Base.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestApp.h"

using Brimel::Base;
using namespace engine;

namespace {

class BaseTest : public ::testing::Test {
 protected:
  testing_support::TestApp app;
  // Members are built in the order they are declared, so the app exists before the object is
  // created in it.
  Base* base = GameObject::Create("Holder")->AddComponent<Base>();
  int calls = 0;
};

TEST_F(BaseTest, ShortDelaysCallAtOnce) {
  // Delays of up to 0.001 seconds, negative ones included, run inside the call itself; 0.002 in
  // the next test already waits for a frame.
  for (float seconds : {0.0f, 0.001f, -1.0f}) base->DelayCall(seconds, [this] { ++calls; });
  EXPECT_EQ(calls, 3);  // before DelayCall returned
}

TEST_F(BaseTest, LongerDelaysWaitThatMuchGameTime) {
  base->DelayCall(0.002f, [this] { ++calls; });
  EXPECT_EQ(calls, 0);
  app.Step();
  EXPECT_EQ(calls, 1);
  base->DelayCall(1, [this] { ++calls; });
  app.StepSeconds(0.9f);
  EXPECT_EQ(calls, 1);
  // 0.9 + 0.2 passes the 1-second mark with a margin on both sides, so rounding in the frame times
  // does not matter.
  app.StepSeconds(0.2f);
  EXPECT_EQ(calls, 2);
}

TEST_F(BaseTest, DelaysFollowTheTimeScale) {
  base->DelayCall(1, [this] { ++calls; });
  Time::SetTimeScale(0);
  // Three unscaled seconds count for nothing, and the full second is still to run once the scale
  // is back at 1.
  app.StepSeconds(3);
  EXPECT_EQ(calls, 0);
  Time::SetTimeScale(1);
  app.StepSeconds(1.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(BaseTest, DelayedCallEndsWithItsComponent) {
  base->DelayCall(0.5f, [this] { ++calls; });
  // Removes only the component. The object stays, so the call is dropped because of its component
  // and not because its object is gone.
  base->DestroyScript();
  app.StepSeconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(app.Find("Holder"), nullptr);
}

TEST_F(BaseTest, VisibleIsTheObjectsOwnFlag) {
  EXPECT_TRUE(base->Visible());
  base->SetVisible(false);
  EXPECT_FALSE(base->gameObject->ActiveSelf());
  EXPECT_FALSE(base->Visible());
  // The holder was created with a plain transform, so there is no rect to return.
  EXPECT_EQ(base->rectTransform(), nullptr);
  base->SetVisible(true);
  base->DestroyGameObject(0.5f);
  app.StepSeconds(0.4f);
  EXPECT_NE(app.Find("Holder"), nullptr);
  app.StepSeconds(0.2f);
  EXPECT_EQ(app.Find("Holder"), nullptr);
}

}  // namespace

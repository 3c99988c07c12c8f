// UIColorAnimation: the three wrap modes, the copy modes and the random start.
#include <gtest/gtest.h>

#include "frame/UIColorAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "support/TestApp.h"

using namespace engine;
using Brimel::UIColorAnimation;
using testing_support::TestApp;

namespace {

// Steps UIColorAnimation through a black to white gradient, so that over a pass of one second the
// red and alpha values equal the position in the pass and can be checked as plain numbers. Make
// builds the object switched off, fills in the fields and then switches it on, because waking is
// when the graphic is found and the random start is chosen. After that each app step moves time by
// the frame's length and colours the image.
class UIColorAnimationTest : public ::testing::Test {
 protected:
  // Black at the start of the pass to white at its end; the object wakes once the fields are set.
  UIColorAnimation* Make(UIColorAnimation::WrapMode wrap, bool randomTime = false) {
    GameObject* object = GameObject::Create("Glow", true);
    object->SetActive(false);
    image = object->AddComponent<Image>();
    // Four different values, none of them 0 or 1, so a channel left alone can be told from one
    // that was set.
    image->color = Color(0.1f, 0.2f, 0.3f, 0.4f);
    auto* anim = object->AddComponent<UIColorAnimation>();
    anim->gradient.colorKeys = {{Color::Black(), 0}, {Color::White(), 1}};
    anim->gradient.alphaKeys = {{0, 0}, {1, 1}};
    anim->wrapMode = wrap;
    anim->randomTime = randomTime;
    object->SetActive(true);
    return anim;
  }
  TestApp app;
  Image* image = nullptr;
};

TEST_F(UIColorAnimationTest, FindsItsGraphicAndColoursItFromTheFirstFrame) {
  UIColorAnimation* anim = Make(UIColorAnimation::WrapMode::Once);
  EXPECT_EQ(anim->graphic.Get(), image);
  // The first frame advances twice, so 0.1 s gives 0.2; the timings in the tests below count on
  // it.
  app.Step(1, 0.1f);  // started and updated: two steps of the first frame
  EXPECT_NEAR(image->color.r, 0.2f, 1e-4f);
  EXPECT_NEAR(image->color.a, 0.2f, 1e-4f);
}

TEST_F(UIColorAnimationTest, LoopJumpsBackToTheStartOncePerPass) {
  UIColorAnimation* anim = Make(UIColorAnimation::WrapMode::Loop);
  std::vector<float> reds;
  for (int i = 0; i < 30; ++i) {
    app.Step(1, 0.1f);
    reds.push_back(image->color.r);
  }
  int jumps = 0;
  for (size_t i = 1; i < reds.size(); ++i) {
    // Red rises throughout a pass, so a drop can only be the jump back.
    if (reds[i] < reds[i - 1]) {
      ++jumps;
      EXPECT_FLOAT_EQ(reds[i], 0.0f) << "at frame " << i;  // to the start colour, not the remainder
    }
  }
  // Thirty frames of 0.1 s cover about three passes; rounding decides whether the last jump still
  // falls inside them, so two or three are accepted.
  EXPECT_GE(jumps, 2);
  EXPECT_LE(jumps, 3);
  EXPECT_LE(anim->time, anim->length);
}

TEST_F(UIColorAnimationTest, PingPongTurnsAtBothEnds) {
  UIColorAnimation* anim = Make(UIColorAnimation::WrapMode::PingPong);
  app.Step(1, 0.1f);  // the first frame: 0.2
  // 0.2 from the first frame plus 0.8 reaches the end exactly, where the direction turns to -1.
  app.StepSeconds(0.8f, 0.1f);
  EXPECT_NEAR(anim->time, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(anim->timeAdvance, -1);
  // Running backwards, 1.0 less 0.5 leaves the middle grey.
  app.StepSeconds(0.5f, 0.1f);
  EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
  app.StepSeconds(0.5f, 0.1f);
  EXPECT_NEAR(anim->time, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(anim->timeAdvance, 1);
}

TEST_F(UIColorAnimationTest, OnceStopsAtTheEndColour) {
  UIColorAnimation* anim = Make(UIColorAnimation::WrapMode::Once);
  // Three times the length of the pass: time must stop at 1 and not run on.
  app.StepSeconds(3, 0.1f);
  EXPECT_FLOAT_EQ(anim->time, 1.0f);
  EXPECT_EQ(image->color, Color::White());
}

TEST_F(UIColorAnimationTest, CopyModesKeepWhatTheyDoNotSet) {
  struct Case {
    UIColorAnimation::CopyMode mode;
    Color expected;
  };
  // The gradient's end is opaque white, so the channels a mode does not copy keep the values given
  // in Make.
  for (Case c : {Case{UIColorAnimation::CopyMode::All, Color(1, 1, 1, 1)},
                 Case{UIColorAnimation::CopyMode::RGB, Color(1, 1, 1, 0.4f)},
                 Case{UIColorAnimation::CopyMode::A, Color(0.1f, 0.2f, 0.3f, 1)}}) {
    UIColorAnimation* anim = Make(UIColorAnimation::WrapMode::Once);
    anim->copyMode = c.mode;
    // Starts at the end of the pass, where Once holds it, so a single step shows the end colour.
    anim->time = 1;
    app.Step();
    EXPECT_EQ(image->color, c.expected) << static_cast<int>(c.mode);
  }
}

TEST_F(UIColorAnimationTest, ARandomStartLiesInThePassAndPingPongGoesForwardFirst) {
  Random::InitState(99);
  for (int i = 0; i < 20; ++i) {
    UIColorAnimation* anim = Make(UIColorAnimation::WrapMode::PingPong, true);
    const float start = anim->time;
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 1.0f);
    // Near the end the step could reach the turn and lower the time, so such starts are skipped.
    if (start > 0.9f) continue;
    app.Step(1, 0.01f);
    EXPECT_GT(anim->time, start);
  }
}

TEST_F(UIColorAnimationTest, APassOfNoLengthShowsTheStartColour) {
  UIColorAnimation* anim = Make(UIColorAnimation::WrapMode::PingPong);
  // With no length there is no position to work out by division; the start of the gradient, black
  // with zero alpha, is shown.
  anim->length = 0;
  app.Step(3, 0.1f);
  EXPECT_EQ(image->color, Color(0, 0, 0, 0));
}

}  // namespace

// Show/hide transitions: the hidden start pose, show and hide motions on real time, named states,
// delays and the time returned to the closer, interruptions, and the element lists of ShowAll/HideAll.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "frame/UiShowHide.h"
#include "frame/UiShowHideConfig.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Brimel::UiShowHide;
using Brimel::UiShowHideConfig;
using testing_support::TestApp;

namespace {

struct UiShowHideTest : ::testing::Test {
  testing_support::FakeDevice device;
  TestApp app{TestApp::Options{testing_support::Fixture("config")}};

  // An inactive element, so its settings can be made before it is created.
  UiShowHide* Make(engine::Transform* parent = nullptr, glm::vec2 position = {10, 20}) {
    engine::GameObject* object = engine::GameObject::Create("Element", true);
    // Adding the component to an active object would create it before the caller could set its
    // delays or state ids. Tests therefore switch the object on themselves once the settings are
    // made.
    object->SetActive(false);
    if (parent) object->transform->SetParent(parent);
    // The cast relies on the object having been created with a rect transform. The position set
    // here is the resting place that shows arrive at.
    static_cast<engine::RectTransform*>(object->transform)->SetAnchoredPosition(position);
    object->AddComponent<engine::CanvasGroup>();
    return object->AddComponent<UiShowHide>();
  }
  static engine::CanvasGroup* Group(UiShowHide* e) {
    return e->gameObject->GetComponent<engine::CanvasGroup>();
  }
  static glm::vec2 Position(UiShowHide* e) { return e->GetRectTransform()->AnchoredPosition(); }
};

TEST_F(UiShowHideTest, TheDefaultShowIsAOneSecondFadeInPlaceEvenWhilePaused) {
  UiShowHide* e = Make();
  e->gameObject->SetActive(true);
  EXPECT_FLOAT_EQ(Group(e)->alpha, 0);  // created hidden
  EXPECT_FALSE(e->Visible());
  // Scaled time now stands still, so the fade can advance just on real time.
  engine::Time::SetTimeScale(0);
  e->Show();
  app.Step(1, 0.1f);  // the show starts
  EXPECT_TRUE(e->Visible());
  app.Step(5, 0.1f);
  EXPECT_FLOAT_EQ(Group(e)->alpha, 0.5f);  // the S is at one half half-way
  // Five more steps would complete the second; the sixth is a margin for rounding.
  app.Step(6, 0.1f);
  EXPECT_FLOAT_EQ(Group(e)->alpha, 1);
  EXPECT_EQ(Position(e), glm::vec2(10, 20));
  EXPECT_EQ(e->transform->LocalScale(), glm::vec3(1));

  // The returned time tells the closer how long to wait. The element stops counting as visible and
  // stops taking taps at once, while its alpha is still on the way down.
  EXPECT_FLOAT_EQ(e->Hide(), 0.5f);
  EXPECT_FALSE(e->Visible());
  EXPECT_FALSE(Group(e)->blocksRaycasts);
  app.Step(12, 0.1f);
  EXPECT_FLOAT_EQ(Group(e)->alpha, 0);
  EXPECT_EQ(Position(e), glm::vec2(10, 20));
}

TEST_F(UiShowHideTest, TheElementsAnimationStandsStillFromAHideUntilTheNextShowHasArrived) {
  UiShowHide* e = Make();
  engine::Animation* player = e->gameObject->AddComponent<engine::Animation>();
  e->gameObject->SetActive(true);
  e->Hide();
  EXPECT_FALSE(player->IsEnabled());
  app.Step(12, 0.1f);
  EXPECT_FALSE(player->IsEnabled());  // the hide has ended; the element stays hidden and still
  e->Show();
  app.Step(6, 0.1f);
  EXPECT_FALSE(player->IsEnabled());  // half-way in
  app.Step(6, 0.1f);
  EXPECT_TRUE(player->IsActiveAndEnabled());  // at rest again
  e->Hide();
  // No frame passes between the two calls, so the show starts from a hide that has barely begun.
  e->Show();  // a show that interrupts a hide brings the animation back at its end too
  app.Step(12, 0.1f);
  EXPECT_TRUE(player->IsActiveAndEnabled());
}

TEST_F(UiShowHideTest, NamedStatesOverwriteTheInlineSettingsAndTheirDelaysAdd) {
  UiShowHide* e = Make();
  e->hideConfigId = 7;
  e->hideConfig.delay = 0.2f;
  e->gameObject->SetActive(true);
  // The inline delay of 0.2, the named state's 0.3 and a base of 0.5 add up.
  EXPECT_NEAR(e->Hide(), 1.0f, 1e-6);  // 0.2 + 0.3 + 0.5
  EXPECT_EQ(e->hideConfig.direction, glm::vec3(1, 0, 0));
  EXPECT_EQ(e->hideConfig.alpha, 0.5f);
  EXPECT_FLOAT_EQ(e->hideConfig.delay, 0.2f);
  // Writing the sum back would make the next hide count the state's delay twice: 0.5 + 0.3 + 0.5 =
  // 1.3.
  EXPECT_NEAR(e->Hide(), 1.0f, 1e-6);  // the inline delay itself never changes
  app.Step(5, 0.1f);                   // the delay runs out after 0.5 s
  app.Step(10, 0.1f);
  app.Step(1, 0.1f);
  // A direction of length 1 stands for 600 units of travel from the resting x of 10.
  EXPECT_NEAR(Position(e).x, 10 + 600, 1e-3);  // leaves along its direction
  EXPECT_NEAR(e->transform->LocalScale().x, 2, 1e-5);

  // Zero, a negative id and an unknown id add no delay and leave the settings as they were, so 0 +
  // 0.5 is expected for them.
  struct Case {
    int id;
    float expected;
  } cases[] = {{0, 0.5f}, {-3, 0.5f}, {99, 0.5f}};
  for (const Case& c : cases) {
    UiShowHide::Config config;
    EXPECT_FLOAT_EQ(UiShowHide::GetConfigById(config, c.id) + 0.5f, c.expected);
    EXPECT_EQ(config.direction, glm::vec3(0));
  }
  EXPECT_EQ(UiShowHideConfig::GetStateById(99, nullptr), nullptr);
  EXPECT_EQ(UiShowHideConfig::GetStateById(8, nullptr)->name, "overshoot");
}

TEST_F(UiShowHideTest, AShowArrivesAlongItsDirectionAndAnOvershootingCurveCarriesPastTheRest) {
  UiShowHide* e = Make();
  e->startConfigId = 8;  // direction (0,1,0), curve peaks at 1.5, alpha 0.2
  e->gameObject->SetActive(true);
  // A show moves along its direction, so it must start on the opposite side: 600 below 20 is -580.
  EXPECT_NEAR(Position(e).y, 20 - 600, 1e-3);  // waits below its resting place
  e->Show();
  app.Step(1, 0.1f);
  // The starting values lie outside what can occur, so the first frame replaces them.
  float highest = -1e9f, lowestAlpha = 2, highestAlpha = -1;
  // The peak comes in mid-motion, so it is caught by sampling frame by frame; the end state alone
  // would not show it.
  for (int i = 0; i < 11; ++i) {
    app.Step(1, 0.1f);
    highest = std::max(highest, Position(e).y);
    lowestAlpha = std::min(lowestAlpha, Group(e)->alpha);
    highestAlpha = std::max(highestAlpha, Group(e)->alpha);
  }
  // The curve's peak of 1.5 carries the element 0.5 * 600 = 300 past the rest at 20.
  EXPECT_NEAR(highest, 20 + 300, 1e-2);  // half the travel beyond the rest
  EXPECT_GE(lowestAlpha, 0.2f - 1e-6);
  // Alpha is held within its limits although the position is not. Following the curve to 1.5 would
  // give 0.2 + 0.8 * 1.5 = 1.4.
  EXPECT_LE(highestAlpha, 1.0f + 1e-6);
  EXPECT_NEAR(Position(e).y, 20, 1e-3);
}

TEST_F(UiShowHideTest, ShowTwiceRestartsTheDelayAndAHideCancelsAPendingShow) {
  UiShowHide* e = Make();
  e->startConfig.delay = 0.3f;
  e->gameObject->SetActive(true);
  e->Show();
  app.Step(2, 0.1f);
  e->Show();  // the count starts again
  app.Step(2, 0.1f);
  EXPECT_FALSE(e->Visible());  // 0.4 s after the first call: the first count would have run out
  // Now 0.4 s have passed since the second call, which is more than the delay of 0.3.
  app.Step(2, 0.1f);
  EXPECT_TRUE(e->Visible());

  UiShowHide* other = Make();
  other->startConfig.delay = 0.3f;
  other->gameObject->SetActive(true);
  other->Show();
  app.Step(1, 0.1f);
  other->Hide();
  // Checked in each of 20 frames, because a show left pending could appear briefly at a moment
  // that one final check would miss.
  for (int i = 0; i < 20; ++i) {
    app.Step(1, 0.1f);
    EXPECT_FALSE(other->Visible());
    EXPECT_FLOAT_EQ(Group(other)->alpha, 0);
  }
}

TEST_F(UiShowHideTest, ShowAllAndHideAllReachEnabledElementsAtOrBelowTheParent) {
  engine::GameObject* screen = engine::GameObject::Create("Screen", true);
  // The parent carries an element too, which covers the "at" in at or below. Its CanvasGroup is
  // added first, as in Make.
  UiShowHide* self =
      screen->AddComponent<engine::CanvasGroup>() ? screen->AddComponent<UiShowHide>() : nullptr;
  UiShowHide* child = Make(screen->transform);
  child->hideConfig.delay = 0.7f;
  child->gameObject->SetActive(true);
  UiShowHide* disabled = Make(screen->transform);
  disabled->gameObject->SetActive(true);
  // The object stays active and just the component is off, which is enough to be left out.
  disabled->SetEnabled(false);
  UiShowHide* outside = Make();
  outside->gameObject->SetActive(true);

  UiShowHide::ShowAll(screen->transform);
  app.Step(1, 0.1f);
  EXPECT_TRUE(self->Visible());
  EXPECT_TRUE(child->Visible());
  EXPECT_FALSE(disabled->Visible());
  EXPECT_FALSE(outside->Visible());
  // The longest time counts, not the sum: the screen needs 0.5 and the child 0.7 + 0.5 = 1.2, so
  // waiting 1.2 covers both.
  EXPECT_NEAR(UiShowHide::HideAll(screen->transform), 1.2f, 1e-6);
  // With no elements below there is nothing to wait for.
  EXPECT_EQ(UiShowHide::HideAll(engine::GameObject::Create("Empty", true)->transform), 0);
}

TEST(UiShowHideConfigTest, TheSharedMotionsAreNamedWithUniqueIdsAndNewOnesGetTheNextId) {
  testing_support::FakeDevice device;
  TestApp app;
  std::set<int> ids;
  for (const auto& state : UiShowHideConfig::Instance().configs) {
    EXPECT_GT(state.id, 0);
    EXPECT_TRUE(ids.insert(state.id).second);
    EXPECT_FALSE(state.name.empty());
    EXPECT_NEAR(state.curve.Evaluate(0), 0, 1e-6);
    EXPECT_NEAR(state.curve.Evaluate(1), 1, 1e-6);
  }
  EXPECT_GE(ids.size(), 3u);
  UiShowHideConfig config;
  config.configs.resize(4);
  config.configs[1].id = 5;
  config.AssignIds();
  EXPECT_EQ(config.configs[0].id, 6);
  EXPECT_EQ(config.configs[2].id, 7);
  EXPECT_EQ(config.configs[3].id, 8);
}

}  // namespace

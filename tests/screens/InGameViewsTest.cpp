// The in-game views on a canvas of their own: the gem balance counting to a new balance on real time
// (up, down, and with the game frozen), the collected gems hiding in a level without gems, the key
// slots and the keys flying into them, the level's UI colour applied once, and a click sound that needs
// a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/UiResourceParticle.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Profile.h"
#include "screens/views/UiButtonSound.h"
#include "screens/views/UiKeysView.h"
#include "screens/views/UiPlayModelColor.h"
#include "screens/views/UiPlayModelView.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using Kel::PlayModel;
using Kel::Profile;
using Kel::UiPlayModelView;
using namespace testing_support;

namespace {

// The tests build views by hand on a bare canvas, step the app so the components can start and
// update, then read back texts, colours, active flags or whether a component is still there. Input
// goes in through the static Profile and PlayModel rather than through the views, so a test sets
// that state around its steps: before the first one for what a view starts from, after it for a
// change the view must notice. Because that state is shared, tests that loop over cases set it
// again for each case.
class InGameViewsTest : public ::testing::Test {
 protected:
  // The canvas is made in the body, not in an initializer, because by then the app member has been
  // constructed.
  InGameViewsTest() { canvas = MakeCanvas(); }

  // A label with a view of `type` on it.
  UiPlayModelView* MakeView(UiPlayModelView::Type type, engine::Text** labelOut) {
    // The view gets its type and label right after being added and before any step, so its first
    // update already has both. The caller has to step the app before reading the label.
    engine::RectTransform* rect = MakeRect(canvas->transform, "View", {0, 0}, {200, 60});
    auto* label = rect->gameObject->AddComponent<engine::Text>();
    auto* view = rect->gameObject->AddComponent<UiPlayModelView>();
    view->type = type;
    view->label = label;
    *labelOut = label;
    return view;
  }

  TestApp app;
  engine::Canvas* canvas = nullptr;
};

struct BalanceCase {
  const char* name;
  int earn;  // negative: spent
  float timeScale;
};

class GemBalanceTest : public InGameViewsTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(GemBalanceTest, CountsToTheNewBalanceOverOneSecondOfRealTime) {
  const BalanceCase c = GetParam();
  // Gives the spending case something to spend: 100 less 40 leaves 60.
  Profile::EarnGems(100);
  const int before = Profile::Gems();  // 100 on a fresh profile
  engine::Text* label = nullptr;
  MakeView(UiPlayModelView::Type::ProfileGems, &label);
  // The view has to show the old balance first, otherwise there would be no starting number to
  // count from.
  app.Step(2);
  EXPECT_EQ(label->text, std::to_string(before));
  if (c.earn > 0)
    Profile::EarnGems(c.earn);
  else
    ASSERT_TRUE(Profile::SpendGems(-c.earn));
  // With a scale of 0 game time stands still, so the number can only move if the count runs on
  // unscaled time.
  engine::Time::SetTimeScale(c.timeScale);
  app.StepSeconds(0.5f);
  const int halfway = std::stoi(label->text);
  // Distances from the old balance let the same two checks serve both directions: earning 100 must
  // be strictly between 100 and 200 here, spending 40 strictly between 100 and 60.
  EXPECT_GT(std::abs(halfway - before), 0) << "the count has begun";
  EXPECT_LT(std::abs(halfway - before), std::abs(c.earn)) << "and not ended";
  // 1.2 seconds in all, a little past the one-second count.
  app.StepSeconds(0.7f);
  EXPECT_EQ(label->text, std::to_string(before + c.earn));
  // The label must be back at its normal size once the count is over.
  EXPECT_EQ(label->transform->LocalScale(), glm::vec3(1));
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Changes, GemBalanceTest,
                         ::testing::Values(BalanceCase{"Earned", 100, 1},
                                           BalanceCase{"EarnedWhileFrozen", 100, 0},
                                           BalanceCase{"Spent", -40, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InGameViewsTest, CollectedGemsShowGrabbedOverTotalAndHideInALevelWithoutGems) {
  struct Case {
    int total, grabbed;
    bool shown;
    const char* text;
  };
  for (const Case c : {Case{0, 0, false, ""}, Case{12, 3, true, "3/12"}}) {
    SCOPED_TRACE(c.total);
    PlayModel::stats.totalGems = c.total;
    PlayModel::stats.grabGems = c.grabbed;
    engine::Text* label = nullptr;
    UiPlayModelView* view = MakeView(UiPlayModelView::Type::CollectedGems, &label);
    app.Step(2);
    EXPECT_EQ(view->gameObject->ActiveSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(label->text, c.text);
    // Only the grabbed number changes, so the running view has to pick it up by itself within 0.15
    // seconds.
    PlayModel::stats.grabGems = 4;
    app.StepSeconds(0.15f);
    EXPECT_EQ(label->text, "4/12");
  }
}

TEST_F(InGameViewsTest, KeySlotsLightForTheKeysHeld) {
  Profile::EarnKeys(3);
  auto* view =
      MakeRect(canvas->transform, "Keys", {0, 0}, {300, 60})->gameObject->AddComponent<Kel::UiKeysView>();
  // Slots are matched by their place in the list: with three keys held, 0 to 2 are white and 3 and
  // 4 are faint black.
  for (int i = 0; i < 5; ++i)
    view->keys.emplace_back(MakeImage(canvas->transform, "Key", {i * 60.0f, 0}, {50, 50}));
  app.Step(2);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(view->keys[i]->color, i < 3 ? engine::Color::White() : engine::Color(0, 0, 0, 0.3f)) << i;
}

TEST_F(InGameViewsTest, PaidKeysFlyIntoTheSlotsTheyLightAndPastTheLastIntoTheLast) {
  struct Case {
    const char* name;
    bool withFlights;
    int held, paid;
    std::vector<size_t> flying;  // particles per slot right after paying
  };
  // With three slots, one key held and two paid fill slots 1 and 2. With two held and three paid,
  // the first goes to slot 2 and the other two, having no slot of their own, join it there, making
  // three.
  const Case cases[] = {
      {"into the next slots", true, 1, 2, {0, 1, 1}},
      {"past the last slot", true, 2, 3, {0, 0, 3}},
      {"nowhere to fly: lit at once", false, 0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Profile outlives the case, so the keys left by the one before are spent first.
    Profile::SpendKeys(Profile::Keys());
    Profile::EarnKeys(c.held);
    auto* view =
        MakeRect(canvas->transform, "Keys", {0, 0}, {300, 60})->gameObject->AddComponent<Kel::UiKeysView>();
    for (int i = 0; i < 3; ++i) {
      engine::Image* slot = MakeImage(view->transform, "Key", {i * 60.0f, 0}, {50, 50});
      // Slots and flights are parallel lists: the flight at an index belongs to the slot at that
      // index.
      view->keys.emplace_back(slot);
      if (c.withFlights)
        view->flights.emplace_back(MakeRect(slot->transform, "Flight", {0, 0}, {50, 50})
                                       ->gameObject->AddComponent<Brimel::UiResourceParticle>());
    }
    engine::RectTransform* source = MakeRect(canvas->transform, "Reward", {0, -400}, {100, 100});
    // Lets the view take in the held keys before more are paid.
    app.Step(2);
    Profile::EarnKeys(c.paid);
    // The profile already holds the paid keys here, and no step comes between paying and the
    // checks below.
    view->FlyIn(source, c.paid);
    std::vector<size_t> flying;
    for (const auto& flight : view->flights) flying.push_back(flight->quads.size());
    EXPECT_EQ(flying, c.flying);
    // Keys in the air are not counted as shown yet, so the first case still shows 1 of its 3.
    // Without flights the full number shows at once.
    EXPECT_EQ(view->Shown(), c.withFlights ? c.held : c.held + c.paid);
    app.StepSeconds(2.1f);  // a flight lasts two seconds by default
    EXPECT_EQ(view->Shown(), c.held + c.paid);
    // The third slot tells the cases apart: totals of 3 and 5 light it, a total of 2 leaves it in
    // the disabled colour.
    EXPECT_EQ(view->keys[2]->color, c.held + c.paid >= 3 ? engine::Color::White() : view->disabledKeyColor);
    // Takes the slots and flights, its children, along, so the next case starts without them.
    engine::DestroyImmediate(view->gameObject);
  }
}

TEST_F(InGameViewsTest, TheLevelsUiColourPaintsTheImageAndItsOutlineOnce) {
  // Set before the first step, since the colour is applied only once.
  PlayModel::level.uiColor = engine::Color::Hex(0x35C9C1);
  engine::Image* image = MakeImage(canvas->transform, "Badge", {0, 0}, {80, 80});
  auto* outline = image->gameObject->AddComponent<engine::Outline>();
  image->gameObject->AddComponent<Kel::UiPlayModelColor>();
  app.Step(2);
  EXPECT_EQ(image->color, engine::Color::Hex(0x35C9C1));
  EXPECT_EQ(outline->effectColor, engine::Color::Hex(0x35C9C1));
  EXPECT_EQ(image->GetComponent<Kel::UiPlayModelColor>(), nullptr) << "applied once, then gone";
}

TEST_F(InGameViewsTest, AButtonSoundWithoutAButtonOrASwitchRemovesItself) {
  engine::Image* plain = MakeImage(canvas->transform, "Plain", {0, 0}, {80, 80});
  plain->gameObject->AddComponent<Kel::UiButtonSound>();
  engine::Image* pressable = MakeImage(canvas->transform, "Pressable", {100, 0}, {80, 80});
  // The button is added ahead of the sound, so it is already there when the sound looks for one.
  pressable->gameObject->AddComponent<engine::Button>();
  pressable->gameObject->AddComponent<Kel::UiButtonSound>();
  engine::Image* flippable = MakeImage(canvas->transform, "Flippable", {200, 0}, {80, 80});
  flippable->gameObject->AddComponent<engine::Toggle>();
  flippable->gameObject->AddComponent<Kel::UiButtonSound>();
  app.Step(2);
  EXPECT_EQ(plain->GetComponent<Kel::UiButtonSound>(), nullptr);
  EXPECT_NE(pressable->GetComponent<Kel::UiButtonSound>(), nullptr);
  EXPECT_NE(flippable->GetComponent<Kel::UiButtonSound>(), nullptr) << "a switch clicks too";
}

}  // namespace

// UIScrollOptimizer: entries outside the viewport are switched off and those inside on, in vertical and
// horizontal lists, for the entries or only their children, four times a second while the list scrolls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/UIScrollOptimizer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"
#include "support/UiDriver.h"

using namespace engine;
using namespace testing_support;
using Brimel::UIScrollOptimizer;
using Direction = UIScrollOptimizer::ScrollDirection;

namespace {

constexpr int kEntries = 12;

// A 600x400 viewport at the screen's centre over a list of 12 entries, each 100 tall (vertical) or 150
// wide (horizontal), laid out from the content's origin with their pivot on their leading edge. Each
// entry has one child, its label.
class UIScrollOptimizerTest : public ::testing::Test {
 protected:
  void Build(Direction direction, bool manageChild = true) {
    Image* view = MakeImage(MakeCanvas()->transform, "View", {0, 0}, {600, 400});
    view->gameObject->AddComponent<Mask>();
    scroll = view->gameObject->AddComponent<ScrollRect>();
    const bool vertical = direction == Direction::Vertical;
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    const glm::vec2 corner = vertical ? glm::vec2(0.5f, 1) : glm::vec2(0, 0.5f);
    content =
        MakeRect(view->transform, "Content", {0, 0}, vertical ? glm::vec2(0, 1200) : glm::vec2(1800, 0),
                 vertical ? glm::vec2(0, 1) : glm::vec2(0, 0), vertical ? glm::vec2(1, 1) : glm::vec2(0, 1));
    content->SetPivot(corner);
    scroll->content = content;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    for (int i = 0; i < kEntries; ++i) {
      const glm::vec2 at = vertical ? glm::vec2(0, -100.0f * i) : glm::vec2(150.0f * i, 0);
      Image* entry = MakeImage(content, "Entry" + std::to_string(i), at,
                               vertical ? glm::vec2(560, 100) : glm::vec2(150, 360));
      entry->GetRectTransform()->SetAnchorMin(corner);
      entry->GetRectTransform()->SetAnchorMax(corner);
      entry->GetRectTransform()->SetPivot(corner);
      entries.push_back(entry->gameObject);
      MakeRect(entry->transform, "Label", {0, 0}, {100, 40});
    }
    optimizer = content->gameObject->AddComponent<UIScrollOptimizer>();
    optimizer->scrollDirection = direction;
    optimizer->manageChild = manageChild;
    app.Step();
  }

  // Which entries are shown: by their label (manageChild) or by themselves.
  std::vector<int> Shown() const {
    std::vector<int> shown;
    for (int i = 0; i < kEntries; ++i) {
      const GameObject* entry = entries[static_cast<size_t>(i)];
      const bool on = optimizer->manageChild ? entry->transform->GetChild(0)->gameObject->ActiveSelf()
                                             : entry->ActiveSelf();
      if (on) shown.push_back(i);
    }
    return shown;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
  }

  TestApp app;
  UiDriver ui{app};
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  UIScrollOptimizer* optimizer = nullptr;
  std::vector<GameObject*> entries;
};

TEST_F(UIScrollOptimizerTest, AVerticalListShowsTheEntriesThatReachIntoTheViewport) {
  Build(Direction::Vertical);
  struct Case {
    float contentY, extra;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {0, 0, Range(0, 3)},     // entry 4's top lies on the viewport's bottom edge
      {250, 0, Range(2, 6)},   // entry 1's bottom is 50 above the top; entry 6's top 50 above the bottom
      {200, 0, Range(2, 5)},   // entry 1's bottom on the top edge
      {0, 150, Range(0, 5)},   // 150 below the viewport still counts
      {-300, 0, Range(0, 0)},  // pulled down past its start
      {1500, 0, {}},           // scrolled past its end
  };
  for (const Case& c : cases) {
    content->SetAnchoredPosition({0, c.contentY});
    optimizer->extraOffset = {0, c.extra};
    optimizer->UpdateChilderen();
    EXPECT_EQ(Shown(), c.shown) << "content at " << c.contentY << ", extra " << c.extra;
  }
}

TEST_F(UIScrollOptimizerTest, AnEntryJustBelowTheViewportShowsOnceTheExtraOffsetReachesIt) {
  Build(Direction::Vertical);
  // Entry 4 lies at -400; move it to -450, 50 below the 400-unit viewport.
  static_cast<RectTransform*>(entries[4]->transform)->SetAnchoredPosition({0, -450});
  for (float extra : {0.0f, 50.0f}) {
    optimizer->extraOffset = {0, extra};
    optimizer->UpdateChilderen();
    EXPECT_FALSE(entries[4]->transform->GetChild(0)->gameObject->ActiveSelf()) << extra;
  }
  optimizer->extraOffset = {0, 50.5f};
  optimizer->UpdateChilderen();
  EXPECT_TRUE(entries[4]->transform->GetChild(0)->gameObject->ActiveSelf());
}

TEST_F(UIScrollOptimizerTest, AHorizontalListShowsTheEntriesThatReachIntoTheViewport) {
  Build(Direction::Horisontal);
  struct Case {
    float contentX, extra;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {0, 0, Range(0, 3)},     // entry 4's left edge on the viewport's right edge
      {-200, 0, Range(1, 5)},  // entry 0's right edge 50 left of the viewport
      {-150, 0, Range(1, 4)},  // entry 0's right edge on the left edge
      {0, 200, Range(0, 5)},  {-1800, 0, {}},
  };
  for (const Case& c : cases) {
    content->SetAnchoredPosition({c.contentX, 0});
    optimizer->extraOffset = {c.extra, 0};
    optimizer->UpdateChilderen();
    EXPECT_EQ(Shown(), c.shown) << "content at " << c.contentX << ", extra " << c.extra;
  }
}

TEST_F(UIScrollOptimizerTest, EntriesStayActiveWhileTheirChildrenAreSwitched) {
  Build(Direction::Vertical, true);
  optimizer->UpdateChilderen();
  for (const GameObject* entry : entries) EXPECT_TRUE(entry->ActiveSelf()) << entry->name;
  EXPECT_EQ(Shown(), Range(0, 3));
}

TEST_F(UIScrollOptimizerTest, WithoutManageChildTheEntriesThemselvesAreSwitched) {
  Build(Direction::Vertical, false);
  content->SetAnchoredPosition({0, 250});
  optimizer->UpdateChilderen();
  EXPECT_EQ(Shown(), Range(2, 6));
  for (const GameObject* entry : entries)
    EXPECT_TRUE(entry->transform->GetChild(0)->gameObject->ActiveSelf());
}

TEST_F(UIScrollOptimizerTest, ScrollingTheListUpdatesTheEntriesFourTimesASecond) {
  Build(Direction::Vertical);
  app.StepSeconds(0.3f);  // the first pass after it started
  EXPECT_EQ(Shown(), Range(0, 3));
  // Drag the list up by 300 units with a real pointer.
  ui.Drag({360, 540}, {360, 840}, 10);
  const float y = content->AnchoredPosition().y;
  ASSERT_GT(y, 250);
  ASSERT_LT(y, 320);
  app.StepSeconds(0.3f);
  const int first = static_cast<int>(std::floor((y - 100) / 100)) + 1;  // bottom edge below the top
  const int last = static_cast<int>(std::ceil((y + 400) / 100)) - 1;    // top edge above the bottom
  EXPECT_EQ(Shown(), Range(first, last)) << "content at " << y;
  // The list glides nowhere (no inertia); a jump shows within a quarter second of game time.
  content->SetAnchoredPosition({0, 800});
  app.StepSeconds(0.26f);
  EXPECT_EQ(Shown(), Range(8, 11));
}

TEST_F(UIScrollOptimizerTest, ASwitchedOffOptimizerLeavesTheEntriesAndPassesAgainWhenSwitchedOn) {
  Build(Direction::Vertical);
  app.StepSeconds(0.3f);
  optimizer->SetEnabled(false);
  content->SetAnchoredPosition({0, 800});
  app.StepSeconds(1);
  EXPECT_EQ(Shown(), Range(0, 3));
  optimizer->SetEnabled(true);  // a pass at once
  EXPECT_EQ(Shown(), Range(8, 11));
}

TEST_F(UIScrollOptimizerTest, PassesStopWhileTheGameIsPaused) {
  Build(Direction::Vertical);
  app.StepSeconds(0.3f);
  Time::SetTimeScale(0);
  content->SetAnchoredPosition({0, 800});
  app.StepSeconds(1);
  EXPECT_EQ(Shown(), Range(0, 3));
  Time::SetTimeScale(1);
  app.StepSeconds(0.3f);
  EXPECT_EQ(Shown(), Range(8, 11));
}

}  // namespace

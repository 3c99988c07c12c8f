// Screens giving way to each other: the screen that closes has left before the one that opens is half in,
// so the two never stand over each other. Every element of every screen template leaves within a quarter
// of a second, and the win screen's way home is followed frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/UiShowHide.h"
#include "gameplay/PlayModel.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/Profile.h"
#include "screens/win/State_Win.h"
#include "support/ConfigSupport.h"
#include "support/ScreenFlow.h"
#include "support/TestApp.h"

namespace screen_transitions {

using Brimel::UiShowHide;

// The most opaque element at or below `root`: each canvas group's alpha times those above it.
float Opacity(const engine::GameObject* root) {
  float most = 0;
  auto walk = [&](auto&& self, const engine::Transform* at, float above) -> void {
    if (!at->gameObject->ActiveSelf()) return;
    float alpha = above;
    if (const auto* group = at->gameObject->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha;
    if (at->gameObject->GetComponent<UiShowHide>()) most = std::max(most, alpha);
    for (const engine::Transform* child : at->Children()) self(self, child, alpha);
  };
  if (root) walk(walk, root->transform, 1);
  return most;
}

struct Leaving {
  std::string where;  // template and object
  UiShowHide::Config hide;
  int hideConfigId = 0;
};

// The hide settings of every element of the screen templates.
std::vector<Leaving> EveryElementOfTheScreens(engine::ResourceStore& store) {
  std::vector<Leaving> out;
  for (const auto& [path, file] : store.Files()) {
    if (path.rfind("Menus/", 0) != 0 || !file.ends_with(".json")) continue;
    const auto prefab = store.Load<engine::Prefab>(path);
    if (!prefab || !prefab->Root()) continue;
    auto walk = [&](auto&& self, const engine::Transform* at) -> void {
      if (const auto* element = at->gameObject->GetComponent<UiShowHide>())
        out.push_back({path + ": " + at->gameObject->name, element->hideConfig, element->hideConfigId});
      for (const engine::Transform* child : at->Children()) self(self, child);
    };
    walk(walk, prefab->Root()->transform);
  }
  return out;
}

TEST(ScreenTransitions, EveryElementOfEveryScreenHasLeftWithinAQuarterOfASecond) {
  testing_support::FakeDevice device;
  testing_support::TestApp app;
  const std::vector<Leaving> elements = EveryElementOfTheScreens(app.Resources());
  ASSERT_GT(elements.size(), 40u);
  for (const Leaving& leaving : elements) {
    engine::GameObject* object = engine::GameObject::Create("Element", true);
    object->SetActive(false);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* element = object->AddComponent<UiShowHide>();
    element->hideConfig = leaving.hide;
    element->hideConfigId = leaving.hideConfigId;
    object->SetActive(true);
    element->Show();
    app.StepSeconds(1.2f);
    ASSERT_FLOAT_EQ(group->alpha, 1) << leaving.where;
    const float destroyAfter = element->Hide();
    app.StepSeconds(0.25f);
    EXPECT_LT(group->alpha, 0.02f) << leaving.where
                                   << " is still showing a quarter of a second into its hide";
    EXPECT_GE(destroyAfter, 0.25f) << leaving.where << " is destroyed before it has left";
    engine::DestroyImmediate(object);
  }
}

class WinScreenLeaving : public testing_support::ScreenFlow {};

TEST_F(WinScreenLeaving, TheWinScreenHasLeftBeforeTheHomeScreenIsHalfIn) {
  Boot();
  Kel::Profile::SetLevel(1);
  Kel::PlayModel::result = {};
  WinWith(0);  // no gems: the win screen goes home at once when left
  ASSERT_NE(Win(), nullptr);
  Pass(Kel::State_Win::kShotSeconds + 1.2f);  // the win screen stands fully shown
  const engine::Handle<engine::GameObject> win(Win()->gameObject);
  ASSERT_GT(Opacity(win.Get()), 0.99f);
  Win()->Back();
  int framesWithBoth = 0, framesHome = 0;
  for (int frame = 0; frame < 90; ++frame) {
    app.Step();
    if (!Main()) continue;
    const float leaving = Opacity(win.Get()), coming = Opacity(Main()->gameObject);
    if (coming > 0.5f) ++framesHome;
    if (leaving > 0.1f && coming > 0.5f) ++framesWithBoth;
  }
  EXPECT_GT(framesHome, 10);  // the home screen came in
  EXPECT_EQ(framesWithBoth, 0) << "frames in which the leaving win screen stood over the home screen";
}

}  // namespace screen_transitions

// The canvas scaled from the 720x1280 reference: scale factors, the canvas rect and where laid-out
// elements land on the screen.
#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransformUtility.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using namespace engine;
using namespace testing_support;

namespace {

class CanvasTest : public ::testing::Test {
 protected:
  void UseScreen(int width, int height) {
    renderer = CreateRenderer(true, width, height);
    Services::Get().renderer = renderer.get();
  }
  void TearDown() override { Services::Get().renderer = nullptr; }

  TestApp app;
  std::unique_ptr<Renderer> renderer;
};

struct ScaleCase {
  int width, height;
  float match;
  float factor;
};

TEST_F(CanvasTest, ScaleFactorMatchesWidthOrHeightOnALogScale) {
  const ScaleCase cases[] = {
      {720, 1280, 0, 1},     {1440, 2560, 0, 2}, {1080, 1920, 1, 1.5f},
      {1080, 1280, 0, 1.5f}, {1080, 1280, 1, 1}, {1080, 1280, 0.5f, std::sqrt(1.5f)},
      {360, 1280, 0, 0.5f},  {360, 1280, 1, 1},
  };
  CanvasScaler scaler;
  for (const ScaleCase& c : cases) {
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor({c.width, c.height}), c.factor, 1e-5f)
        << c.width << "x" << c.height << " match " << c.match;
  }
}

TEST_F(CanvasTest, HeadlessScreenIsTheSizeOption) {
  EXPECT_EQ(Canvas::ScreenSize(), glm::vec2(720, 1280));
  UseScreen(1080, 2340);
  EXPECT_EQ(Canvas::ScreenSize(), glm::vec2(1080, 2340));
}

TEST_F(CanvasTest, RootCanvasCoversTheScreenInReferenceUnits) {
  UseScreen(1080, 2340);
  Canvas* canvas = MakeCanvas();
  auto* rect = canvas->GetRectTransform();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
  EXPECT_EQ(rect->GetRect().Size(), glm::vec2(720, 1560));
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(0, 0));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(1080, 2340));
}

TEST_F(CanvasTest, AnchoredElementsLandOnScreenPixels) {
  UseScreen(1080, 1920);
  Canvas* canvas = MakeCanvas();
  // A 100x50 button 20 units in from the top-right corner, and a bar stretched along the bottom.
  RectTransform* corner = MakeRect(canvas->transform, "Corner", {-20, -20}, {100, 50}, {1, 1});
  corner->SetPivot({1, 1});
  RectTransform* bar = MakeRect(canvas->transform, "Bar", {0, 0}, {0, 80}, {0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  glm::vec3 c[4];
  corner->GetWorldCorners(c);
  EXPECT_EQ(glm::vec2(c[0]), glm::vec2(1080 - 30 - 150, 1920 - 30 - 75));
  EXPECT_EQ(glm::vec2(c[2]), glm::vec2(1080 - 30, 1920 - 30));
  bar->GetWorldCorners(c);
  EXPECT_EQ(glm::vec2(c[0]), glm::vec2(0, 0));
  EXPECT_EQ(glm::vec2(c[2]), glm::vec2(1080, 120));
}

TEST_F(CanvasTest, CanvasFollowsAScreenResize) {
  UseScreen(720, 1280);
  Canvas* canvas = MakeCanvas();
  RectTransform* centre = MakeRect(canvas->transform, "Centre", {0, 0}, {100, 100});
  EXPECT_EQ(RectTransformUtility::WorldCenter(centre), glm::vec2(360, 640));
  renderer->Resize(1440, 2560);
  app.Step();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_EQ(RectTransformUtility::WorldCenter(centre), glm::vec2(720, 1280));
}

TEST_F(CanvasTest, RootsAreOrderedBySortingOrderThenEnableOrder) {
  Canvas* top = MakeCanvas("Top", 10);
  Canvas* first = MakeCanvas("First", 0);
  Canvas* second = MakeCanvas("Second", 0);
  Canvas* nested = MakeCanvas("Nested", 99);
  nested->transform->SetParent(first->transform, false);
  const std::vector<Canvas*> expected = {first, second, top};
  EXPECT_EQ(Canvas::RootsInOrder(), expected);
}

}  // namespace

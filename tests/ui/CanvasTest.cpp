// The canvas scaled from the 720x1280 reference: scale factors, the canvas rect and where laid-out
// elements land on the screen.
#include <gtest/gtest.h>

#include "platform/assets/Instantiate.h"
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
    // A second call frees the previous renderer at this assignment, so the service pointer must be
    // replaced straight after it.
    renderer = CreateRenderer(true, width, height);
    Services::Get().renderer = renderer.get();
  }
  // Runs before the members are destroyed, so the services do not keep a pointer to a freed
  // renderer.
  void TearDown() override { Services::Get().renderer = nullptr; }

  TestApp app;
  std::unique_ptr<Renderer> renderer;
};

struct ScaleCase {
  int width, height;
  float match;
  float factor;
};

// The width and height ratios are blended by their logarithms. For 1080x1280 they are 1.5 and 1,
// so a match of 0.5 gives sqrt(1.5), about 1.2247, where a plain average would give 1.25.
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
  // Matching the width gives 1080 / 720 = 1.5, so the height is 2340 / 1.5 = 1560 units, more than
  // the reference 1280. The rect is in these units, while the world corners below are in pixels.
  EXPECT_EQ(rect->GetRect().Size(), glm::vec2(720, 1560));
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  // Corner 0 is the bottom left and corner 2 the top right.
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(0, 0));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(1080, 2340));
}

// For 1280x720 the column is 720 * 9 / 16 = 405 pixels wide and starts at (1280 - 405) / 2 =
// 437.5, rounded down to 437. For 1920x1080 the width 607.5 becomes 608, starting at 656.
TEST_F(CanvasTest, AScreenWiderThanThePortraitDesignLaysItOutInACentredColumn) {
  struct Case {
    int width, height;
    float x, columnWidth, factor;  // the column in pixels, and pixels per reference unit
  };
  // The column is as tall as the screen and 9:16, in whole pixels; a phone-shaped screen is all canvas.
  const Case cases[] = {{1280, 720, 437, 405, 0.5625f},
                        {1920, 1080, 656, 608, 0.84375f},
                        {1024, 768, 296, 432, 0.6f},
                        {720, 1280, 0, 720, 1},
                        {1080, 2340, 0, 1080, 1.6560f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    UseScreen(c.width, c.height);
    Canvas* canvas = MakeCanvas("Canvas", 0, 0.5f);
    // Rounding the column to whole pixels shifts the factor a little: at 1920x1080 the ratios are
    // 608 / 720 and 1080 / 1280, which blend to about 0.8441 rather than 0.84375.
    EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-3f);
    // A button in the top-right corner of the design stays in the column's corner.
    RectTransform* corner = MakeRect(canvas->transform, "Corner", {-20, -20}, {100, 50}, {1, 1});
    // The anchored position places the pivot, so with the pivot in the top-right corner the -20
    // offsets are the gaps between the button's edges and the canvas's.
    corner->SetPivot({1, 1});
    glm::vec3 all[4], button[4];
    canvas->GetRectTransform()->GetWorldCorners(all);
    corner->GetWorldCorners(button);
    EXPECT_NEAR(all[0].x, c.x, 0.01f);
    EXPECT_NEAR(all[2].x - all[0].x, c.columnWidth, 0.01f);
    EXPECT_NEAR(all[0].y, 0, 0.01f);
    EXPECT_NEAR(all[2].y, c.height, 0.01f);
    EXPECT_NEAR(button[2].x, c.x + c.columnWidth - 20 * c.factor, 0.01f);
    EXPECT_NEAR(button[2].y, c.height - 20 * c.factor, 0.01f);
    // Removes this round's canvas so that the next size starts without it.
    engine::DestroyImmediate(canvas->gameObject);
  }
}

TEST_F(CanvasTest, AnchoredElementsLandOnScreenPixels) {
  UseScreen(1080, 1920);
  Canvas* canvas = MakeCanvas();
  // A 100x50 button 20 units in from the top-right corner, and a bar stretched along the bottom.
  RectTransform* corner = MakeRect(canvas->transform, "Corner", {-20, -20}, {100, 50}, {1, 1});
  corner->SetPivot({1, 1});
  // The anchors span the full width, so a size of 0 across adds nothing to it, while 80 is the
  // plain height: 120 pixels at a scale of 1.5.
  RectTransform* bar = MakeRect(canvas->transform, "Bar", {0, 0}, {0, 80}, {0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  glm::vec3 c[4];
  corner->GetWorldCorners(c);
  // At 1.5 pixels per unit the 20-unit gap is 30 pixels and the button 150x75, so its bottom-left
  // corner is at (900, 1815).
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
  // The new size is expected in the layout after one frame, not right after Resize.
  app.Step();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_EQ(RectTransformUtility::WorldCenter(centre), glm::vec2(720, 1280));
}

TEST_F(CanvasTest, RootsAreOrderedBySortingOrderThenEnableOrder) {
  Canvas* top = MakeCanvas("Top", 10);
  Canvas* first = MakeCanvas("First", 0);
  Canvas* second = MakeCanvas("Second", 0);
  Canvas* nested = MakeCanvas("Nested", 99);
  // Under another canvas it is no longer a root, so it drops out of the list despite having the
  // highest sorting order.
  nested->transform->SetParent(first->transform, false);
  // Top was made first but sorts last by its order of 10; First and Second tie at 0 and keep the
  // order they were enabled in.
  const std::vector<Canvas*> expected = {first, second, top};
  EXPECT_EQ(Canvas::RootsInOrder(), expected);
}

}  // namespace

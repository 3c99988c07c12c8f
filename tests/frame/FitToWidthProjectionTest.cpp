// The fit-to-width projection: the horizontal extent of the view stays fixed whatever the aspect ratio.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "frame/FitToWidthProjection.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/TestApp.h"

using Brimel::FitToWidthProjection;

TEST(FitToWidthProjection, ReplacesOnlyTheTwoScaleElements) {
  struct Case {
    float fov, aspect, m00, m11;
  };
  // a = tan(fov), the whole angle: 45 degrees gives a = 1.
  const Case cases[] = {{45, 0.5625f, 1, 0.5625f},
                        {45, 1.7778f, 1, 1.7778f},
                        {30, 1, 1 / std::tan(glm::radians(30.0f)), 1 / std::tan(glm::radians(30.0f))},
                        {60, 0.5f, 1 / std::sqrt(3.0f), 0.5f / std::sqrt(3.0f)}};
  // Built from an angle and an aspect that no case uses, so scale elements left over from the
  // original would show up as a mismatch.
  const glm::mat4 original = glm::perspective(glm::radians(55.0f), 0.75f, 0.3f, 1000.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fov);
    // The elements are m00 = 1 / a and m11 = aspect / a. For 60 degrees and aspect 0.5, a is
    // 1.732, giving 0.577 and 0.289.
    const glm::mat4 m = FitToWidthProjection::FitToWidth(original, c.fov, c.aspect);
    EXPECT_NEAR(m[0][0], c.m00, 1e-5f);
    EXPECT_NEAR(m[1][1], c.m11, 1e-4f);
    // The 14 other elements must match exactly, which leaves the depth mapping of the near and far
    // planes as it was.
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row)
        if (!(col == row && col < 2)) {
          EXPECT_EQ(m[col][row], original[col][row]) << col << "," << row;
        }
  }
}

TEST(FitToWidthProjection, KeepsTheHorizontalHalfExtentAtUnitDepth) {
  // With 45 degrees the half-width at unit depth is 1 on every screen; the half-height is 1 / aspect.
  for (const float aspect : {0.5f, 0.5625f, 0.75f, 1.3333f, 2.1667f}) {
    const glm::mat4 m =
        FitToWidthProjection::FitToWidth(glm::perspective(1.0f, aspect, 0.3f, 100.0f), 45, aspect);
    // The view looks along -z, so these points lie at depth 1 and w is 1. At aspect 0.5 the top
    // point is y = 2, and 2 x 0.5 = 1 puts it on the edge of the view.
    const glm::vec4 right = m * glm::vec4(1, 0, -1, 1), top = m * glm::vec4(0, 1 / aspect, -1, 1);
    EXPECT_NEAR(right.x / right.w, 1, 1e-5f) << aspect;
    EXPECT_NEAR(top.y / top.w, 1, 1e-4f) << aspect;
  }
}

TEST(FitToWidthProjection, ScreensWiderThanAPhoneKeepThePhonesHeightOfView) {
  struct Case {
    float aspect, widest;
    float halfWidth, halfHeight;  // of the view at unit depth, with a 45 degree field of view
  };
  const Case cases[] = {
      {0.4615f, 0.5625f, 1, 1 / 0.4615f},                  // a tall phone: fitted to its width as ever
      {0.5625f, 0.5625f, 1, 1 / 0.5625f},                  // the reference phone
      {0.75f, 0.5625f, 0.75f / 0.5625f, 1 / 0.5625f},      // a tablet: the phone's height, wider
      {1.7778f, 0.5625f, 1.7778f / 0.5625f, 1 / 0.5625f},  // a desktop window
      {1.7778f, 0, 1, 1 / 1.7778f},                        // no limit: fitted to the width
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    const glm::mat4 m = FitToWidthProjection::FitToScreen(glm::perspective(1.0f, c.aspect, 0.3f, 100.0f), 45,
                                                          c.aspect, c.widest);
    const glm::vec4 right = m * glm::vec4(c.halfWidth, 0, -1, 1), top = m * glm::vec4(0, c.halfHeight, -1, 1);
    EXPECT_NEAR(right.x / right.w, 1, 1e-3f);
    EXPECT_NEAR(top.y / top.w, 1, 1e-3f);
  }
}

TEST(FitToWidthProjection, AdjustsItsCameraBeforeEachRender) {
  testing_support::TestApp app;
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->fieldOfView = 45;
  auto* fit = go->AddComponent<FitToWidthProjection>();
  EXPECT_EQ(fit->currCamera.Get(), camera);  // found on its own object
  camera->PreRender();
  EXPECT_TRUE(camera->HasCustomProjection());
  EXPECT_NEAR(camera->ProjectionMatrix()[0][0], 1, 1e-5f);
  EXPECT_NEAR(camera->ProjectionMatrix()[1][1], 720.0f / 1280.0f, 1e-5f);
  EXPECT_EQ(camera->transparencySortMode, engine::TransparencySortMode::Orthographic);

  // A landscape window: the height of the 9:16 view, and more to the sides.
  engine::Screen::SetSize(1280, 720);
  camera->PreRender();
  EXPECT_NEAR(camera->ProjectionMatrix()[1][1], 0.5625f, 1e-5f);
  EXPECT_NEAR(camera->ProjectionMatrix()[0][0], 0.5625f * 720 / 1280, 1e-5f);
}

TEST(FitToWidthProjection, RaisingMovesWhatItShowsUpByThatManyPixels) {
  const glm::mat4 base =
      FitToWidthProjection::FitToWidth(glm::perspective(1.0f, 0.5625f, 0.3f, 100.0f), 45, 0.5625f);
  for (const float pixels : {0.0f, 116.0f, 300.0f})
    for (const glm::vec3 point : {glm::vec3(0, 0, -5), glm::vec3(0.3f, -1.2f, -9), glm::vec3(-1, 2, -3)}) {
      const glm::vec4 before = base * glm::vec4(point, 1);
      const glm::vec4 after = FitToWidthProjection::RaiseBy(base, pixels, 1280) * glm::vec4(point, 1);
      EXPECT_NEAR((after.y / after.w - before.y / before.w) * 640, pixels, 1e-2f) << pixels;
      EXPECT_NEAR(after.x / after.w, before.x / before.w, 1e-6f);
      EXPECT_NEAR(after.z / after.w, before.z / before.w, 1e-6f);
    }
}

// A banner along the bottom: the view eases up above it, so what stood at the bottom of the screen
// (the tower's lower rings) shows above the banner; gone, the view eases back.
TEST(FitToWidthProjection, TheViewMakesRoomAboveABannerAlongTheBottom) {
  testing_support::TestApp app;
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->fieldOfView = 12;
  go->transform->SetPosition({0, 4, -9});
  auto* fit = go->AddComponent<FitToWidthProjection>();
  camera->PreRender();
  // A point 40 pixels up from the bottom edge, in the middle.
  const engine::Ray ray = camera->ScreenPointToRay({360, 40});
  const glm::vec3 low = ray.origin + ray.direction * 9.0f;
  const auto height = [&] {
    camera->PreRender();
    return camera->WorldToScreenPoint(low).y;
  };
  EXPECT_NEAR(height(), 40, 0.5f);
  engine::Screen::SetBottomInset(116);
  app.Step(1, 0.05f);
  const float easing = height();
  EXPECT_GT(easing, 40.5f);
  EXPECT_LT(easing, 156 - 0.5f) << "it eases rather than jumps";
  app.StepSeconds(0.5f);
  EXPECT_NEAR(height(), 156, 0.5f);
  EXPECT_FLOAT_EQ(fit->Raised(), 116);
  engine::Screen::SetBottomInset(0);
  app.StepSeconds(0.5f);
  EXPECT_NEAR(height(), 40, 0.5f);
}

TEST(FitToWidthProjection, SwitchesItselfOffWithoutACamera) {
  testing_support::TestApp app;
  engine::GameObject* go = engine::GameObject::Create("NoCamera");
  auto* fit = go->AddComponent<FitToWidthProjection>();
  // No frame is run: the component is already off when AddComponent returns.
  EXPECT_FALSE(fit->IsEnabled());
}

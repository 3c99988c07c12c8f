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
  const glm::mat4 original = glm::perspective(glm::radians(55.0f), 0.75f, 0.3f, 1000.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fov);
    const glm::mat4 m = FitToWidthProjection::FitToWidth(original, c.fov, c.aspect);
    EXPECT_NEAR(m[0][0], c.m00, 1e-5f);
    EXPECT_NEAR(m[1][1], c.m11, 1e-4f);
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
    const glm::vec4 right = m * glm::vec4(1, 0, -1, 1), top = m * glm::vec4(0, 1 / aspect, -1, 1);
    EXPECT_NEAR(right.x / right.w, 1, 1e-5f) << aspect;
    EXPECT_NEAR(top.y / top.w, 1, 1e-4f) << aspect;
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

  // A wider screen: the same width, a shorter view.
  engine::Screen::SetSize(1280, 720);
  camera->PreRender();
  EXPECT_NEAR(camera->ProjectionMatrix()[0][0], 1, 1e-5f);
  EXPECT_NEAR(camera->ProjectionMatrix()[1][1], 1280.0f / 720.0f, 1e-4f);
}

TEST(FitToWidthProjection, SwitchesItselfOffWithoutACamera) {
  testing_support::TestApp app;
  engine::GameObject* go = engine::GameObject::Create("NoCamera");
  auto* fit = go->AddComponent<FitToWidthProjection>();
  EXPECT_FALSE(fit->IsEnabled());
}

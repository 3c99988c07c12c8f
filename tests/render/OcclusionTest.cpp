// Occlusion culling: pieces hidden behind nearer ones are left out, and leaving them out changes no
// pixel of the frame.
#include <gtest/gtest.h>

#include "platform/assets/Mesh.h"
#include "platform/assets/MeshShapes.h"
#include "platform/render/Camera.h"
#include "platform/render/OcclusionBuffer.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "support/GlWindow.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

glm::mat4 At(glm::vec3 position, float scale = 1) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
}

}  // namespace

TEST(OcclusionBuffer, AWallHidesWhatIsWhollyBehindItOnly) {
  // A camera at the origin looking along +z, as the renderer's cameras do.
  const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  Mesh wall;
  MeshShapes::Box(wall, {1, 1, 1});
  OcclusionBuffer buffer;
  buffer.Begin(projection * view, 400, 400);
  const glm::vec3 lo = wall.boundsMin, hi = wall.boundsMax;
  EXPECT_TRUE(buffer.MayBeVisible(At({0, 0, 10}), lo, hi));      // nothing drawn yet
  ASSERT_TRUE(buffer.AddOccluder(At({0, 0, 5}, 2), wall));       // a 2-unit block 4 to 6 ahead
  EXPECT_FALSE(buffer.MayBeVisible(At({0, 0, 10}), lo, hi));     // right behind it
  EXPECT_FALSE(buffer.MayBeVisible(At({1.5f, 0, 10}), lo, hi));  // still in its shadow
  EXPECT_TRUE(buffer.MayBeVisible(At({3, 0, 10}), lo, hi));      // beside its shadow
  EXPECT_TRUE(buffer.MayBeVisible(At({0, 0, 2}), lo, hi));       // in front of it
  EXPECT_TRUE(buffer.MayBeVisible(At({0, 0, 12}, 8), lo, hi));   // too big to hide
  EXPECT_TRUE(buffer.MayBeVisible(At({0, 0, -2}), lo, hi));      // behind the eye
}

TEST(OcclusionBuffer, OnlyFrontFacesHide) {
  const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
  Mesh card, box;
  MeshShapes::Quad(card, {4, 4});  // faces +z, away from a camera looking along +z
  MeshShapes::Box(box, {1, 1, 1});
  OcclusionBuffer buffer;
  buffer.Begin(projection * view, 400, 400);
  buffer.AddOccluder(At({0, 0, 5}), card);
  EXPECT_TRUE(buffer.MayBeVisible(At({0, 0, 10}), box.boundsMin, box.boundsMax));
  // Turned to face the camera, the same card hides the box.
  buffer.AddOccluder(glm::rotate(At({0, 0, 5}), glm::radians(180.0f), glm::vec3(0, 1, 0)), card);
  EXPECT_FALSE(buffer.MayBeVisible(At({0, 0, 10}), box.boundsMin, box.boundsMax));
}

TEST(RenderPlan, TheTowerHidesTheFarHalfOfItsLowerRings) {
  testing_support::TestApp app;
  ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/Tower100"));
  app.Step(10);
  RenderPlan plan;
  plan.Build(*Camera::Main());
  EXPECT_GT(plan.OccludedCount(), 150u);
  Camera::Main()->useOcclusionCulling = false;
  plan.Build(*Camera::Main());
  EXPECT_EQ(plan.OccludedCount(), 0u);
}

class WindowOcclusion : public testing_support::WindowTest {};

TEST_F(WindowOcclusion, LeavingHiddenPiecesOutChangesNoPixel) {
  testing_support::GlWindow window(360, 640);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  testing_support::TestApp app;
  {
    gl::GlRenderer renderer(360, 640);
    ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/Tower100"));
    app.Step(20);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    renderer.Render();
    const std::vector<uint8_t> culled = window.Read().rgb;
    camera->useOcclusionCulling = false;
    renderer.Render();
    const std::vector<uint8_t> everything = window.Read().rgb;
    size_t differing = 0, tower = 0;
    for (size_t i = 0; i < culled.size(); ++i) differing += culled[i] != everything[i];
    // The frame is the tower over the sky, not an empty picture that would match anything.
    for (size_t i = 0; i + 2 < culled.size(); i += 3) tower += culled[i + 1] > culled[i] + 60;  // teal
    EXPECT_GT(tower, 10000u);
    EXPECT_EQ(differing, 0u);
  }
}

// Multisampled frames in a real window: the renderer draws into a framebuffer of its own samples and
// resolves it into the window, so what the window, a read-back and a screenshot show is the smoothed
// picture (edges in between the colours on either side), at whatever size the window was resized to.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshShapes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "support/GlWindow.h"
#include "support/Picture.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

using namespace engine;
using testing_support::ColourDistance;
using testing_support::Picture;

namespace {

constexpr unsigned kBackground = 0x0000FF, kShape = 0xFF0000;

// A red square turned by a slant over a blue background, seen face on by a camera that shows the
// square whole in any window of about a square's shape or taller or wider.
void BuildSlantedSquare() {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->transform->SetPosition({0, 0, -10});
  eye->transform->LookAt({0, 0, 0});
  Camera* camera = eye->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = Color::Hex(kBackground);
  camera->orthographic = true;
  camera->orthographicSize = 5;
  auto mesh = std::make_shared<Mesh>();
  MeshShapes::Box(*mesh, {5, 5, 1});
  auto material = std::make_shared<Material>("Unlit");
  material->SetColor("_Color", Color::Hex(kShape));
  GameObject* square = GameObject::Create("Square");
  square->transform->SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
  square->AddComponent<MeshFilter>()->mesh = mesh;
  square->AddComponent<MeshRenderer>()->material = material;
}

// Pixels of the picture that are neither the background nor the square: edges smoothed between them.
int InBetween(const Picture& picture) {
  return picture.Count(0, 0, picture.width, picture.height, [](const uint8_t* p) {
    return ColourDistance(p, kBackground) > 24 && ColourDistance(p, kShape) > 24;
  });
}

}  // namespace

class WindowMultisample : public testing_support::WindowTest {};

TEST_F(WindowMultisample, EdgesAreSmoothedOnlyWithSamples) {
  struct Case {
    int samples;
    bool smooth;
  };
  for (const Case c : {Case{0, false}, Case{4, true}}) {
    SCOPED_TRACE("samples " + std::to_string(c.samples));
    testing_support::GlWindow window(240, 240);
    ASSERT_TRUE(window.IsOpen()) << window.Error();
    testing_support::TestApp app;
    {
      gl::GlRenderer renderer(240, 240, c.samples);
      BuildSlantedSquare();
      app.Step(1);
      renderer.Render();
      const Picture shown = window.Read();
      shown.Keep("multisample-" + std::to_string(c.samples));
      // The square's middle and the frame's corners are their own colours, whatever the samples.
      EXPECT_LE(ColourDistance(shown.At(120, 120), kShape), 2);
      for (const auto& [x, y] : {std::pair{0, 0}, std::pair{239, 0}, std::pair{0, 239}, std::pair{239, 239}})
        EXPECT_LE(ColourDistance(shown.At(x, y), kBackground), 2) << x << "," << y;
      // The square's four slanted edges, some 4 x 120 pixels long, pass through pixels they cover in
      // part: smoothed, some 300 of those are in between; one sample a pixel makes each one or the other.
      if (c.smooth) {
        EXPECT_GT(InBetween(shown), 150);
      } else {
        EXPECT_EQ(InBetween(shown), 0);
      }
    }
  }
}

TEST_F(WindowMultisample, AResizedWindowAndItsScreenshotShowTheWholeSmoothedFrame) {
  // Made in portrait, turned to landscape: the multisampled buffers follow the window's new size.
  testing_support::GlWindow window(320, 200);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  testing_support::TestApp app;
  {
    gl::GlRenderer renderer(200, 320, 4);
    BuildSlantedSquare();
    app.Step(1);
    renderer.Render();
    renderer.Resize(320, 200);
    renderer.CaptureNextFrame();
    renderer.Render();
    const Picture shown = window.Read();
    shown.Keep("multisample-resized");
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{319, 0}, std::pair{0, 199}, std::pair{319, 199}})
      EXPECT_LE(ColourDistance(shown.At(x, y), kBackground), 2) << x << "," << y;
    EXPECT_LE(ColourDistance(shown.At(160, 100), kShape), 2);
    EXPECT_GT(InBetween(shown), 120);
    // The screenshot is the frame the window shows, pixel for pixel.
    const std::string path = testing_support::KeptPicturePath("multisample-screenshot");
    ASSERT_TRUE(renderer.WriteScreenshot(path));
    const Picture written = testing_support::LoadPicture(path);
    ASSERT_EQ(written.width, 320);
    ASSERT_EQ(written.height, 200);
    EXPECT_EQ(written.rgb, shown.rgb);
  }
}

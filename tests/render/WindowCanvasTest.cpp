// Canvases in a real window: an overlay canvas covers the scene; a canvas given a camera stands in that
// camera's view, so nearer 3D pieces show in front of it (as the shop's previews need).
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "support/GlWindow.h"
#include "support/TestApp.h"
#include "support/WindowTest.h"

using namespace engine;

class WindowCanvas : public testing_support::WindowTest {};

TEST_F(WindowCanvas, ACameraSpaceCanvasStandsBehindNearerPieces) {
  testing_support::GlWindow window(360, 640);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  testing_support::TestApp app;
  {
    gl::GlRenderer renderer(360, 640);
    ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/Showcase"));
    app.Step(5);
    // A point of the panel with the tower behind it (the panel is white there when it covers all).
    auto pixel = [&window](int x, int y) {
      const testing_support::Picture shown = window.Read();
      const uint8_t* p = shown.At(x, y);
      return std::array<int, 3>{p[0], p[1], p[2]};
    };
    renderer.Render();
    const auto overlay = pixel(180, 599);
    EXPECT_GT(std::min({overlay[0], overlay[1], overlay[2]}), 235) << "the panel covers the tower";
    Canvas* canvas = app.Find("Canvas")->GetComponent<Canvas>();
    canvas->worldCamera = Camera::Main();
    renderer.Render();
    const auto inCamera = pixel(180, 599);
    EXPECT_LT(std::min({inCamera[0], inCamera[1], inCamera[2]}), 200)
        << "the tower shows in front of the panel";
  }
}

// Text in a real window while it scales: the loading popup's tagline through and after its pop-in, and a
// pulsing counter over thousands of frames. Every glyph must be drawn in every frame, however many
// sizes the text has gone through. They skip when there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/boot/Loading.h"
#include "support/GameLaunch.h"
#include "support/GlWindow.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"
#include "support/WindowTest.h"

using namespace engine;
using namespace testing_support;

namespace {

// The pixels of a band of rows of a frame `width` wide (y up from the bottom, as GL counts), counted by
// `lit`.
template <class Pred>
int CountInRows(int width, int y0, int y1, Pred lit) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * (y1 - y0) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, y0, width, y1 - y0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  int n = 0;
  for (size_t i = 0; i < rgb.size(); i += 3)
    if (lit(rgb[i], rgb[i + 1], rgb[i + 2])) ++n;
  return n;
}

}  // namespace

class WindowText : public testing_support::WindowTest {};

TEST_F(WindowText, TheLoadingTaglineStaysThroughAndAfterItsShowMotion) {
  GlWindow window(360, 640);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  TestApp app;
  {
    gl::GlRenderer renderer(360, 640);
    ASSERT_TRUE(LaunchGame(app));
    app.Step();
    Kel::Loading::Show();  // a second Show keeps the popup up after the start-up sequence
    GameObject* title = app.Find("Game/Canvas/Popup_Loading/Default/Tagline");
    ASSERT_NE(title, nullptr);
    const auto* group = title->GetComponent<CanvasGroup>();
    // The white tagline (fading in over the violet sky, so lighter than it on its way), not its dark
    // outline nor the sky.
    auto titleInk = [] { return CountInRows(360, 268, 302, [](int, int g, int) { return g > 110; }); };
    std::vector<int> ink;
    std::vector<float> scales, alphas;
    for (int frame = 0; frame < 150; ++frame) {
      app.Step();
      renderer.Render();
      ink.push_back(titleInk());
      scales.push_back(title->transform->LocalScale().x);
      alphas.push_back(group->alpha);
      EXPECT_EQ(renderer.UiOfLastFrame().MissingGlyphCount(), 0u) << "frame " << frame;
    }
    // At rest (the motion takes a second), the tagline covers a good part of its box.
    const int rest = ink.back();
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_GT(rest, 1000);
    for (size_t frame = 0; frame < ink.size(); ++frame) {
      const float s = scales[frame];
      if (s < 0.3f || alphas[frame] < 0.5f) continue;  // too small or faint to count on yet
      EXPECT_GT(ink[frame], 0.35f * static_cast<float>(rest) * s * s)
          << "frame " << frame << " at scale " << s << " and alpha " << alphas[frame];
    }
  }
}

TEST_F(WindowText, ACounterPulsingForTwoThousandFramesNeverMissesAGlyph) {
  GlWindow window(720, 1280);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  TestApp app;
  {
    gl::GlRenderer renderer(720, 1280);
    // The loading popup first, its title popping in through every size on the way.
    ASSERT_TRUE(LaunchGame(app));
    app.Step();
    Kel::Loading::Show();
    for (int frame = 0; frame < 90; ++frame) {
      app.Step();
      renderer.Render();
    }
    // A gem counter near the top of the screen, above the popup, in yellow.
    Canvas* canvas = MakeCanvas("Hud", 100);
    RectTransform* rect = MakeRect(canvas->transform, "Gems", {0, 520}, {600, 100});
    auto* counter = rect->gameObject->AddComponent<Text>();
    counter->fontSize = 64;
    counter->alignment = TextAnchor::MiddleCenter;
    counter->color = Color::Hex(0xFFD23F);
    auto counterInk = [] {
      return CountInRows(720, 1080, 1240, [](int r, int, int b) { return r > 120 && b < 100; });
    };
    // Its digits change as gems come in, always the same ten of them.
    const std::string digits = "0123456789";
    auto digitsFrom = [&digits](int first) { return digits.substr(first) + digits.substr(0, first); };
    counter->text = digits;
    rect->SetLocalScale(glm::vec3(1));
    app.Step();
    renderer.Render();
    const int atRest = counterInk();
    ASSERT_GT(atRest, 800);
    int misses = 0, faintFrames = 0;
    for (int frame = 0; frame < 2000; ++frame) {
      const float s = 1.0f + 0.1f * std::sin(static_cast<float>(frame) * 0.37f);
      rect->SetLocalScale(glm::vec3(s, s, 1));
      counter->SetText(digitsFrom((frame / 7) % 10));
      app.Step();
      renderer.Render();
      misses += static_cast<int>(renderer.UiOfLastFrame().MissingGlyphCount());
      if (static_cast<float>(counterInk()) < 0.8f * static_cast<float>(atRest) * s * s) ++faintFrames;
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(faintFrames, 0);
  }
}

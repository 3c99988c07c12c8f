// A video in a real window: a clip made at test time plays into a texture that a raw image shows
// through its material; the window's pixels show each frame's colour in the top half and the grey
// bottom half below it, and change as the frames do (the texture is uploaded again each frame).
#include <gtest/gtest.h>

#include <array>

#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"
#include "support/GlWindow.h"
#include "support/TestApp.h"
#include "support/TestVideos.h"
#include "support/WindowTest.h"

using namespace engine;
using testing_support::ColourDistance;
using testing_support::kVideoBottomColour;

class WindowVideo : public testing_support::WindowTest {};

TEST_F(WindowVideo, EachFrameOfAPlayingVideoShowsInTheUi) {
  testing_support::GlWindow window(360, 640);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  testing_support::TestApp app;
  const std::vector<uint32_t> colours = {0xE03030, 0x30C040, 0x3050E0};
  const std::string file = app.DataDir() + "/clip.mp4";
  ASSERT_TRUE(testing_support::MakeTestVideo(file, colours));
  {
    gl::GlRenderer renderer(360, 640);
    GameObject* canvas = GameObject::Create("Canvas", true);
    canvas->AddComponent<Canvas>();
    GameObject* picture = GameObject::Create("Picture", true);
    picture->transform->SetParent(canvas->transform, false);
    auto* rect = static_cast<RectTransform*>(picture->transform);
    rect->SetAnchorMin({0.1f, 0.25f});
    rect->SetAnchorMax({0.9f, 0.75f});
    rect->SetSizeDelta({0, 0});
    auto material = std::make_shared<Material>("UI");
    picture->AddComponent<RawImage>()->material = material;
    auto* player = canvas->AddComponent<VideoPlayer>();
    player->url = file;
    player->Play();
    app.Step(1, 0.01f);
    ASSERT_TRUE(player->GetTexture());
    material->SetMainTexture(player->GetTexture());

    // The picture spans x 36..324 and y 160..480 of the window (rows from the top).
    for (size_t frame = 0; frame < colours.size(); ++frame) {
      renderer.Render();
      const testing_support::Picture shown = window.Read();
      EXPECT_LE(ColourDistance(shown.At(180, 239), colours[frame]), 30) << "top half, frame " << frame;
      EXPECT_LE(ColourDistance(shown.At(60, 199), colours[frame]), 30) << "top half, frame " << frame;
      EXPECT_LE(ColourDistance(shown.At(180, 399), kVideoBottomColour), 30) << "bottom half, frame " << frame;
      EXPECT_GT(ColourDistance(shown.At(180, 79), colours[frame]), 60)
          << "above the picture, frame " << frame;
      app.Step(1, 0.1f);
    }
  }
}

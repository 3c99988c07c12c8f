// Sprites: PNGs load as sprites over the whole image; a sprite file adds nine-slice borders to one.
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "support/TestApp.h"

TEST(Sprite, AnImageLoadsWholeAndASlicedSpriteFileBordersIt) {
  testing_support::TestApp app;
  auto plain = app.Resources().Load<engine::Sprite>("Game/Sprites/Panel");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(plain->texture, nullptr);
  EXPECT_EQ(plain->rect, glm::vec4(0, 0, plain->texture->width, plain->texture->height));
  EXPECT_EQ(plain->border, glm::vec4(0));

  auto sliced = app.Resources().Load<engine::Sprite>("Game/Sprites/Sliced/Panel");
  ASSERT_NE(sliced, nullptr);
  EXPECT_EQ(sliced->texture, plain->texture);  // the same image, loaded once
  EXPECT_EQ(sliced->rect, plain->rect);
  EXPECT_EQ(sliced->border, glm::vec4(32, 32, 32, 32));
}

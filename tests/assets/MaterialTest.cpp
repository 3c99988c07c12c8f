// Materials: named properties read from JSON, defaults for what is unset, shared and copied.
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <fstream>

#include "platform/assets/Material.h"
#include "platform/render/ShaderCatalog.h"
#include "platform/render/Texture.h"
#include "support/TestApp.h"

using engine::Color;
using engine::Material;

TEST(Material, ReadsNamedColoursFloatsAndTexturesFromJson) {
  const std::string folder = testing_support::MakeTempDir();
  std::filesystem::create_directories(folder + "/Game/Sprites");
  std::filesystem::create_directories(folder + "/Game/Materials");
  const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  // The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
  ASSERT_TRUE(stbi_write_png((folder + "/Game/Sprites/Splash.png").c_str(), 2, 2, 4, pixels, 8));
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the app loads it.
  std::ofstream(folder + "/Game/Materials/Breakable.json")
      << R"({ "$type": "Material", "shader": "Ring", "renderQueue": 2100,
              "colors": { "_Color": "#35C9C1", "_ColorDown": { "r": 0.25, "g": 0.5, "b": 1, "a": 1 } },
              "floats": { "_DownY": -43.5 },
              "textures": { "_MainTex": "@Game/Sprites/Splash" } })";
  {
    // The inner block destroys the app, and with it the loaded material, before the folder is
    // removed.
    testing_support::TestApp app({folder});
    // Resource paths are relative to the folder given to the app and carry no file extension.
    auto material = app.Resources().Load<Material>("Game/Materials/Breakable");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, "Ring");
    EXPECT_EQ(material->GetMainColor(), Color::Hex(0x35C9C1));
    EXPECT_EQ(material->GetColor("_ColorDown"), Color(0.25f, 0.5f, 1, 1));
    EXPECT_FLOAT_EQ(material->GetFloat("_DownY"), -43.5f);
    // The "@" reference in the JSON must have been resolved to the PNG written above, whose width
    // of 2 is checked next.
    ASSERT_NE(material->MainTexture(), nullptr);
    EXPECT_EQ(material->MainTexture()->width, 2);
    // The queue number written in the file is returned as it stands.
    EXPECT_EQ(engine::ShaderCatalog::QueueOf(*material), 2100);
    // What is not set reads as the defaults: white and zero.
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color::White());
    EXPECT_EQ(material->GetFloat("_UpY"), 0.0f);
    // An unset colour reads as white, so only this query tells it from one that was set to white.
    EXPECT_FALSE(material->HasColor("_EmissionColor"));
    // The same path is the same material: a change shows wherever it is used.
    material->SetFloat("_DownY", -10);
    // A second load that read the file again would give -43.5 instead.
    EXPECT_FLOAT_EQ(app.Resources().Load<Material>("Game/Materials/Breakable")->GetFloat("_DownY"), -10);
  }
  testing_support::RemoveDir(folder);
}

TEST(Material, ACloneKeepsThePropertiesButNotLaterChanges) {
  Material original("Ring");
  original.SetColor("_Color", Color::Hex(0xFF4A5E));
  original.SetFloat("_DownY", -5);
  const auto copy = original.Clone();
  EXPECT_EQ(copy->shader, "Ring");
  EXPECT_EQ(copy->GetColor("_Color"), Color::Hex(0xFF4A5E));
  // The original changes only after the clone was taken, so a copy that shared its property table
  // would turn black here.
  original.SetColor("_Color", Color::Black());
  EXPECT_EQ(copy->GetColor("_Color"), Color::Hex(0xFF4A5E));
  EXPECT_FLOAT_EQ(copy->GetFloat("_DownY"), -5);
}

TEST(Material, BlendingMovesAnOpaqueShaderToTheTransparentQueue) {
  Material lit("Lit");
  EXPECT_EQ(engine::ShaderCatalog::QueueOf(lit), engine::RenderQueue::kGeometry);
  lit.blend = engine::BlendMode::Alpha;
  // The queue is worked out from the blend mode at the time of the call, so a change made after
  // the first query counts.
  EXPECT_EQ(engine::ShaderCatalog::QueueOf(lit), engine::RenderQueue::kTransparent);
  Material particles("Particle");
  // No blend mode was set on this material: the alpha blending comes from its shader's name.
  EXPECT_EQ(engine::ShaderCatalog::BlendOf(particles), engine::BlendMode::Alpha);
}

// Every shader compiles and links both as desktop GLSL 3.30 core and as GLSL ES 3.00 (phones), in a real
// GL context. A window test: it skips without a display.
#include <gtest/gtest.h>

#include "platform/render/ShaderCatalog.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "support/GlWindow.h"
#include "support/WindowTest.h"

class WindowShaders : public testing_support::WindowTest {};

TEST_F(WindowShaders, EveryShaderBuildsForDesktopAndForPhones) {
  testing_support::GlWindow window(64, 64);
  ASSERT_TRUE(window.IsOpen()) << window.Error();
  engine::gl::BeginContext();
  for (const engine::ShaderInfo& shader : engine::ShaderCatalog::All()) {
    for (const std::string* preamble : {&engine::gl::DesktopPreamble(), &engine::gl::EsPreamble()}) {
      for (const bool textured : {false, true}) {
        if (!textured && !shader.optionalTexture) continue;
        SCOPED_TRACE(shader.name + (textured ? " textured " : " ") + *preamble);
        EXPECT_NE(engine::gl::GlProgram::Build(shader, textured, preamble), nullptr);
      }
    }
  }
  engine::gl::EndContext();
}

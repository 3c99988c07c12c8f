// GlProgram: a catalog shader compiled and linked for the live context, with the locations of the
// frame uniforms and of the material properties it reads. The version line is chosen at load: GLSL
// 3.30 core on desktop GL, GLSL ES 3.00 on GLES.
#pragma once

#include "GlApi.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct ShaderInfo;
}

namespace engine::gl {

class GlProgram {
 public:
  // Compiles `shader` with the version line for the live context (or the one given); logs the
  // compiler's messages and returns nullptr when it fails.
  static std::unique_ptr<GlProgram> Build(const ShaderInfo& shader, bool textured,
                                          const std::string* preamble = nullptr);
  ~GlProgram();

  struct Property {
    int id;          // Material::PropertyToId
    int fallbackId;  // colour to use when unset, or -1
    GLint location;
    GLint unit;  // texture unit for textures
  };

  const ShaderInfo& Shader() const { return *info; }
  GLuint Id() const { return program; }
  const std::vector<Property>& Properties() const { return properties; }
  GLint viewProj = -1, cameraPos = -1, lightDir = -1, lightColor = -1, ambient = -1, screen = -1, depth = -1;
  uint32_t framePass = 0;  // the camera pass whose uniforms were set last

 private:
  GlProgram() = default;
  const ShaderInfo* info = nullptr;
  GLuint program = 0;
  std::vector<Property> properties;
};

// The version line and precision statements for the live context, and both of them.
const std::string& ShaderPreamble();
const std::string& DesktopPreamble();
const std::string& EsPreamble();

}  // namespace engine::gl

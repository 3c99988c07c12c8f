/*
 * Turns a catalog shader into a linked GL program and looks up its uniform locations. Build
 * compiles the vertex stage, then the fragment stage, links them and records one Property per
 * declared shader property in the same order, which the renderer relies on to pair the two lists
 * by index. A failure at any step frees what was made, logs the message and yields null.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/assets/Material.h"
#include "platform/log/Log.h"
#include "platform/render/ShaderCatalog.h"
#include "platform/render/gl/GlContext.h"

namespace engine::gl {

const std::string& DesktopPreamble() {
  static const std::string desktop = "#version 330 core\n";
  return desktop;
}

const std::string& EsPreamble() {
  static const std::string es = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return es;
}

const std::string& ShaderPreamble() {
  return GlContext::IsDesktopGl() ? DesktopPreamble() : EsPreamble();
}

namespace {

GLuint Compile(GLenum stage, const char* body, const std::string& name, bool textured,
               const std::string& preamble) {
  const GLuint shader = glCreateShader(stage);
  // The version line must come first in GLSL, so the define goes between it and the body. The
  // three strings are compiled as one source.
  const char* parts[3] = {preamble.c_str(), textured ? "#define RINGFALL_TEXTURED\n" : "", body};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("Renderer: the {} shader of '{}' does not compile: {}",
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderInfo& shader, bool textured,
                                            const std::string* preamble) {
  const std::string& version = preamble ? *preamble : ShaderPreamble();
  const GLuint vs = Compile(GL_VERTEX_SHADER, shader.vertexSource, shader.name, textured, version);
  // The fragment stage is not tried when the vertex stage failed, so one fault is logged at a
  // time.
  const GLuint fs =
      vs ? Compile(GL_FRAGMENT_SHADER, shader.fragmentSource, shader.name, textured, version) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader attached to a program is only marked for deletion; it goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error("Renderer: the shader '{}' does not link: {}", shader.name, log);
    glDeleteProgram(program);
    return nullptr;
  }
  std::unique_ptr<GlProgram> result(new GlProgram());
  // Only the address is kept: the ShaderInfo must outlive the program.
  result->info = &shader;
  result->program = program;
  result->viewProj = glGetUniformLocation(program, "uViewProj");
  result->cameraPos = glGetUniformLocation(program, "uCameraPos");
  result->lightDir = glGetUniformLocation(program, "uLightDir");
  result->lightColor = glGetUniformLocation(program, "uLightColor");
  result->ambient = glGetUniformLocation(program, "uAmbient");
  result->screen = glGetUniformLocation(program, "uScreen");
  result->depth = glGetUniformLocation(program, "uDepth");
  // glUniform1i below acts on the current program. Build leaves this one current.
  glUseProgram(program);
  GLint unit = 0;
  for (const ShaderProperty& p : shader.properties) {
    Property prop{Material::PropertyToId(p.name),
                  p.fallback.empty() ? -1 : Material::PropertyToId(p.fallback),
                  glGetUniformLocation(program, p.name.c_str()), -1};
    if (p.type == ShaderPropertyType::Texture) {
      // Units count textures alone: texture, colour, texture gives units 0 and 1. A texture the
      // linker removed (location -1) still takes its unit. The sampler is set once here, as its
      // unit does not change.
      prop.unit = unit++;
      if (prop.location >= 0) glUniform1i(prop.location, prop.unit);
    }
    result->properties.push_back(prop);
  }
  return result;
}

GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

}  // namespace engine::gl

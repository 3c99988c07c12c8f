// ShaderCatalog: the game's shaders by name, with their default render queue and blending, the
// material properties they read (with the value used when a material does not set one) and their GLSL
// bodies. The bodies are the common subset of GLSL 3.30 and GLSL ES 3.00; the renderer puts the
// version line for the context in front when it compiles them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Material.h"
#include "platform/core/Color.h"

namespace engine {

enum class ShaderPropertyType { Color, Float, Texture };
// The built-in textures a texture property falls back to.
enum class DefaultTexture { White, SoftDot };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Color defaultColor = Color::White();
  float defaultFloat = 0;
  DefaultTexture defaultTexture = DefaultTexture::White;
  std::string fallback;  // a colour taken from another property when this one is unset
};

enum class ShaderGeometry { Mesh, Dynamic, FullScreen, Ui };

struct ShaderInfo {
  std::string name;
  int queue = RenderQueue::kGeometry;
  BlendMode blend = BlendMode::Opaque;
  bool depthWrite = true;
  bool depthTest = true;
  bool cullBack = true;
  bool polygonOffset = false;  // decals lie on the surfaces they mark
  // Compiled twice: with RINGFALL_TEXTURED for materials that set "_MainTex", and without.
  bool optionalTexture = false;
  ShaderGeometry geometry = ShaderGeometry::Mesh;
  std::vector<ShaderProperty> properties;
  const char* vertexSource = "";
  const char* fragmentSource = "";
};

class ShaderCatalog {
 public:
  // The shader of that name; the "Lit" shader when there is none (logged once per name).
  static const ShaderInfo& Get(std::string_view name);
  static bool Exists(std::string_view name);
  static const std::vector<ShaderInfo>& All();

  // A material's effective queue and blending (its own settings over the shader's).
  static int QueueOf(const Material& material);
  static BlendMode BlendOf(const Material& material);
};

}  // namespace engine

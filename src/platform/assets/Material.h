// Material: a shader (by name) with named colour, float and texture properties. Renderers hold their
// material by shared pointer, so setting "_ColorDown" on a shared material recolours every piece that
// uses it; Clone() gives a renderer a material of its own.
// JSON: {"$type": "Material", "shader": "Ring", "colors": {"_Color": "#E83B5C"}, "floats": {"_DownY": -40},
//        "textures": {"_MainTex": "@Game/Sprites/Splash"}, "blend": 1, "renderQueue": 3000}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Resource.h"
#include "platform/core/Color.h"
#include "platform/reflect/EnumNames.h"

namespace engine {

class Texture;

// How a material's colour combines with what is already drawn.
enum class BlendMode { ShaderDefault = -1, Opaque = 0, Alpha = 1, Additive = 2, Premultiplied = 3 };
ENGINE_ENUM_NAMES(BlendMode, ShaderDefault, Opaque, Alpha, Additive, Premultiplied)

// Render queues: opaque pieces first (front to back), then transparent ones (back to front).
namespace RenderQueue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace RenderQueue

template <class V>
struct MaterialProperty {
  int id;
  V value;
};

// The named properties of one kind that a material holds.
template <class V>
struct MaterialProperties {
  std::vector<MaterialProperty<V>> items;
  [[nodiscard]] const V* Find(int id) const {
    for (const auto& p : items)
      if (p.id == id) return &p.value;
    return nullptr;
  }
  // Returns whether the value changed.
  bool Set(int id, const V& value) {
    for (auto& p : items) {
      if (p.id == id) {
        if (p.value == value) return false;
        p.value = value;
        return true;
      }
    }
    items.push_back({id, value});
    return true;
  }
};

class Material final : public Asset {
  ENGINE_ASSET(Material, Asset)

 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  // Property names are interned once; the renderer works with the ids.
  static int PropertyToId(std::string_view name);
  static const std::string& PropertyName(int id);

  std::string shader = "Lit";
  int renderQueue = -1;  // -1: the shader's own queue
  BlendMode blend = BlendMode::ShaderDefault;

  void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToId(name), value); }
  void SetColor(int id, const Color& value);
  Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
  Color GetColor(int id) const;  // white when unset
  bool HasColor(std::string_view name) const { return colors.Find(PropertyToId(name)) != nullptr; }

  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
  float GetFloat(int id) const;  // 0 when unset
  bool HasFloat(std::string_view name) const { return floats.Find(PropertyToId(name)) != nullptr; }

  void SetTexture(std::string_view name, std::shared_ptr<Texture> value) {
    SetTexture(PropertyToId(name), std::move(value));
  }
  void SetTexture(int id, std::shared_ptr<Texture> value);
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view name) const {
    return GetTexture(PropertyToId(name));
  }
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(int id) const;

  // "_Color" and "_MainTex", the properties most code means.
  Color GetMainColor() const { return GetColor(MainColorId()); }
  void SetMainColor(const Color& value) { SetColor(MainColorId(), value); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTextureId()); }
  void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture(MainTextureId(), std::move(value)); }
  static int MainColorId();
  static int MainTextureId();

  // A new material with this one's shader, settings and properties (not its path).
  std::shared_ptr<Material> Clone() const;

  const MaterialProperties<Color>& Colors() const { return colors; }
  const MaterialProperties<float>& Floats() const { return floats; }
  const MaterialProperties<std::shared_ptr<Texture>>& Textures() const { return textures; }
  // Raised by every change, so a renderer can tell that a material changed since it last looked.
  uint32_t Version() const { return version; }

 private:
  MaterialProperties<Color> colors;
  MaterialProperties<float> floats;
  MaterialProperties<std::shared_ptr<Texture>> textures;
  uint32_t version = 1;
};

}  // namespace engine

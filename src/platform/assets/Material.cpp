/*
 * Stores material properties under integer ids and converts them to and from JSON under their
 * names. A process-wide table, guarded by a mutex, hands out the ids, so the same name means the
 * same id in every material. Setters and getters work on small lists searched by id, and a setter
 * raises the material's version only when a value really changed. JSON reading goes through the
 * same table, which lets files introduce names that no code has used before.
 */
#include "platform/assets/Material.h"

#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/reflect/Fields.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {

// The two containers mirror each other: names[ids[s]] equals s for each interned name. Entries are
// only ever added, so an id stays valid for the life of the process.
struct MaterialPropertyNameTable {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};

MaterialPropertyNameTable& MaterialPropertyNames() {
  // Built on first use, so static initialisers in other source files can intern names whatever
  // order they run in.
  static MaterialPropertyNameTable names;
  return names;
}

// Property maps are written {"name": value}; each kind reads its values with the field codecs.
template <class V>
struct MaterialPropertyCodec {
  static constexpr bool kReference = false;
  static void ReadValue(V& v, const Json& j, ReadContext& context) { Codec<V>::Read(v, j, context); }
  static void WriteValue(const V& v, Json& j, WriteContext& context) { Codec<V>::Write(v, j, context); }
};

template <>
struct MaterialPropertyCodec<std::shared_ptr<Texture>> {
  static constexpr bool kReference = true;
  // A texture property names an image resource; a PNG loads as a sprite, whose texture is taken.
  static void ReadValue(std::shared_ptr<Texture>& v, const Json& j, ReadContext& context) {
    // Cleared first, so a reference that yields nothing leaves a null texture and not the previous
    // one.
    v.reset();
    std::shared_ptr<Resource> loaded = ReadResourceReference(j, context);
    if (!loaded) return;
    // Tried before the plain texture cast. Only a resource that is neither kind is reported as a
    // problem.
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(loaded)) {
      v = sprite->texture;
    } else {
      v = std::dynamic_pointer_cast<Texture>(loaded);
      if (!v) context.Problem("resource '" + loaded->Path() + "' is not an image");
    }
  }
  static void WriteValue(const std::shared_ptr<Texture>& v, Json& j, WriteContext&) {
    WriteResourceReference(v.get(), j);
  }
};

}  // namespace

template <class V>
struct Codec<MaterialProperties<V>> {
  static constexpr bool kReference = MaterialPropertyCodec<V>::kReference;
  static void Read(MaterialProperties<V>& v, const Json& j, ReadContext& context) {
    if (!j.is_object()) {
      context.Problem("expected an object of named properties");
      return;
    }
    // Merges into what is there: properties the JSON does not name keep their values. A texture
    // that could not be loaded is still stored, as a null entry.
    for (auto it = j.begin(); it != j.end(); ++it) {
      V value{};
      MaterialPropertyCodec<V>::ReadValue(value, it.value(), context);
      v.Set(Material::PropertyToId(it.key()), value);
    }
  }
  static void Write(const MaterialProperties<V>& v, Json& j, WriteContext& context) {
    j = Json::object();
    for (const auto& p : v.items)
      MaterialPropertyCodec<V>::WriteValue(p.value, j[Material::PropertyName(p.id)], context);
  }
  // The clone context is not needed: ids mean the same in every material, and textures are meant
  // to stay shared between original and copy.
  static void Copy(MaterialProperties<V>& destination, const MaterialProperties<V>& source, CloneContext&) {
    destination = source;
  }
  static std::string Describe() { return "properties"; }
};

// The Codec specialisation for property maps has to stand above this block, because the last three
// fields are of that type.
ENGINE_DEFINE_TYPE(Material, "Material") {
  type.Field("shader", &Material::shader);
  type.Field("renderQueue", &Material::renderQueue);
  type.Field("blend", &Material::blend);
  type.Field("colors", &Material::colors);
  type.Field("floats", &Material::floats);
  type.Field("textures", &Material::textures);
}

int Material::PropertyToId(std::string_view name) {
  MaterialPropertyNameTable& n = MaterialPropertyNames();
  std::lock_guard lock(n.mutex);
  // The table's size is the next free id, used only if the name is new: with two names stored, a
  // third gets 2, while a known name keeps its old id.
  auto [it, added] = n.ids.try_emplace(std::string(name), static_cast<int>(n.names.size()));
  if (added) n.names.emplace_back(name);
  return it->second;
}

const std::string& Material::PropertyName(int id) {
  MaterialPropertyNameTable& n = MaterialPropertyNames();
  std::lock_guard lock(n.mutex);
  static const std::string none;
  return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[id] : none;
}

int Material::MainColorId() {
  // Interned once and kept, so later calls skip the lock and the lookup.
  static const int id = PropertyToId("_Color");
  return id;
}
int Material::MainTextureId() {
  static const int id = PropertyToId("_MainTex");
  return id;
}

void Material::SetColor(int id, const Color& value) {
  // Setting an equal value leaves the version alone, so repeating the same call each frame does
  // not make the material look changed.
  if (colors.Set(id, value)) ++version;
}
Color Material::GetColor(int id) const {
  const Color* c = colors.Find(id);
  return c ? *c : Color::White();
}
void Material::SetFloat(int id, float value) {
  if (floats.Set(id, value)) ++version;
}
float Material::GetFloat(int id) const {
  const float* f = floats.Find(id);
  return f ? *f : 0.0f;
}
void Material::SetTexture(int id, std::shared_ptr<Texture> value) {
  if (textures.Set(id, value)) ++version;
}
std::shared_ptr<Texture> Material::GetTexture(int id) const {
  const auto* t = textures.Find(id);
  return t ? *t : nullptr;
}

// Later property changes on the copy do not reach this material, but the textures themselves are
// shared. The copy's version starts again at 1.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(shader);
  copy->renderQueue = renderQueue;
  copy->blend = blend;
  copy->colors = colors;
  copy->floats = floats;
  copy->textures = textures;
  return copy;
}

}  // namespace engine

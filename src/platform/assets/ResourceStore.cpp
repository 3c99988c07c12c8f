/*
 * Turns store paths into shared resources. Rescan maps paths without extension to files; LoadAs
 * picks a file, looks in the cache and hands a new one to LoadFile, which sends JSON to
 * LoadJsonText and other kinds to the loader registered for their extension. A reference inside a
 * JSON resource comes back into LoadAs through StoreReadContext, so loads nest, and the `loading`
 * stack stops them from going round in circles. The loader table is shared by all stores, while
 * the file list, cache and stack belong to one.
 */
#include "platform/assets/ResourceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/Prefab.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/reflect/JsonText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::map<std::string, ResourceStore::Loader>& Loaders() {
  static std::map<std::string, ResourceStore::Loader> loaders;
  return loaders;
}

// Resolves "@" references through the store while a JSON resource is read.
class StoreReadContext final : public ReadContext {
 public:
  explicit StoreReadContext(ResourceStore& s) : store(s) {}
  std::shared_ptr<Resource> LoadResource(std::string_view path) override {
    auto loaded = store.LoadAs(path, nullptr);
    // LoadAs gives nullptr for a reference cycle too, so a cycle is also listed as a missing
    // resource.
    if (!loaded) Problem("missing resource '" + std::string(path) + "'");
    return loaded;
  }

 private:
  ResourceStore& store;
};

std::string ReadWholeFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

ResourceStore::ResourceStore(std::string rootFolder) : root(std::move(rootFolder)) {
  Rescan();
}

ResourceStore::~ResourceStore() {
  cache.clear();
  // Only the store that is registered clears the pointer: destroying a temporary one, such as
  // those ResourceLint makes, leaves the running store in place.
  if (Services::Get().resources == this) Services::Get().resources = nullptr;
}

void ResourceStore::Rescan() {
  files.clear();
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    Log::Error("Resources: the resource folder '{}' does not exist", root);
    return;
  }
  for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
       it.increment(error)) {
    // An error ends the walk, and the files found up to then stay listed.
    if (error) break;
    if (!it->is_regular_file()) continue;
    // Lexically: fs::relative would resolve a linked file to its target, outside the folder.
    fs::path relative = it->path().lexically_relative(root);
    std::string extension = relative.extension().string();
    if (!Loaders().count(extension) && extension != ".json") continue;
    // replace_extension changes `relative` itself, so the extension had to be read first. Under
    // the root, "Game/Sprites/Gem.png" becomes the key "Game/Sprites/Gem", with forward slashes on
    // every platform.
    std::string key = relative.replace_extension().generic_string();
    files.emplace(std::move(key), it->path().string());
  }
}

// Rescan skips extensions without a loader, so a store that was scanned earlier lists such files
// only after another Rescan.
void ResourceStore::RegisterLoader(const std::string& extension, Loader loader) {
  Loaders()[extension] = std::move(loader);
}

bool ResourceStore::Exists(std::string_view path) const {
  return files.find(path) != files.end();
}

std::shared_ptr<Resource> ResourceStore::LoadAs(std::string_view path, const TypeInfo* wanted) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto range = files.equal_range(path);
  if (range.first == range.second) {
    Log::Warning("Resources: nothing at '{}'", path);
    return nullptr;
  }
  // Several files may share a path ("Gem.json" and "Gem.png"): take the first of the wanted type.
  for (auto it = range.first; it != range.second; ++it) {
    std::shared_ptr<Resource> resource;
    if (auto cached = cache.find(it->second); cached != cache.end()) {
      resource = cached->second;
    } else {
      // A file enters the cache only when its load is done, so the cache cannot catch a cycle. If
      // A refers to B and B back to A, the inner request for A finds it on the stack and gets
      // nullptr instead of recursing without end.
      if (std::find(loading.begin(), loading.end(), it->second) != loading.end()) {
        Log::Error("Resources: '{}' refers to itself", path);
        return nullptr;
      }
      loading.push_back(it->second);
      resource = LoadFile(std::string(path), it->second);
      loading.pop_back();
      // Keyed by file, so "Gem.json" and "Gem.png" are held apart although they share a path.
      // Failures are not kept, and the next request reads the file again.
      if (resource) cache[it->second] = resource;
    }
    if (resource && (!wanted || resource->GetType().IsA(*wanted))) return resource;
  }
  Log::Warning("Resources: '{}' is not a {}", path, wanted ? wanted->name : std::string("resource"));
  return nullptr;
}

std::shared_ptr<Resource> ResourceStore::LoadFile(const std::string& path, const std::string& file) {
  const std::string extension = fs::path(file).extension().string();
  std::shared_ptr<Resource> resource;
  if (extension == ".json") {
    resource = LoadJsonText(path, ReadWholeFile(file));
  } else if (auto it = Loaders().find(extension); it != Loaders().end()) {
    resource = it->second(*this, path, file);
  }
  if (resource) resource->SetPath(path);
  return resource;
}

std::shared_ptr<Resource> ResourceStore::LoadJsonText(const std::string& path, const std::string& text) {
  Json json;
  std::string error;
  if (!ParseJson(text, json, error, {.comments = true})) {
    Report(path, error);
    return nullptr;
  }
  if (!json.is_object()) {
    Report(path, "not a JSON object");
    return nullptr;
  }
  StoreReadContext context(*this);
  std::shared_ptr<Resource> resource;
  // A string in "$type" makes this a data asset; without one the object is read as a template
  // tree.
  if (auto it = json.find("$type"); it != json.end() && it->is_string()) {
    const std::string typeName = it->get<std::string>();
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type || !type->createAsset) {
      Report(path, "unknown asset type '" + typeName + "'");
      return nullptr;
    }
    std::shared_ptr<Resource> asset(type->createAsset());
    asset->SetPath(path);
    type->ReadFields(asset.get(), json, context);
    resource = asset;
  } else {
    auto prefab = std::make_shared<Prefab>();
    prefab->SetPath(path);
    prefab->Build(json, context);
    if (!prefab->Root()) {
      Report(path, "holds no object tree");
      return nullptr;
    }
    resource = prefab;
  }
  // Problems met while reading fields do not fail the load: they are reported and the resource is
  // still returned.
  for (const std::string& problem : context.problems) Report(path, problem);
  for (const std::string& key : context.unknownKeys) Report(path, key);
  // Last, because OnLoaded may build on the fields, as the procedural meshes do with their
  // dimensions. A Prefab is no Asset and is passed over.
  if (auto* asset = dynamic_cast<Asset*>(resource.get())) asset->OnLoaded();
  return resource;
}

void ResourceStore::Report(const std::string& path, const std::string& problem) {
  Log::Warning("Resources: {}: {}", path, problem);
  if (problemObserver) problemObserver(path, problem);
}

std::shared_ptr<Component> ResourceStore::LoadRootComponent(std::string_view path, const TypeInfo& type) {
  auto prefab = Load<Prefab>(path);
  if (!prefab || !prefab->Root()) return nullptr;
  Component* component = prefab->Root()->GetComponent(type);
  if (!component) return nullptr;
  // Points at the component and owns the template it lives in.
  return std::shared_ptr<Component>(std::move(prefab), component);
}

size_t ResourceStore::UnloadUnused() {
  // Releasing one resource may release others it held, so repeat until nothing changes.
  size_t released = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = cache.begin(); it != cache.end();) {
      // A count of 1 means that only the cache holds it. If an unused template is the last holder
      // of a mesh that sorts before it, the first pass sees the mesh at 2 and frees the template,
      // the second frees the mesh, and the third changes nothing; the result is 2.
      if (it->second.use_count() == 1) {
        it = cache.erase(it);
        ++released;
        changed = true;
      } else {
        ++it;
      }
    }
  }
  return released;
}

}  // namespace engine

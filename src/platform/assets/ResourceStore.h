// ResourceStore: loads resources by path from the resource folder ("Menus/State_Main" is
// resources/Menus/State_Main.json; "Game/Sprites/Gem" may be a PNG), caches them, and releases the
// ones nothing else holds. JSON files hold either an object tree (a template) or one data asset whose
// class is named by "$type". Loaders for other file kinds register by extension.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Resource.h"

namespace engine {

class Component;
class GameObject;
class Prefab;

class ResourceStore {
 public:
  explicit ResourceStore(std::string rootFolder);
  ~ResourceStore();

  const std::string& Root() const { return root; }

  // The resource at `path` as a T, or nullptr (logged as a warning with the path when missing).
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAs(path, &T::StaticType()));
  }
  [[nodiscard]] std::shared_ptr<Resource> LoadAs(std::string_view path, const TypeInfo* wanted);
  // The T component on the root of the template at `path`, or nullptr. It shares the ownership of the
  // template, so the component stays valid for as long as it is held, whatever UnloadUnused releases.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> LoadComponent(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadRootComponent(path, T::StaticType()));
  }
  [[nodiscard]] std::shared_ptr<Component> LoadRootComponent(std::string_view path, const TypeInfo& type);
  [[nodiscard]] bool Exists(std::string_view path) const;
  // Every resource path in the store with the file that backs it, sorted by path.
  const std::multimap<std::string, std::string, std::less<>>& Files() const { return files; }
  // Rescans the folder (tools that write resources).
  void Rescan();

  // Releases cached resources that nothing outside the store holds any more; returns how many.
  size_t UnloadUnused();
  size_t CachedCount() const { return cache.size(); }

  // A loader turns one file into a resource. It gets the store path and the file's full path.
  using Loader = std::function<std::shared_ptr<Resource>(ResourceStore& store, const std::string& path,
                                                         const std::string& file)>;
  static void RegisterLoader(const std::string& extension, Loader loader);

  // Reads a JSON asset or template text (used for files and for tests).
  [[nodiscard]] std::shared_ptr<Resource> LoadJsonText(const std::string& path, const std::string& text);

  // Receives every problem found while reading resources (the linter collects them); they are logged as
  // warnings either way.
  using ProblemObserver = std::function<void(const std::string& path, const std::string& problem)>;
  void SetProblemObserver(ProblemObserver observer) { problemObserver = std::move(observer); }

 private:
  [[nodiscard]] std::shared_ptr<Resource> LoadFile(const std::string& path, const std::string& file);

  std::string root;
  std::multimap<std::string, std::string, std::less<>> files;           // store path -> file
  std::map<std::string, std::shared_ptr<Resource>, std::less<>> cache;  // by file
  std::vector<std::string> loading;  // files being loaded, to catch reference cycles
  ProblemObserver problemObserver;
  void Report(const std::string& path, const std::string& problem);
};

struct ResourceLoaderRegistrar {
  ResourceLoaderRegistrar(const std::string& extension, ResourceStore::Loader loader) {
    ResourceStore::RegisterLoader(extension, std::move(loader));
  }
};

}  // namespace engine

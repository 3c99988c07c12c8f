// ResourceEx: the resource catalog ("Configs/ResourceEx"), generated from the resource tree by
// `ringfall-cli catalog`. It lists resources with their folder, name, tags and ids, so the game can list
// a folder in id order and load one resource by folder and id without scanning the store.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/StaticConfig.h"
#include "platform/core/Services.h"

namespace Brimel {

class ResourceEx : public StaticConfig<ResourceEx> {
  ENGINE_ASSET(ResourceEx, StaticConfig<ResourceEx>)

 public:
  struct File {
    ENGINE_RECORD(File)

   public:
    std::string path;
    std::string dire;  // the folder, ending with "/"
    std::string name;
    std::vector<std::string> tags;
    std::vector<int> ids;
    // The first id; every listed file has one (files without are never listed).
    int Id() const { return ids.empty() ? 0 : ids.front(); }
  };

  bool justFilesWithId = true;
  std::vector<File> files;

  void OnInitialize() override {}

  template <class T>
  [[nodiscard]] static std::shared_ptr<T> Load(const std::string& path) {
    return engine::Service<engine::ResourceStore>().Load<T>(path);
  }
  // The first file in catalog order of exactly that folder with that id, loaded as a T.
  template <class T>
  [[nodiscard]] static std::shared_ptr<T> Load(const std::string& dire, int id) {
    const File* file = Find(dire, id);
    return file ? Load<T>(file->path) : nullptr;
  }
  [[nodiscard]] static const File* Find(const std::string& dire, int id);

  // The files of a folder (and its subfolders when asked), sorted by id.
  [[nodiscard]] static std::vector<File> LoadAll(const std::string& dire, bool subfolders);
  // The file at `position` (modulo their number) of those LoadAll lists, without copying the list: a
  // level asks once for each pack of obstacles. Valid until the catalog changes; none when empty.
  [[nodiscard]] static const File* AtPosition(const std::string& dire, bool subfolders, int position);
  // How many files LoadAll lists.
  [[nodiscard]] static int CountIn(const std::string& dire, bool subfolders);
  [[nodiscard]] static std::vector<File> LoadAll(const std::string& dire, bool subfolders,
                                                 const std::function<bool(const File&)>& match);
  template <class T>
  [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadAll(
      const std::string& dire, bool subfolders, const std::function<bool(const File&)>& match) {
    std::vector<std::shared_ptr<T>> loaded;
    for (const File& file : LoadAll(dire, subfolders, match))
      if (auto resource = Load<T>(file.path)) loaded.push_back(std::move(resource));
    return loaded;
  }

  // With subfolders: path starts with str, ignoring case. Without: path equals str exactly.
  static bool IsSimilarPath(const std::string* path, const std::string& str, bool subfolders);
  static std::string NormalizeFolder(std::string dire);
};

}  // namespace Brimel

/*
 * Answers folder queries by scanning the catalog's whole file list on each call. A query first
 * normalizes its folder, then tests each file's folder against it. LoadAll returns copies of the
 * matches ordered by id, while AtPosition and CountIn work on the same matches without copying
 * files, so all three must keep the same matching rule, and AtPosition the same order.
 */
#include "config/ResourceEx.h"

#include <algorithm>
#include <cctype>

#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ResourceEx::File, "ResourceEx.File") {
  type.Field("path", &ResourceEx::File::path)
      .Field("dire", &ResourceEx::File::dire)
      .Field("name", &ResourceEx::File::name)
      .Field("tags", &ResourceEx::File::tags)
      .Field("ids", &ResourceEx::File::ids);
}

ENGINE_DEFINE_TYPE(ResourceEx, "ResourceEx") {
  type.Field("justFilesWithId", &ResourceEx::justFilesWithId).Field("files", &ResourceEx::files);
}

std::string ResourceEx::NormalizeFolder(std::string dire) {
  // The closing slash keeps a prefix match from running into a longer name: "Theme_1/" does not
  // match "Theme_10/". An empty folder becomes "/".
  if (dire.empty() || dire.back() != '/') dire += '/';
  return dire;
}

bool ResourceEx::IsSimilarPath(const std::string* path, const std::string& str, bool subfolders) {
  if (!path) return false;
  if (!subfolders) return *path == str;
  // The comparison below reads str.size() characters of the path, so a shorter path must be turned
  // away first.
  if (path->size() < str.size()) return false;
  return std::equal(str.begin(), str.end(), path->begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

const ResourceEx::File* ResourceEx::Find(const std::string& dire, int id) {
  const std::string folder = NormalizeFolder(dire);
  for (const File& file : Instance().files)
    if (file.dire == folder && file.Id() == id) return &file;
  return nullptr;
}

std::vector<ResourceEx::File> ResourceEx::LoadAll(const std::string& dire, bool subfolders) {
  return LoadAll(dire, subfolders, nullptr);
}

const ResourceEx::File* ResourceEx::AtPosition(const std::string& dire, bool subfolders, int position) {
  const std::string folder = NormalizeFolder(dire);
  // Keeps its capacity between calls on a thread; the pointers left from the previous call must be
  // cleared before use.
  thread_local std::vector<const File*> found;
  found.clear();
  for (const File& file : Instance().files)
    if (IsSimilarPath(&file.dire, folder, subfolders)) found.push_back(&file);
  if (found.empty()) return nullptr;
  // In catalog order among equal ids, as LoadAll's stable sort has them (the pointers follow that order).
  std::sort(found.begin(), found.end(),
            [](const File* a, const File* b) { return a->Id() != b->Id() ? a->Id() < b->Id() : a < b; });
  const int n = static_cast<int>(found.size());
  // The second modulo brings negative positions into range: with n = 5, position 7 gives 2 and -1
  // gives 4.
  return found[static_cast<size_t>(((position % n) + n) % n)];
}

int ResourceEx::CountIn(const std::string& dire, bool subfolders) {
  const std::string folder = NormalizeFolder(dire);
  int count = 0;
  for (const File& file : Instance().files) count += IsSimilarPath(&file.dire, folder, subfolders) ? 1 : 0;
  return count;
}

std::vector<ResourceEx::File> ResourceEx::LoadAll(const std::string& dire, bool subfolders,
                                                  const std::function<bool(const File&)>& match) {
  const std::string folder = NormalizeFolder(dire);
  std::vector<File> found;
  // An empty match accepts every file of the folder.
  for (const File& file : Instance().files)
    if (IsSimilarPath(&file.dire, folder, subfolders) && (!match || match(file))) found.push_back(file);
  std::stable_sort(found.begin(), found.end(), [](const File& a, const File& b) { return a.Id() < b.Id(); });
  return found;
}

}  // namespace Brimel

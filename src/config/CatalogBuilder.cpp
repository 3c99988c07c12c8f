/*
 * Turns a resource tree into catalog text and compares two such texts. Build takes the settings of
 * the committed catalog, walks the store's paths in sorted order, has ParseName split each name
 * into ids and tags, and gathers id clashes as errors beside the text. Differences works on parsed
 * JSON, so layout and whitespace do not count as changes. Nothing here writes the catalog file;
 * that is left to the caller.
 */
#include <nlohmann/json.hpp>

#include "config/CatalogBuilder.h"

#include <charconv>
#include <map>
#include <set>

#include "platform/reflect/Fields.h"
#include "platform/reflect/JsonText.h"
#include "platform/storage/Files.h"

namespace Brimel {

namespace {

// Keeps empty parts: "a__b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result holds at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// A text that does not parse becomes a null value, which callers detect with is_object().
engine::Json ParseOrNull(const std::string& text) {
  engine::Json json;
  std::string error;
  return engine::ParseJson(text, json, error) ? json : engine::Json();
}

}  // namespace

// Both output lists are replaced, not appended to. "Obstacle_Fan_12_Hard" splits into four parts:
// part 0 is no number and is dropped, "Fan" and "Hard" become tags, and 12 becomes an id. A
// leading number still counts, so "3_Hero" gives id 3 and tag "Hero".
void CatalogBuilder::ParseName(const std::string& name, std::vector<int>& ids,
                               std::vector<std::string>& tags) {
  ids.clear();
  tags.clear();
  const std::vector<std::string> parts = Split(name, '_');
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    // Doubled, leading or trailing underscores leave empty parts, which are neither ids nor tags.
    if (part.empty()) continue;
    int id = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
    // from_chars alone would accept a minus sign, so "-3" would become an id; the digit test keeps
    // it a tag.
    const bool digitsOnly = part.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly && error == std::errc() && end == part.data() + part.size()) {
      ids.push_back(id);
    } else if (i > 0) {
      tags.push_back(part);
    }
  }
}

CatalogBuilder::Result CatalogBuilder::Build(const std::string& resourceRoot) {
  Result result;
  // These defaults hold when there is no committed catalog, when it does not parse, or when a
  // setting is absent or of the wrong type.
  int version = 1;
  bool justFilesWithId = true;
  if (auto committed = engine::Files::ReadText(CatalogFile(resourceRoot))) {
    engine::Json json = ParseOrNull(*committed);
    if (json.is_object()) {
      engine::ReadContext context;
      if (auto it = json.find("version"); it != json.end() && it->is_number_integer())
        version =
            static_cast<int>(engine::json::ReadInteger(*it, INT32_MIN, INT32_MAX, context).value_or(version));
      if (auto it = json.find("justFilesWithId"); it != json.end() && it->is_boolean())
        justFilesWithId = it->get<bool>();
    }
  }

  engine::ResourceStore store(resourceRoot);
  // The set fixes the order of the entries, so the same tree gives the same text whatever order
  // the store lists its files in.
  std::set<std::string> paths;
  for (const auto& [path, file] : store.Files()) paths.insert(path);

  std::vector<ResourceEx::File> files;
  std::map<std::pair<std::string, int>, std::string> firstIds;
  for (const std::string& path : paths) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) continue;  // only resources inside a folder are catalogued
    // "Themes/Theme_2_7" gives the folder "Themes/", with its slash kept, and the name
    // "Theme_2_7".
    ResourceEx::File file;
    file.path = path;
    file.dire = path.substr(0, slash + 1);
    file.name = path.substr(slash + 1);
    ParseName(file.name, file.ids, file.tags);
    if (file.ids.empty() && justFilesWithId) continue;
    if (!file.ids.empty()) {
      // The first path in sorted order claims the id. Each later file with the same folder and id
      // adds an error naming that first one, so three clashing files give two errors. All of them
      // still enter the list.
      auto [it, added] = firstIds.emplace(std::make_pair(file.dire, file.Id()), path);
      if (!added)
        result.errors.push_back("'" + path + "' and '" + it->second + "' share the id " +
                                std::to_string(file.Id()) + " in " + file.dire);
    }
    files.push_back(std::move(file));
  }

  engine::Json json = engine::Json::object();
  json["$type"] = "ResourceEx";
  json["version"] = version;
  json["justFilesWithId"] = justFilesWithId;
  engine::WriteContext context;
  engine::Codec<std::vector<ResourceEx::File>>::Write(files, json["files"], context);
  result.text = json.dump(2) + "\n";
  return result;
}

std::vector<std::string> CatalogBuilder::Differences(const std::string& committed, const std::string& built) {
  std::vector<std::string> differences;
  const engine::Json old = ParseOrNull(committed);
  const engine::Json fresh = ParseOrNull(built);
  if (old == fresh) return differences;
  if (!old.is_object()) {
    differences.push_back("the committed catalog is not a JSON object");
    return differences;
  }
  // value() throws on anything but an object. The committed side was checked above; the built text
  // must be an object too, as Build's is.
  for (const char* key : {"$type", "version", "justFilesWithId"})
    if (old.value(key, engine::Json()) != fresh.value(key, engine::Json()))
      differences.push_back(std::string("'") + key + "' differs");

  // Indexes the entries by path so that moved entries are matched up. If a path occurs twice, the
  // last entry wins.
  auto byPath = [](const engine::Json& catalog) {
    std::map<std::string, engine::Json> entries;
    if (auto it = catalog.find("files"); it != catalog.end() && it->is_array())
      for (const engine::Json& entry : *it)
        if (entry.is_object()) entries[entry.value("path", std::string())] = entry;
    return entries;
  };
  const auto oldFiles = byPath(old);
  const auto freshFiles = byPath(fresh);
  for (const auto& [path, entry] : freshFiles) {
    auto it = oldFiles.find(path);
    if (it == oldFiles.end()) {
      differences.push_back("missing from the catalog: " + path);
    } else if (it->second != entry) {
      differences.push_back("changed: " + path + " (catalog " + it->second.dump() + ", tree " + entry.dump() +
                            ")");
    }
  }
  for (const auto& [path, entry] : oldFiles)
    if (!freshFiles.count(path)) differences.push_back("no longer in the tree: " + path);
  // The two catalogs are known to be unequal here, and an empty list would tell the caller they
  // match, so something must be reported.
  if (differences.empty()) differences.push_back("the order of the catalog's files differs");
  return differences;
}

}  // namespace Brimel

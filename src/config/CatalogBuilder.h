// CatalogBuilder: makes the resource catalog (resources/Configs/ResourceEx.json) from the resource tree,
// and tells how a committed catalog differs from the tree. Used by `ringfall-cli catalog`.
//
// Naming convention. A resource's name (its file name without extension) is split at "_":
//   - every part made only of digits is an id, in order ("Hero_3" has id 3, "Theme_2_7" ids 2 and 7);
//   - every other part after the first is a tag, as written ("Obstacle_Fan_12_Hard": id 12, tags
//     "Fan" and "Hard"); the first part names the kind of thing and is not a tag.
// The catalog lists resources that lie in a folder and carry an id (all resources in a folder when
// `justFilesWithId` is false), sorted by path. Two files of one folder with the same first id are an
// error: lookups by folder and id would be ambiguous.
#pragma once

#include <string>
#include <vector>

#include "config/ResourceEx.h"

namespace Brimel {

class CatalogBuilder {
 public:
  struct Result {
    std::string text;                 // the catalog file's content
    std::vector<std::string> errors;  // problems that make the catalog unusable
  };

  // Reads the tree under `resourceRoot`; keeps `version` and `justFilesWithId` of the committed catalog.
  static Result Build(const std::string& resourceRoot);
  // The ids and tags that a resource name gives.
  static void ParseName(const std::string& name, std::vector<int>& ids, std::vector<std::string>& tags);
  // Human-readable differences between a committed catalog text and a freshly built one; empty when
  // they hold the same catalog.
  static std::vector<std::string> Differences(const std::string& committed, const std::string& built);

  static std::string CatalogFile(const std::string& resourceRoot) {
    return resourceRoot + "/Configs/ResourceEx.json";
  }
};

}  // namespace Brimel
